// The physics layer's step beside the raw Box2D step of the same bodies: a ground, a pile of
// dynamic boxes kept awake, and one static trigger for every ten boxes. The difference is
// what the layer adds: pushing moved transforms, following collider frames, writing poses
// back and delivering contacts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kBoxSize = 0.5f;
constexpr int kColumns = 50;
constexpr int kSettleSteps = 50;

glm::vec2 BoxPlace(int i) {
    return glm::vec2(0.6f * static_cast<float>(i % kColumns) - 15.0f, 0.5f + 0.6f * static_cast<float>(i / kColumns));
}

glm::vec2 TriggerPlace(int i) { return glm::vec2(6.0f * static_cast<float>(i % kColumns) - 15.0f, 1.0f); }

struct LayerStage {
    eng::World world;
    eng::PhysicsWorld* physics;

    explicit LayerStage(int boxes) : physics(world.AddSystem(std::make_unique<eng::PhysicsWorld>())) {
        eng::Object* ground = world.CreateObject("ground");
        ground->GetTransform().localPosition = glm::vec3(0, -0.5f, 0);
        ground->AddComponent<eng::BoxCollider2D>()->SetSize({100, 1});
        for (int i = 0; i < boxes; ++i) {
            eng::Object* box = world.CreateObject("box");
            box->GetTransform().localPosition = glm::vec3(BoxPlace(i), 0);
            box->AddComponent<eng::Rigidbody2D>()->SetSleepingAllowed(false);
            box->AddComponent<eng::BoxCollider2D>()->SetSize({kBoxSize, kBoxSize});
        }
        for (int i = 0; i < boxes / 10; ++i) {
            eng::Object* zone = world.CreateObject("zone");
            zone->GetTransform().localPosition = glm::vec3(TriggerPlace(i), 0);
            auto* box = zone->AddComponent<eng::BoxCollider2D>();
            box->SetSize({1, 2});
            box->SetTrigger(true);
        }
    }
};

struct RawStage {
    b2World world{b2Vec2(0.0f, -9.81f)};

    explicit RawStage(int boxes) {
        AddBox(b2_staticBody, {0, -0.5f}, {50, 0.5f}, false);
        for (int i = 0; i < boxes; ++i) AddBox(b2_dynamicBody, BoxPlace(i), {kBoxSize / 2, kBoxSize / 2}, false);
        for (int i = 0; i < boxes / 10; ++i) AddBox(b2_staticBody, TriggerPlace(i), {0.5f, 1}, true);
    }

    void AddBox(b2BodyType type, glm::vec2 at, glm::vec2 half, bool sensor) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(at.x, at.y);
        def.allowSleep = false;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f / (4.0f * half.x * half.y);  // mass 1, as the layer's default
        fixture.friction = 0.4f;
        fixture.isSensor = sensor;
        body->CreateFixture(&fixture);
    }
    void Step() {
        world.Step(kStep, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
    }
};

void BM_RawBox2DStep(benchmark::State& state) {
    RawStage stage(static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i) stage.Step();
    for (auto _ : state) stage.Step();
}

void BM_PhysicsWorldFixedStep(benchmark::State& state) {
    LayerStage stage(static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i) stage.physics->FixedStep(stage.world, kStep);
    for (auto _ : state) stage.physics->FixedStep(stage.world, kStep);
}

// One 1/50 s frame with the physics system alone: one step plus the world's own passes.
void BM_WorldFrameWithPhysics(benchmark::State& state) {
    LayerStage stage(static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i) stage.world.Frame(kStep);
    for (auto _ : state) stage.world.Frame(kStep);
}

}  // namespace

BENCHMARK(BM_RawBox2DStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsWorldFixedStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFrameWithPhysics)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
