#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/game/enemies/EnemyTestStage.h"

namespace {

using enemy_test::EnemyTestStage;
using enemy_test::Status;

// The first row whose distance reaches the player's; none beyond the last row (the bound is
// part of its row).
TEST(Enemy, TheRangeTableRowIsTheFirstThatReachesThePlayer) {
    eng::World world;
    Enemy* enemy = world.CreateObject("Enemy")->AddComponent<Enemy>();
    enemy->rangeBoss = {{2.0f, "near"}, {6.0f, "far"}};
    const std::pair<float, const char*> cases[] = {{7.0f, nullptr}, {6.0f, "far"}, {5.0f, "far"},
                                                   {2.0f, "near"}, {1.5f, "near"}, {0.0f, "near"}};
    for (const auto& [d, action] : cases) {
        const RangeBoss* row = enemy->RowFor(d);
        if (!action) {
            EXPECT_EQ(row, nullptr) << d;
        } else {
            ASSERT_NE(row, nullptr) << d;
            EXPECT_EQ(row->action, action) << d;
        }
    }
}

// Out of reach it walks in; in reach it turns to the player and sets the row's trigger, then
// waits delayAttack seconds (backing away) before the next.
TEST(Enemy, AttacksWhenInReachAndWaitsItsDelayBetweenAttacks) {
    EnemyTestStage t;
    Enemy* enemy = t.SpawnEnemy(6.0f);
    ASSERT_NE(enemy, nullptr);
    t.Frames(2);
    enemy->delayAttack = 1.5f;
    EXPECT_TRUE(enemy->anim->GetBool("move")) << "out of reach it walks";
    EXPECT_TRUE(t.Triggers("EnemyStick").empty());

    t.Seconds(4.0f);
    std::vector<int> attacks;
    for (const auto& [frame, trigger] : t.Triggers("EnemyStick"))
        if (trigger == "attack") attacks.push_back(frame);
    ASSERT_GE(attacks.size(), 2u) << "it reached the player and struck twice in four seconds";
    EXPECT_GE(attacks[1] - attacks[0], 89) << "the second attack waits delayAttack (and the walk back in)";
    EXPECT_FALSE(enemy->faceRight) << "it faces the player on its left";
    EXPECT_LT(t.player->health, t.player->maxHealth) << "the swings hit";
}

// While it waits between attacks an ordinary enemy backs away; a boss never does.
TEST(Enemy, BacksAwayBetweenAttacksUnlessItIsTheBoss) {
    for (const bool boss : {false, true}) {
        EnemyTestStage t;
        Enemy* enemy = t.SpawnEnemy(1.0f);
        ASSERT_NE(enemy, nullptr);
        enemy->isBoss = boss;
        t.Frames(3);
        ASSERT_FALSE(enemy->nextstage) << "it attacked at once";
        EXPECT_EQ(enemy->anim->GetBool("moveback"), !boss) << (boss ? "boss" : "enemy");
        t.Seconds(enemy->delayAttack - 0.1f);
        EXPECT_FALSE(enemy->nextstage) << "still waiting";
        t.Seconds(0.15f);
        EXPECT_TRUE(enemy->nextstage || t.Triggers("EnemyStick").size() > 1u) << "free to attack again after delayAttack";
    }
}

// A death gives the enemy's score and counts; the wave ends on the death that matches the
// spawn count, and only once the wave has spawned everything.
TEST(Enemy, DeathScoresAndEndsTheWaveOnlyAfterItsLastSpawn) {
    EnemyTestStage t;
    t.SetStatus(Status::GameInProgress);
    t.spawner->currentWave = 1;
    t.spawner->countEnemy = 2;
    t.spawner->enough = false;
    Enemy* first = t.SpawnEnemy(8.0f);
    Enemy* second = t.SpawnEnemy(9.0f);
    ASSERT_TRUE(first && second);
    t.Frames(1);
    const float score = t.core->score;

    t.spawner->countEnemy = 1;
    first->Killer();
    t.Frames(1);
    EXPECT_EQ(t.core->score, score + first->score);
    EXPECT_EQ(t.core->countEnemyDied, 1);
    EXPECT_TRUE(first->GetObject().CompareTag("Untagged"));
    EXPECT_EQ(t.CurrentStatus(), Status::GameInProgress) << "every spawned enemy is dead, but the wave goes on";
    EXPECT_TRUE(t.Events("wave_ended").empty());

    t.spawner->countEnemy = 2;
    t.spawner->enough = true;
    second->Killer();
    t.Frames(1);
    EXPECT_EQ(t.CurrentStatus(), Status::BeforeGameStart);
    EXPECT_EQ(t.core->enemyDied, 0);
    ASSERT_EQ(t.Events("wave_ended").size(), 1u);
    const auto died = t.Events("enemy_died");
    ASSERT_EQ(died.size(), 2u);
    EXPECT_EQ(died[1]["kind"], 0);
    EXPECT_EQ(died[1]["score"], second->score);
}

// Any enemy that dies during the boss battle ends it; a boss drops twelve pick-ups, an
// ordinary enemy one at most.
TEST(Enemy, ABossMarkedEnemyEndsTheBattleAndDropsTwelve) {
    EnemyTestStage t;
    Enemy* boss = t.SpawnEnemy(8.0f);
    ASSERT_NE(boss, nullptr);
    boss->isBoss = true;
    t.Frames(1);
    t.SetStatus(Status::BossBattle);
    boss->Killer();
    t.Frames(1);
    EXPECT_EQ(t.CurrentStatus(), Status::BeforeGameStart);
    EXPECT_EQ(t.Drops(), 12);
}

TEST(Enemy, AnOrdinaryEnemyDropsOnePickUpAtMost) {
    EnemyTestStage t;
    int drops = 0;
    for (int i = 0; i < 20; ++i) {
        Enemy* enemy = t.SpawnEnemy(6.0f + 0.1f * static_cast<float>(i));
        ASSERT_NE(enemy, nullptr);
        t.Frames(1);
        const int before = t.Drops();
        enemy->Killer();
        t.Frames(1);
        EXPECT_LE(t.Drops() - before, 1);
        drops += t.Drops() - before;
    }
    EXPECT_GT(drops, 0) << "half of the deaths drop something";
    EXPECT_LT(drops, 20);
}

// The end of the run silences every enemy after one reaction; the living cheer, the fallen
// stay down.
TEST(Enemy, GameOverSetsItsReactionOnceAndStopsIt) {
    EnemyTestStage t;
    Enemy* enemy = t.SpawnEnemy(1.0f);
    Enemy* fallen = t.SpawnEnemy(5.0f);
    ASSERT_TRUE(enemy && fallen);
    t.Frames(1);
    fallen->Killer();
    t.Seconds(0.5f);
    ASSERT_TRUE(fallen->anim->GetCurrentAnimatorStateInfo().IsName("Dead"));
    t.SetStatus(Status::GameOver);
    const std::size_t before = t.Triggers("EnemyStick").size();
    t.Seconds(3.0f);
    const auto triggers = t.Triggers("EnemyStick");
    ASSERT_EQ(triggers.size(), before + 2) << "one reaction each";
    EXPECT_EQ(triggers.back().second, "chichchich");
    EXPECT_TRUE(enemy->anim->GetCurrentAnimatorStateInfo().IsName("Cheer"));
    EXPECT_TRUE(fallen->anim->GetCurrentAnimatorStateInfo().IsName("Dead"));
}

}  // namespace
