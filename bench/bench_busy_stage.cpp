// A busy stage: the boss of map level 0, its enemies (30, or 10 to 1000 for the cost per
// enemy), 100 arrows kept in the air and stuck in the ground, 50 pick-ups on the ground, all
// with their particles, played headless as the game plays it (frames of 1/60 s, physics at
// its fixed 1/50 s), beside the raw Box2D steps of the very same bodies. One iteration is
// 0.1 s of game time: six frames, five physics steps; the raw side makes the same five steps.
//
// Like the Godot peer's busy stage: a thrown arrow flies until it sticks, is removed 3 s
// later and is thrown again from a random enemy, so a hundred are always out; a pick-up the
// fighter collects is dropped again. The fighter stands and cannot die.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BareBox2D.h"
#include "bench/BenchStage.h"
#include "core/GM_CORE.h"
#include "core/GameManagerCore.h"
#include "data/GameManagerData.h"
#include "enemies/EnemyBornV2.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "fighters/Arrow.h"
#include "fighters/Player.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerIteration = 6;
constexpr int kStepsPerIteration = 5;
constexpr int kProjectiles = 100;
constexpr int kPickups = 50;
constexpr float kStageHalfWidth = 36.0f;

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
        m_arrow = world.FindTemplate("Arrow");
        Frames(120, kFrame);  // they land; the boss's entrance is over
        Keep();
    }

    // One iteration's game time, with the stage kept full.
    void Play() {
        for (int i = 0; i < kFramesPerIteration; ++i) {
            world.Frame(kFrame);
            Keep();
        }
    }

private:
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

    // An arrow from a random enemy, in an arc toward the fighter, as a thrower writes it.
    eng::Object* Throw() {
        const std::vector<eng::Object*> enemies = world.FindAllWithTag("Enemy");
        const glm::vec3 from = enemies.empty() ? glm::vec3(0.0f, 4.0f, 0.0f)
                                               : enemies[m_random.Range(0, static_cast<int>(enemies.size()))]->GetTransform().Position();
        const float towards = Player::Instance() && Player::Instance()->GetObject().GetTransform().Position().x < from.x ? -1.0f : 1.0f;
        m_arrow->GetComponent<Arrow>()->forceAngle = {towards * m_random.Range(6.0f, 14.0f), m_random.Range(2.0f, 8.0f)};
        return world.Spawn(*m_arrow, from + glm::vec3(0.0f, 1.0f, 0.0f));
    }

    eng::Object* Drop() {
        GameManagerCore* run = GameManagerCore::Instance();
        const eng::Ref<eng::Object>* kinds[] = {&run->prefabsCoin, &run->prefabsHP, &run->prefabsMP, &run->prefabsIncrease};
        const eng::Object& kind = **kinds[m_random.Range(0, 4)];
        return world.Spawn(kind, glm::vec3(m_random.Range(-kStageHalfWidth, kStageHalfWidth), 3.0f, 0.0f));
    }

    eng::Object* m_arrow = nullptr;
    eng::Random m_random{20261224};
    std::vector<eng::Ref<eng::Object>> m_projectiles;
    std::vector<eng::Ref<eng::Object>> m_pickups;
};

void Report(benchmark::State& state, const BusyStage& stage) {
    // Game seconds per wall second: how much faster than real time the stage plays headless.
    state.counters["realtime_x"] = benchmark::Counter(0.1 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    state.counters["bodies"] = static_cast<double>(stage.world.GetSystem<eng::PhysicsWorld>()->Box2D().GetBodyCount());
    state.counters["objects"] = static_cast<double>(stage.world.ObjectCount());
}

void BM_BusyStage(benchmark::State& state) {
    BusyStage stage(static_cast<int>(state.range(0)));
    for (auto _ : state) stage.Play();
    Report(state, stage);
}

void BM_BusyStageRawBox2D(benchmark::State& state) {
    BusyStage stage(static_cast<int>(state.range(0)));
    BareBox2D bare(*stage.world.GetSystem<eng::PhysicsWorld>());
    for (auto _ : state)
        for (int i = 0; i < kStepsPerIteration; ++i) bare.Step(eng::Time::kFixedDeltaTime);
    Report(state, stage);
}

}  // namespace

BENCHMARK(BM_BusyStage)->Arg(10)->Arg(30)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyStageRawBox2D)->Arg(10)->Arg(30)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
