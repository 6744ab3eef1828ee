// A busy stage: the boss of map level 0, its enemies (10 to 1000, for the cost per enemy),
// 100 arrows in the air and stuck, 50 pick-ups, all with their particles, played headless as
// the game plays it (frames of 1/60 s, physics at its fixed 1/50 s), beside the raw Box2D
// steps of the very same bodies.
//
// The workload of the Godot peer (tools/bench_busy_stage.sh runs both), frame for frame: the
// fighter stands in the middle of the stage and cannot die; the enemies start spread over the
// floor and close in on it; an arrow leaves a random enemy on an arc that comes down within
// 4 units of the fighter after 0.8 to 1.6 s, sticks, is removed 3 s later and thrown again
// (the first volley's lives are spread so the landings do not come in waves); a pick-up the
// fighter collects is dropped again. One iteration plays `frames` frames from that start.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <box2d/b2_body.h>

#include <memory>
#include <vector>

#include "bench/BareBox2D.h"
#include "bench/BenchStage.h"
#include "core/GM_CORE.h"
#include "core/GameManagerCore.h"
#include "data/GameManagerData.h"
#include "enemies/EnemyBornV2.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/Arrow.h"
#include "fighters/Player.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kProjectiles = 100;
constexpr int kPickups = 50;
constexpr float kFloorHalfWidth = 38.0f;  // between the walls
constexpr float kAimSpread = 4.0f;
constexpr float kShortestFlight = 0.8f;
constexpr float kLongestFlight = 1.6f;
constexpr int kFirstVolleyLongestLife = 4;
constexpr float kHighestDrop = 17.0f;
// The raw side copies the stage's bodies once a second of play and steps the copy as far.
constexpr int kFramesPerSample = 60;
constexpr int kStepsPerSample = 50;

class BusyStage : public BenchStage {
public:
    explicit BusyStage(int enemies) : BenchStage("inkblade-bench-busy") {
        Frames(60, kFrame);  // the fighter lands
        GM_CORE::Instance()->SetStatus(GM_CORE::GameStatus::BossBattle);  // the spawner brings no waves
        EnemyBornV2* spawner = EnemyBornV2::Instance();
        const CreateLevelMap& level = GameManagerData::Instance()->levelMap[spawner->currentLevel];
        if (world.FindTemplate(level.typeBoss.prefabsEnemy)) spawner->InstanteBoss();
        std::vector<int> kinds;  // the level's kinds that this stage has templates of
        for (std::size_t i = 0; i < level.typeEnemy.size(); ++i)
            if (world.FindTemplate(level.typeEnemy[i].prefabsEnemy)) kinds.push_back(static_cast<int>(i));
        for (int i = 0; i < enemies && !kinds.empty(); ++i) spawner->InstanteEnemy(kinds[i % kinds.size()]);
        Frames(120, kFrame);  // they land; the boss's entrance is over
        Spread();
        m_arrow = world.FindTemplate("Arrow");
        Arrow& arrow = *m_arrow->GetComponent<Arrow>();
        const int life = arrow.timeDestroy;
        while (static_cast<int>(m_projectiles.size()) < kProjectiles) {
            arrow.timeDestroy = m_random.Range(0, kFirstVolleyLongestLife + 1);
            m_projectiles.emplace_back(Throw());
        }
        arrow.timeDestroy = life;
        Keep();
    }

    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(kFrame);
            Keep();
        }
    }

