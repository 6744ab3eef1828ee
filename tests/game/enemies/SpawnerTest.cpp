#include <gtest/gtest.h>

#include "tests/game/enemies/EnemyTestStage.h"

namespace {

using enemy_test::EnemyTestStage;
using enemy_test::Status;

CreateLevelMap Level(std::vector<int> wave, int kinds = 3) {
    CreateLevelMap level;
    for (int i = 0; i < kinds; ++i) level.typeEnemy.push_back(EnemyTestStage::Kind({}, i + 1));
    level.typeBoss = EnemyTestStage::Kind();
    level.timeBorn = 1.0f;
    level.Wave1 = std::move(wave);
    level.Wave2 = {1};
    level.Wave3 = {1};
    return level;
}

struct WaveCase {
    std::vector<int> wave;
    std::vector<int> kinds;  // the kind of each spawn, in order
};

// Each spawn step brings the kind within whose running total the spawn's number falls; a
// count of 0 skips its kind; the wave has spawned everything on the spawn of its last kind.
TEST(Spawner, SpawnStepsWalkTheWaveInKindOrder) {
    const WaveCase cases[] = {
        {{2, 0, 3}, {0, 0, 2, 2, 2}},
        {{3, 2}, {0, 0, 0, 1, 1}},
        {{4}, {0, 0, 0, 0}},
    };
    for (const WaveCase& c : cases) {
        EnemyTestStage t;
        t.UseLevel(Level(c.wave));
        t.spawner->currentWave = 1;
        t.spawner->enough = false;
        for (std::size_t k = 0; k < c.kinds.size(); ++k) {
            EXPECT_FALSE(t.spawner->enough) << "spawn " << k + 1 << " of " << ::testing::PrintToString(c.wave);
            t.spawner->CheckEnemy(0);
            EXPECT_EQ(t.spawner->temp2, 0) << "the running total is cleared after each step";
        }
        EXPECT_TRUE(t.spawner->enough) << ::testing::PrintToString(c.wave);
        std::vector<int> kinds;
        for (const auto& line : t.Events("enemy_spawned")) kinds.push_back(line["kind"].get<int>());
        EXPECT_EQ(kinds, c.kinds) << ::testing::PrintToString(c.wave);
    }
}

// A step past the end of the wave, or outside the three waves, counts but brings no one.
TEST(Spawner, StepsBeyondTheWaveOrOutsideTheWavesSpawnNothing) {
    EnemyTestStage t;
    t.UseLevel(Level({1}));
    t.spawner->currentWave = 1;
    t.spawner->countEnemy = 1;
    t.spawner->CheckEnemy(0);
    t.spawner->currentWave = 4;
    t.spawner->CheckEnemy(0);
    EXPECT_EQ(t.spawner->countEnemy, 3);
    EXPECT_TRUE(t.Events("enemy_spawned").empty());
}

// The frame loop: the first enemy on the wave's first frame, the next once the timer has run
// out; under any other status the timer stands still and nothing comes.
TEST(Spawner, TheTimerRunsOnlyWhileTheWaveIsInProgress) {
    EnemyTestStage t;
    t.UseLevel(Level({3}));
    t.spawner->currentWave = 1;
    t.spawner->countEnemy = 0;
    t.spawner->timeForNextEnemy = 0.0f;
    t.spawner->enough = false;
    t.SetStatus(Status::GameInProgress);
    t.Frames(1);
    ASSERT_EQ(t.Events("enemy_spawned").size(), 1u) << "the first enemy comes on the wave's first frame";

    t.Seconds(0.5f);
    t.SetStatus(Status::Watching);
    const float held = t.spawner->timeForNextEnemy;
    t.Seconds(3.0f);
    EXPECT_FLOAT_EQ(t.spawner->timeForNextEnemy, held);
    EXPECT_EQ(t.Events("enemy_spawned").size(), 1u) << "nothing comes while the game watches";

    t.SetStatus(Status::GameInProgress);
    t.Seconds(0.4f);
    EXPECT_EQ(t.Events("enemy_spawned").size(), 1u) << "the timer goes on where it stood";
    t.Seconds(0.2f);
    EXPECT_EQ(t.Events("enemy_spawned").size(), 2u);
    t.Seconds(1.1f);
    EXPECT_EQ(t.Events("enemy_spawned").size(), 3u);
    EXPECT_TRUE(t.spawner->enough);
    t.Seconds(2.0f);
    EXPECT_EQ(t.Events("enemy_spawned").size(), 3u) << "a wave that has spawned everything brings no more";
}

// The kind's values are written onto the template before the copy; a kind without a hat keeps
// the hat the template holds from the kind before it.
TEST(Spawner, TheKindsValuesGoOntoTheTemplateAndAMissingPictureKeepsTheLastOne) {
    EnemyTestStage t;
    CreateLevelMap level = Level({1, 1}, 0);
    EnemyStatus helmed = EnemyTestStage::Kind("Art/Enemies/kettle_helm.svg", 7);
    helmed.color = eng::Color{0.2f, 0.4f, 0.6f, 1.0f};
    level.typeEnemy = {helmed, EnemyTestStage::Kind({}, 9)};
    t.UseLevel(level);
    t.spawner->currentWave = 1;

    t.spawner->InstanteEnemy(0);
    t.spawner->InstanteEnemy(1);
    t.Frames(1);
    const std::vector<Enemy*> enemies = t.world.FindComponents<Enemy>();
    ASSERT_EQ(enemies.size(), 2u);
    const Enemy& first = *enemies[0];
    const Enemy& second = *enemies[1];
    EXPECT_EQ(first.strength, 7.0f);
    EXPECT_EQ(first.damage, 17.0f) << "the copy's first run derives its damage from the written strength";
    EXPECT_EQ(first.maxHealth, 130.0f);
    EXPECT_EQ(first.movementSpeed, 6.0f);
    EXPECT_EQ(first.delayAttack, 1.5f);
    EXPECT_EQ(first.skinColor, helmed.color);
    EXPECT_FALSE(first.isBoss);
    EXPECT_EQ(second.strength, 9.0f);
    EXPECT_EQ(second.skinHat, "Art/Enemies/kettle_helm.svg") << "no hat of its own: the template's current one";
    EXPECT_EQ(second.skinColor, eng::Color::Clear()) << "tints are written always, clear ones too";
    for (const auto& line : t.Events("enemy_spawned")) {
        const int spot = line["spot"].get<int>();
        ASSERT_GE(spot, 0);
        ASSERT_LT(spot, static_cast<int>(t.spawner->enemySpot.size()));
        const glm::vec3 at = t.spawner->enemySpot[static_cast<std::size_t>(spot)]->GetTransform().Position();
        EXPECT_EQ(line["position"], nlohmann::json::array({at.x, at.y}));
    }
}

// After the third wave: the boss once, at the spawner's own position, marked as boss.
TEST(Spawner, TheBossComesOnceAtTheSpawnersOwnPosition) {
    EnemyTestStage t;
    t.UseLevel(Level({1}));
    t.spawner->currentWave = 4;
    t.SetStatus(Status::BornBoss);
    t.Frames(1);
    EXPECT_EQ(t.CurrentStatus(), Status::BossBattle);
    t.Seconds(1.0f);
    const auto spawned = t.Events("boss_spawned");
    ASSERT_EQ(spawned.size(), 1u);
    const glm::vec3 at = t.spawner->GetTransform().Position();
    EXPECT_EQ(spawned[0]["position"], nlohmann::json::array({at.x, at.y}));
    const std::vector<Enemy*> enemies = t.world.FindComponents<Enemy>();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_TRUE(enemies[0]->isBoss);
    EXPECT_TRUE(t.Events("enemy_spawned").empty());
}

}  // namespace

