// The stage scene's whole frame beside the raw Box2D step of its own bodies. The stage runs
// headless with every engine system but drawing: input, physics, animation (the fighter's
// controller and clips), the run keeper, the camera, the HUD's layout, the parallax. One
// frame of 1/50 s is exactly one physics step, so the ratio is what the engine and the game
// add to the physics of the same stage. The raw side steps a bare Box2D world holding copies
// of the stage's bodies with the same layer matrix, without the engine's listener.
#include <benchmark/benchmark.h>

#include "bench/BareBox2D.h"
#include "bench/BenchStage.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr float kFrame = 0.02f;

struct StageRun : BenchStage {
    StageRun() : BenchStage("inkblade-bench-stage") { Frames(120, kFrame); }  // the fighter lands, panels settle
};

void BM_StageFrame(benchmark::State& state) {
    StageRun run;
    const eng::UiSystem* ui = run.world.GetSystem<eng::UiSystem>();
    const std::uint64_t workBefore = ui->LayoutWork();
    for (auto _ : state) run.world.Frame(kFrame);
    // Fits and arrangements per frame: the idle HUD lays nothing out.
    state.counters["layoutWork"] = benchmark::Counter(static_cast<double>(ui->LayoutWork() - workBefore),
                                                      benchmark::Counter::kAvgIterations);
}

void BM_StageRawBox2DStep(benchmark::State& state) {
    StageRun run;
    BareBox2D bare(*run.world.GetSystem<eng::PhysicsWorld>());
    for (auto _ : state) bare.Step(kFrame);
}

BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageRawBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