private:
    // The fighter in the middle, the enemies anywhere on the floor, as the peer starts.
    void Spread() {
        Player* player = Player::Instance();
        if (!player) return;
        eng::Transform& fighter = player->GetObject().GetTransform();
        const glm::vec3 middle(0.0f, fighter.Position().y, 0.0f);
        fighter.SetPosition(middle);
        for (eng::Object* enemy : world.FindAllWithTag("Enemy"))
            enemy->GetTransform().SetPosition({m_random.Range(-kFloorHalfWidth, kFloorHalfWidth), middle.y + 1.0f, 0.0f});
    }

    void Keep() {
        if (Player* player = Player::Instance()) player->health = player->maxHealth;
        Refill(m_projectiles, kProjectiles, [this] { return Throw(); });
        Refill(m_pickups, kPickups, [this] { return Drop(); });
    }

    template <typename Make>
    static void Refill(std::vector<eng::Ref<eng::Object>>& kept, int count, Make make) {
        std::erase_if(kept, [](const eng::Ref<eng::Object>& object) { return !object; });
        while (static_cast<int>(kept.size()) < count) kept.emplace_back(make());
    }

    // An arrow from a random enemy whose arc comes down near the fighter, as a thrower writes it.
    eng::Object* Throw() {
        const std::vector<eng::Object*> enemies = world.FindAllWithTag("Enemy");
        const glm::vec3 from = (enemies.empty() ? glm::vec3(0.0f, 4.0f, 0.0f)
                                                : enemies[m_random.Range(0, static_cast<int>(enemies.size()))]->GetTransform().Position()) +
                               glm::vec3(0.0f, 1.0f, 0.0f);
        const float fighterX = Player::Instance() ? Player::Instance()->GetObject().GetTransform().Position().x : 0.0f;
        const float targetX = fighterX + m_random.Range(-kAimSpread, kAimSpread);
        const float flight = m_random.Range(kShortestFlight, kLongestFlight);
        const float fall = -world.GetSystem<eng::PhysicsWorld>()->Gravity().y * m_arrow->GetComponent<eng::Rigidbody2D>()->GravityScale();
        m_arrow->GetComponent<Arrow>()->forceAngle = {(targetX - from.x) / flight, 0.5f * fall * flight};
        return world.Spawn(*m_arrow, from);
    }

    eng::Object* Drop() {
        GameManagerCore* run = GameManagerCore::Instance();
        const eng::Ref<eng::Object>* kinds[] = {&run->prefabsCoin, &run->prefabsHP, &run->prefabsMP, &run->prefabsIncrease};
        const eng::Object& kind = **kinds[m_random.Range(0, 4)];
        return world.Spawn(kind, glm::vec3(m_random.Range(-kFloorHalfWidth, kFloorHalfWidth), m_random.Range(1.0f, kHighestDrop), 0.0f));
    }

    eng::Object* m_arrow = nullptr;
    eng::Random m_random{20261224};
    std::vector<eng::Ref<eng::Object>> m_projectiles;
    std::vector<eng::Ref<eng::Object>> m_pickups;
};

void Report(benchmark::State& state, const BusyStage& stage, int frames) {
    // Game seconds per wall second: how much faster than real time the stage plays headless.
    state.counters["realtime_x"] = benchmark::Counter(frames * kFrame * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    state.counters["frame_us"] = benchmark::Counter(frames * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const b2World& box2d = stage.world.GetSystem<eng::PhysicsWorld>()->Box2D();
    int awake = 0;
    for (const b2Body* body = box2d.GetBodyList(); body; body = body->GetNext()) awake += body->IsEnabled() && body->IsAwake() ? 1 : 0;
    state.counters["bodies"] = static_cast<double>(box2d.GetBodyCount());
    state.counters["awake"] = awake;
    state.counters["contacts"] = static_cast<double>(box2d.GetContactCount());
    state.counters["objects"] = static_cast<double>(stage.world.ObjectCount());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // of the whole run so far
}

// A fresh stage for each run, built while the clock stands. One at a time: the game's
// managers are single.
void Rebuild(std::unique_ptr<BusyStage>& stage, const benchmark::State& state) {
    stage.reset();
    stage = std::make_unique<BusyStage>(static_cast<int>(state.range(0)));
}

void BM_BusyStage(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(1));
    std::unique_ptr<BusyStage> stage;
    for (auto _ : state) {
        state.PauseTiming();
        Rebuild(stage, state);
        state.ResumeTiming();
        stage->Play(frames);
    }
    Report(state, *stage, frames);
}

void BM_BusyStageRawBox2D(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(1));
    std::unique_ptr<BusyStage> stage;
    for (auto _ : state) {
        state.PauseTiming();
        Rebuild(stage, state);
        for (int played = 0; played < frames; played += kFramesPerSample) {
            BareBox2D bare(*stage->world.GetSystem<eng::PhysicsWorld>());
            state.ResumeTiming();
            for (int i = 0; i < kStepsPerSample; ++i) bare.Step(eng::Time::kFixedDeltaTime);
            state.PauseTiming();
            stage->Play(kFramesPerSample);
        }
        state.ResumeTiming();
    }
    Report(state, *stage, frames);
}

// {enemies, frames}: 30 s of play, 10 s with a thousand enemies.
void Workloads(benchmark::internal::Benchmark* bench) {
    bench->Args({10, 1800})->Args({30, 1800})->Args({100, 1800})->Args({1000, 600});
    bench->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_BusyStage)->Apply(Workloads);
BENCHMARK(BM_BusyStageRawBox2D)->Apply(Workloads);