namespace {

// Where the stage brings enemies in is fair: at the far ends of the stage (or above them), and
// never within the reach of any enemy's range table from where the player appears.
TEST(Spawner, SpawnPointsStandAtTheStagesEndsOutOfReachOfThePlayersSpawn) {
    EnemyTestStage t;
    float reach = 0.0f;
    for (const char* name : {"EnemyStick", "EnemySpear", "EnemyGiant", "EnemyNinja", "EnemyShield"})
        if (const eng::Object* original = t.world.FindTemplate(name))
            reach = std::max(reach, original->GetComponent<Enemy>()->rangeBoss.back().distance);
    ASSERT_GT(reach, 0.0f);
    const float playerX = t.world.Find("PlayerBorn")->GetTransform().Position().x;
    const float wallX = t.world.Find("WallRight")->GetTransform().Position().x;
    ASSERT_GE(t.spawner->enemySpot.size(), 2u);
    for (const auto& spot : t.spawner->enemySpot) {
        const glm::vec3 at = spot->GetTransform().Position();
        EXPECT_GT(std::fabs(at.x - playerX), reach + 2.0f) << spot->Name();
        EXPECT_GT(std::fabs(at.x), wallX - 10.0f) << spot->Name() << " is not at an end of the stage";
        EXPECT_LT(std::fabs(at.x), wallX) << spot->Name() << " is outside the walls";
    }
}

}  // namespace
