// The physics layer's step beside the raw Box2D step of the same bodies: a ground, a pile of
// dynamic boxes kept awake, and one static trigger for every ten boxes. The raw side steps a
// bare Box2D world holding copies of the layer's bodies, with Box2D's own filter and no
// contact listener, so the difference is what the layer adds: pushing moved transforms,
// following collider frames, filtering by layer, writing poses back and delivering contacts.
#include <benchmark/benchmark.h>

#include "bench/BareBox2D.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kColumns = 50;
constexpr int kSettleSteps = 50;

struct Stage {
    eng::World world;
    eng::PhysicsWorld* physics;

    explicit Stage(int boxes) : physics(world.AddSystem(std::make_unique<eng::PhysicsWorld>())) {
        Box({0, -0.5f}, {100, 1}, false);
        for (int i = 0; i < boxes; ++i) {
            const glm::vec2 at(0.6f * static_cast<float>(i % kColumns) - 15.0f, 0.5f + 0.6f * static_cast<float>(i / kColumns));
            eng::Object* box = world.CreateObject("box");
            box->GetTransform().localPosition = glm::vec3(at, 0);
            box->AddComponent<eng::Rigidbody2D>()->SetSleepingAllowed(false);
            box->AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        }
        for (int i = 0; i < boxes / 10; ++i) Box({6.0f * static_cast<float>(i % kColumns) - 15.0f, 1.0f}, {1, 2}, true);
        for (int i = 0; i < kSettleSteps; ++i) physics->FixedStep(world, kStep);
    }

    void Box(glm::vec2 at, glm::vec2 size, bool trigger) {
        eng::Object* object = world.CreateObject("static");
        object->GetTransform().localPosition = glm::vec3(at, 0);
        auto* box = object->AddComponent<eng::BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
    }
};

void BM_RawBox2DStep(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    BareBox2D bare(*stage.physics);
    for (auto _ : state) bare.Step(kStep);
}

void BM_PhysicsWorldFixedStep(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    for (auto _ : state) stage.physics->FixedStep(stage.world, kStep);
}

// One 1/50 s frame with the physics system alone: one step plus the world's own passes.
void BM_WorldFrameWithPhysics(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    for (auto _ : state) stage.world.Frame(kStep);
}

}  // namespace

BENCHMARK(BM_RawBox2DStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsWorldFixedStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFrameWithPhysics)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
