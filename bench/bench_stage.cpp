// The stage scene's whole frame beside the raw Box2D step of its own bodies. The stage runs
// headless with every engine system but drawing: input, physics, animation (the fighter's
// controller and clips), the run keeper, the camera, the HUD's layout, the parallax. One
// frame of 1/50 s is exactly one physics step, so the ratio is what the engine and the game
// add to the physics of the same stage. The raw side steps a bare Box2D world holding copies
// of the stage's bodies with the same layer matrix, without the engine's listener.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BareBox2D.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineSystems.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Display.h"
#include "engine/ui/UiSystem.h"
#include "scenes/GameScenes.h"

namespace {

constexpr float kFrame = 0.02f;

struct StageRun {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "inkblade-bench-stage";
    eng::AppServices services{Options(folder)};
    eng::AnimationLibrary library{services.Resources()};
    eng::Display display;
    eng::World world;

    StageRun() {
        display.headless = true;
        display.drawThisFrame = false;
        world.SetService<eng::AppServices>(&services);
        world.SetService<eng::AnimationLibrary>(&library);
        world.SetService<eng::Display>(&display);
        eng::InstallEngineSystems(world, services.Resources());
        RegisterGameScenes(world, services.Resources());
        world.LoadSceneNow("Main");
        for (int i = 0; i < 120; ++i) world.Frame(kFrame);  // the fighter lands, panels settle
    }
    ~StageRun() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static eng::AppOptions Options(const std::filesystem::path& folder) {
        eng::AppOptions options;
        options.dataDir = folder / "data";
        options.configDir = folder / "config";
        return options;
    }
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
