/*
 * Loads the complete stage scene without a window and works its HUD in two ways: by calling the
 * buttons directly, and by input actions that have to pass through the UI focus. Each fixture adds
 * its services and systems first, then registers and loads the scene, then runs 30 frames so that
 * the stage has settled. The tests read the outcome from the HUD, spawner and game-state
 * singletons, the time scale and the recorded events.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GM_CORE.h"
#include "enemies/EnemyBornV2.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Display.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/UiSystem.h"
#include "scenes/InputBindings.h"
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

    // Has to stay above `animations`, which is built from its resources: members are initialised
    // in the order they are declared, whatever order the constructor lists them in.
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

    // Clicks the component itself, with no pointer or focus involved, so this checks only what the
    // button is wired to.
    hud->btnNextLevel->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(EnemyBornV2::Instance()->currentWave, 1);
    EXPECT_EQ(GM_CORE::Instance()->CurrentStatus(), GM_CORE::GameStatus::GameInProgress);
    // Exactly one banner: a press that started the wave twice would leave two events.
    ASSERT_EQ(t.Events("wave_banner").size(), 1u);
    EXPECT_EQ(t.Events("wave_banner")[0]["text"], "- Wave 1 -");
}

TEST_F(StageHudScene, PauseButtonFreezesTheStage) {
    GameManagerUI::Instance()->btnPause->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(t.world.GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(GameManagerUI::Instance()->panStat->ActiveInHierarchy());
    EXPECT_NE(GameManagerUI::Instance()->strText->text, "") << "the player's stats are shown";
}

// The stage with the game's bindings and the UI system, pressed by keys alone.
class StageHudKeys : public ::testing::Test {
protected:
    StageHudKeys() : animations(t.Services().Resources()) {
        t.world.SetService<eng::AnimationLibrary>(&animations);
        display.headless = true;
        display.drawThisFrame = false;
        t.world.SetService<eng::Display>(&display);
        // The world takes ownership of the systems. `input` and `ui` are borrowed pointers into
        // it, kept for sending actions and reading the focus.
        input = t.world.AddSystem(std::make_unique<eng::Input>());
        InstallInputBindings(t.world, t.Services());
        t.world.AddSystem(std::make_unique<eng::PhysicsWorld>());
        t.world.AddSystem(std::make_unique<eng::AnimationSystem>());
        ui = t.world.AddSystem(std::make_unique<eng::UiSystem>(t.world, t.Services().Resources().Root()));
        t.world.RegisterScene("Main", BuildMainScene);
        t.world.LoadSceneNow("Main");
        t.Frames(30);
    }
    void Press(const char* action) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on to its own checks. The two frames let the press be handled before the caller looks at
        // the result.
        ASSERT_TRUE(input->PressAction(action)) << action;
        t.Frames(2);
    }

    game_test::GameTestWorld t;
    eng::AnimationLibrary animations;
    eng::Display display;
    eng::Input* input = nullptr;
    eng::UiSystem* ui = nullptr;
};

// The next-wave and door buttons come up mid-fight: the focus goes to each with a visible
// ring, and "use" presses it, while the menu's confirm (Space and pad south also jump) does not.
TEST_F(StageHudKeys, TheNextWaveAndDoorButtonsTakeTheFocusAndUsePressesThem) {
    GameManagerUI* hud = GameManagerUI::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->btnNextLevel->ActiveInHierarchy());
    EXPECT_EQ(ui->Focus().Focused(), hud->btnNextLevel->GetComponent<eng::Button>());
    EXPECT_TRUE(ui->Focus().RingRect().has_value());

    Press("confirm");
    EXPECT_EQ(EnemyBornV2::Instance()->currentWave, 0) << "a jump must not start the wave";
    Press("use");
    EXPECT_EQ(EnemyBornV2::Instance()->currentWave, 1);

    // Shown by hand instead of by playing a wave to its end. One frame is enough for the focus to
    // move here.
    hud->btnDoor->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(ui->Focus().Focused(), hud->btnDoor->GetComponent<eng::Button>());
    int entered = 0;
    // Counts presses directly, so the check does not depend on what the door does: still 0 after
    // confirm, 1 after use.
    hud->btnDoor->GetComponent<eng::Button>()->onClick.AddListener([&entered] { ++entered; });
    Press("confirm");
    EXPECT_EQ(entered, 0);
    Press("use");
    EXPECT_EQ(entered, 1);
}

}  // namespace
