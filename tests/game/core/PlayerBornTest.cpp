/*
 * Loads a stage with a spawner and two fighter templates, then lets frames pass to see the player
 * appear, and come back after being destroyed. Loading runs no frame, so a test can still change
 * the saved record before the spawner reads it.
 */
#include <gtest/gtest.h>

#include "core/PlayerBorn.h"
#include "data/GameManagerData.h"
#include "engine/core/World.h"
#include "tests/game/StageTestWorld.h"

namespace {

class PlayerBornTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.Load([this](eng::World& w) {
            w.CreateObject("DataManager")->AddComponent<GameManagerData>();
            swordsman = w.CreateTemplate("Swordsman");
            spearman = w.CreateTemplate("Spearman");
            eng::Object* spawner = w.CreateObject("PlayerBorn");
            spawner->GetTransform().localPosition = {-30.0f, 0.5f, 0.0f};
            born = spawner->AddComponent<PlayerBorn>();
            born->playerPrefab = swordsman;
            // The order matters: the saved choice is an index into this list, so 1 means the
            // spearman.
            born->characterPrefabs = {swordsman, spearman};
        });
    }
    // Read anew on each call, since the instance changes with every rebirth and is null while no
    // player exists.
    eng::Object* Player() { return born->playerInstance.Get(); }

    stage_test::StageTestWorld stage;
    eng::Object* swordsman = nullptr;
    eng::Object* spearman = nullptr;
    PlayerBorn* born = nullptr;
};

TEST_F(PlayerBornTest, BornAtTheSpawnerUnderTheNameThePlatformsLookFor) {
    stage.Frames(1);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Name(), "Player");
    EXPECT_EQ(Player()->GetTransform().Position(), glm::vec3(-30.0f, 0.5f, 0.0f));
    EXPECT_EQ(stage.world.Find("Player"), Player());
}

TEST_F(PlayerBornTest, TheRecordsFighterChoicePicksTheTemplate) {
    // Has to come before the first frame, in which the spawner picks its template.
    GameManagerData::Instance()->SetEquip(9, 1);
    stage.Frames(1);
    EXPECT_EQ(born->playerPrefab.Get(), spearman);
}

TEST_F(PlayerBornTest, APlayerGoneEarlyIsReplacedWhenTheTimerHasRunDownTwiceAsFast) {
    // The timer starts at 3 s. The remaining 2 s pass in 1 s at double speed, so the player is
    // still missing after 0.9 s and back after 1.1 s.
    stage.Seconds(1.0f);
    stage.world.Destroy(Player());
    stage.Frames(1);
    // 2 s were left; with the player missing the timer runs at double speed.
    stage.Seconds(0.9f);
    EXPECT_EQ(Player(), nullptr);
    stage.Seconds(0.2f);
    ASSERT_NE(Player(), nullptr);
    EXPECT_NEAR(born->rebornTimer, 3.0f, 0.1f);
}

TEST_F(PlayerBornTest, APlayerGoneAfterThreeSecondsIsReplacedInTheNextFrame) {
    // Longer than the 3 s timer, so it has already run out when the player goes and no wait is
    // left.
    stage.Seconds(3.5f);
    stage.world.Destroy(Player());
    stage.Frames(2);
    ASSERT_NE(Player(), nullptr);
}

}  // namespace
