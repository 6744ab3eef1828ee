/*
 * Plays the fight of a code-built boss frame by frame: entrance, choice of a row, approach or
 * leap, action, and then either a new cycle or the end of the battle. BossTestStage supplies the
 * boss and a small state machine, so the tests read what the boss did from the states it entered,
 * the logged events and the shared game status. Most tests call PassWelcome first, because the
 * boss cannot move until its entrance is over, and some then use ForceRow to replace the random
 * draw.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/CameraFollow.h"
#include "core/GameManagerCore.h"
#include "screens/GameManagerUI.h"
#include "screens/GameMasterUI.h"
#include "tests/game/enemies/BossTestStage.h"

namespace {

using boss_test::BossTestStage;
using Status = GM_CORE::GameStatus;

Status CurrentStatus() { return GM_CORE::Instance()->CurrentStatus(); }

TEST(BossCycleTest, TheEntranceHoldsTheGameUntilItsStateEnds) {
    BossTestStage stage;
    CameraFollow::Instance()->followPlayer = false;  // the boss call sends the camera to the centre
    stage.Seconds(0.5f);
    ASSERT_EQ(stage.Events("boss_entrance_begun").size(), 1u) << "the boss landed and began its entrance";
    EXPECT_EQ(CurrentStatus(), Status::Watching);
    EXPECT_FALSE(stage.boss->canMove);
    stage.PassWelcome();
    EXPECT_EQ(CurrentStatus(), Status::BossBattle) << "the status before the entrance comes back";
    // The flag was cleared by hand above, so finding it set shows that the end of the entrance
    // gave the camera back to the player.
    EXPECT_TRUE(CameraFollow::Instance()->followPlayer);
    ASSERT_EQ(stage.Events("boss_entrance_ended").size(), 1u);
    EXPECT_EQ(stage.Events("boss_entrance_ended")[0]["status"], "BossBattle");
    stage.Seconds(2.0f);
    EXPECT_EQ(stage.Events("boss_entrance_begun").size(), 1u) << "the entrance is made once";
}

TEST(BossCycleTest, ARangedRowWalksIntoReachAndStartsWithoutALeap) {
    BossTestStage stage(10.0f);
    stage.PassWelcome();
    // Row 1 is "far" with a reach of 6 in the stage's default table. From 10 units away the boss
    // must walk about 4 units before it may act.
    stage.ForceRow(1);
    const float before = stage.Distance();
    // The loop stops in the frame where Far is first entered, so the distance read below is the
    // one at which the action began. The limit of 300 frames keeps a boss that never acts from
    // hanging the test.
    for (int i = 0; i < 300 && stage.BossEntered("Far") == 0; ++i) stage.Frames(1);
    EXPECT_GE(stage.BossEntered("Walk"), 1);
    ASSERT_EQ(stage.BossEntered("Far"), 1) << "the far action started once in reach";
    EXPECT_LT(stage.Distance(), before);
    EXPECT_LE(stage.Distance(), 6.0f + 0.2f);
    // Staying above 2, the reach of row 0, matters because a boss that close with row 1 drawn
    // would leap back first.
    EXPECT_GT(stage.Distance(), 2.0f);
    EXPECT_EQ(stage.BossEntered("Leap"), 0);
}

TEST(BossCycleTest, TooCloseForARangedRowItLeapsBackThenComesBackInToAct) {
    BossTestStage stage(1.5f);
    stage.PassWelcome();
    stage.ForceRow(1);
    stage.Frames(1);
    auto* body = stage.boss->GetObject().GetComponent<eng::Rigidbody2D>();
    ASSERT_TRUE(stage.boss->jumpback) << "within row 0's reach with row 1 drawn";
    EXPECT_GT(body->Velocity().y, 0.0f);
    // Compares two signs: a negative x scale must go with a positive x velocity, and the other way
    // round. This holds whichever side the boss is facing.
    EXPECT_EQ(stage.boss->GetTransform().localScale.x < 0.0f, body->Velocity().x > 0.0f)
        << "away from the side it faces";
    for (int i = 0; i < 20; ++i) {
        stage.Frames(1);
        EXPECT_EQ(stage.BossEntered("Far"), 0) << "no action in the air";
    }
    // The leap covers the row's reach, so it lands beyond it and walks back in.
    float farthest = 0.0f;
    for (int i = 0; i < 600 && stage.BossEntered("Far") == 0; ++i) {
        stage.Frames(1);
        farthest = std::max(farthest, stage.Distance());
    }
    // The boss began 1.5 units away, so only a leap that covers row 1's reach of 6 can bring the
    // largest distance above 6.
    EXPECT_GT(farthest, 6.0f);
    ASSERT_EQ(stage.BossEntered("Far"), 1) << "the action starts once back in reach";
    EXPECT_LE(stage.Distance(), 6.0f + 0.2f);
    EXPECT_EQ(stage.BossEntered("Leap"), 1) << "one leap while jumpback is set";
    EXPECT_FALSE(stage.boss->jumpback);
}

TEST(BossCycleTest, BeResetBoolEndsTheCycleAndANewRowIsDrawn) {
    BossTestStage stage(4.0f);
    stage.PassWelcome();
    int cycles = 0;
    bool wasFree = stage.boss->nextstage;
    for (int i = 0; i < 60 * 12; ++i) {
        stage.Frames(1);
        // Counts only the change from busy to free, so a boss that stays free for several frames
        // still adds one cycle.
        if (stage.boss->nextstage && !wasFree) ++cycles;
        wasFree = stage.boss->nextstage;
    }
    EXPECT_GE(cycles, 4) << "every action's end frees the boss for a new cycle";
    // Each finished cycle needs an action behind it. There may be more actions than cycles,
    // because the last one can still be running when the loop ends.
    EXPECT_GE(stage.BossEntered("Near") + stage.BossEntered("Far"), cycles);
}

TEST(BossCycleTest, WithASingleRowThereIsNeverALeap) {
    // The player stands well inside the only reach, 1 against 5. The leap belongs to a later row
    // drawn within row 0's reach, and here there is no later row.
    BossTestStage stage(1.0f, {{5.0f, "far"}});
    stage.PassWelcome();
    stage.Seconds(6.0f);
    EXPECT_GE(stage.BossEntered("Far"), 3);
    EXPECT_EQ(stage.BossEntered("Leap"), 0);
}

TEST(BossCycleTest, GameOverSilencesTheBossWithOneTrigger) {
    BossTestStage stage(4.0f);
    stage.PassWelcome();
    GM_CORE::Instance()->SetStatus(Status::GameOver);
    stage.Seconds(1.0f);
    EXPECT_EQ(stage.BossEntered("Over"), 1);
    // The flag is checked as well as the count, because Over has no transition out and would show
    // one entry however often its trigger was set.
    EXPECT_FALSE(stage.boss->gameover);
}

TEST(BossCycleTest, KilledInTheBattleItEndsTheFightOnceAndDropsItsHoard) {
    BossTestStage stage(6.0f);
    stage.PassWelcome();
    GameManagerCore* core = GameManagerCore::Instance();
    const float scoreBefore = core->score;
    const std::size_t objectsBefore = stage.world.ObjectCount();
    stage.boss->Killer();
    stage.Frames(2);
    EXPECT_EQ(CurrentStatus(), Status::BeforeGameStart);
    EXPECT_EQ(core->countBossDied, 1);
    EXPECT_FLOAT_EQ(core->score - scoreBefore, stage.boss->score);
    EXPECT_EQ(core->countEnemyDied, 0) << "a boss is not an enemy kill";
    EXPECT_GE(stage.world.ObjectCount(), objectsBefore + 12) << "ten coins, a potion and a scroll at least";
    // The boss pointer is used again two frames after its death, so this also depends on the
    // fallen object still existing by then.
    stage.boss->Killer();
    stage.Frames(2);
    EXPECT_EQ(core->countBossDied, 1) << "a second blow on the fallen boss counts nothing";
}

}  // namespace

namespace {

TEST(BossCycleTest, AfterTheBossFallsTheGateOpensAndTheDoorOpensTheMapLevelPanel) {
    BossTestStage stage(6.0f);
    stage.PassWelcome();
    stage.boss->Killer();
    eng::Object* gate = GameManagerCore::Instance()->gate.Get();
    ASSERT_NE(gate, nullptr);
    // The gate starts inactive, so the wait runs until it is switched on, for at most 600 frames.
    for (int i = 0; i < 60 * 10 && !gate->ActiveSelf(); ++i) stage.Frames(1);
    ASSERT_TRUE(gate->ActiveSelf()) << "the slow-motion finish ends with the gate";
    eng::Object* door = stage.world.Find("Door");
    ASSERT_NE(door, nullptr);
    // Only x is taken from the door; the player keeps its own height and so stays on the ground.
    stage.Teleport({door->GetTransform().Position().x, stage.Position().y});
    stage.Seconds(0.3f);
    GameManagerUI* hud = GameManagerUI::Instance();
    ASSERT_TRUE(hud->btnDoor && hud->btnDoor->ActiveSelf()) << "the door offers its button";
    hud->ButtonDoor2();
    GameMasterUI* master = GameMasterUI::Instance();
    EXPECT_NE(master->typeShow, 4) << "the panel waits for the door state to end";
    stage.Seconds(1.5f);
    EXPECT_EQ(stage.Entered("EnterDoor"), 1);
    EXPECT_EQ(master->typeShow, 4) << "the map level panel is open";
}

}  // namespace
