#include <gtest/gtest.h>

#include <memory>

#include "core/GM_CORE.h"
#include "enemies/EnemyBornV2.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/MainScene.h"
#include "screens/GameManagerUI.h"
#include "screens/GameMasterUI.h"
#include "tests/game/GameTestWorld.h"

namespace {

// The whole stage scene, headless: the HUD's buttons reach the parts the other builders made.
class StageHudScene : public ::testing::Test {
protected:
    StageHudScene() : animations(t.Services().Resources()) {
        t.world.SetService<eng::AnimationLibrary>(&animations);
        t.world.AddSystem(std::make_unique<eng::Input>());
        t.world.AddSystem(std::make_unique<eng::PhysicsWorld>());
        t.world.AddSystem(std::make_unique<eng::AnimationSystem>());
        t.world.RegisterScene("Main", BuildMainScene);
        t.world.LoadSceneNow("Main");
        t.Frames(30);
    }

    game_test::GameTestWorld t;
    eng::AnimationLibrary animations;
};

TEST_F(StageHudScene, NextWaveButtonStartsTheFirstWaveOfTheChosenLevel) {
    GameManagerUI* hud = GameManagerUI::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(GameMasterUI::Instance(), nullptr);
    ASSERT_NE(EnemyBornV2::Instance(), nullptr);
    EXPECT_FALSE(EnemyBornV2::Instance()->enemySpot.empty()) << "the stage gave the spawner its spawn points";
    ASSERT_TRUE(hud->btnNextLevel->ActiveInHierarchy());

    hud->btnNextLevel->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(EnemyBornV2::Instance()->currentWave, 1);
    EXPECT_EQ(GM_CORE::Instance()->CurrentStatus(), GM_CORE::GameStatus::GameInProgress);
    ASSERT_EQ(t.Events("wave_banner").size(), 1u);
    EXPECT_EQ(t.Events("wave_banner")[0]["text"], "- Wave 1 -");
}

TEST_F(StageHudScene, PauseButtonFreezesTheStage) {
    GameManagerUI::Instance()->btnPause->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(t.world.GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(GameManagerUI::Instance()->panStat->ActiveInHierarchy());
    EXPECT_NE(GameManagerUI::Instance()->strText->text, "") << "the player's stats are shown";
}

}  // namespace
