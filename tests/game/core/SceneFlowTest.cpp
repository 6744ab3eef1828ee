/*
 * Registers three near-empty scenes, calls the scene changer and counts frames until the active
 * scene changes. The status holder outlives a load and carries type, status and level across,
 * while each scene brings its own changer, so a delayed load ends with the scene that asked for
 * it. For this reason the tests fetch the changer again through Instance() after a load.
 */
#include <gtest/gtest.h>

#include "core/GM_CORE.h"
#include "core/GM_Scene.h"
#include "scenes/SceneCommon.h"
#include "tests/game/GameTestWorld.h"

namespace {

using Status = GM_CORE::GameStatus;
using Type = GM_CORE::GameType;

// Three scenes, each with the managers every scene of the game carries.
class SceneFlow : public ::testing::Test {
protected:
    // The marker is a plain object without persistence, so its disappearance shows that a scene
    // was really torn down and built again.
    void SetUp() override {
        for (const char* name : {"Menu", "MenuSelect", "Main"})
            t.world.RegisterScene(name, [](eng::World& w) {
                AddSceneCommon(w);
                w.CreateObject("SceneMarker");
            });
        t.world.LoadSceneNow("Menu");
        t.Frames(1);
    }
    game_test::GameTestWorld t;
};

TEST_F(SceneFlow, StartSceneSetsStatusAtOnceAndLoadsAfterSixTenthsOfGameTime) {
    // Sets a different status first, so that the reset to BeforeGameStart is visible.
    GM_CORE::Instance()->SetStatus(Status::GameOver);
    GM_Scene::Instance()->startScene();
    EXPECT_EQ(GM_CORE::Instance()->CurrentType(), Type::Main1);
    EXPECT_EQ(GM_CORE::Instance()->CurrentStatus(), Status::BeforeGameStart);
    t.Frames(35);  // 0.583 s
    EXPECT_EQ(t.world.ActiveSceneName(), "Menu");
    // 37 frames make 0.617 s, just past the 0.6 s delay.
    t.Frames(2);
    EXPECT_EQ(t.world.ActiveSceneName(), "Main");
}

TEST_F(SceneFlow, StartSceneNeverLoadsWhileTimeIsStopped) {
    // The delay counts game time, so at scale 0 it does not advance, however many frames run.
    t.world.GetTime().SetTimeScale(0.0f);
    GM_Scene::Instance()->startScene();
    t.Frames(600);
    EXPECT_EQ(t.world.ActiveSceneName(), "Menu");
}

// A load still waiting when another change takes the player elsewhere is dropped with the
// scene that asked for it; each scene's own changer then serves it.
TEST_F(SceneFlow, AWaitingStageLoadDiesWithItsScene) {
    // Kept only to compare addresses later; it must not be used once its scene is gone.
    GM_Scene* menuScenes = GM_Scene::Instance();
    menuScenes->startScene();
    t.Frames(10);
    GM_Scene::Instance()->characterScense();
    t.Frames(1);
    ASSERT_EQ(t.world.ActiveSceneName(), "MenuSelect");
    EXPECT_NE(GM_Scene::Instance(), nullptr);
    EXPECT_NE(GM_Scene::Instance(), menuScenes);
    // Two seconds, far more than the delay, so a load that had survived would have switched to
    // Main by now.
    t.Frames(120);
    EXPECT_EQ(t.world.ActiveSceneName(), "MenuSelect") << "the menu's stage load was dropped";
    EXPECT_EQ(GM_CORE::Instance()->CurrentType(), Type::Menu);

    GM_Scene::Instance()->startScene();
    t.Frames(40);
    EXPECT_EQ(t.world.ActiveSceneName(), "Main");
}

TEST_F(SceneFlow, MenuAndCharacterScenesLoadAtTheEndOfTheFrame) {
    // Starts from Main1 so that the Menu type found below must come from the scene change.
    GM_CORE::Instance()->SetType(Type::Main1);
    GM_Scene::Instance()->characterScense();
    t.Frames(1);
    EXPECT_EQ(t.world.ActiveSceneName(), "MenuSelect");
    EXPECT_EQ(GM_CORE::Instance()->CurrentType(), Type::Menu);
    GM_Scene::Instance()->menuScene();
    t.Frames(1);
    EXPECT_EQ(t.world.ActiveSceneName(), "Menu");
}

TEST_F(SceneFlow, RestartKeepsStatusTypeAndTheChosenLevel) {
    GM_CORE* core = GM_CORE::Instance();
    core->CurrentGameLevel = 7;
    core->SetType(Type::Main1);
    core->SetStatus(Status::GameOver);
    // A reference that turns false when its object is destroyed. The scene name alone could not
    // show a restart, since it is the same before and after.
    eng::Ref<eng::Object> marker = t.world.Find("SceneMarker");
    GM_Scene::Instance()->restartScene();
    t.Frames(1);
    EXPECT_FALSE(marker) << "the scene was loaded again";
    EXPECT_EQ(GM_CORE::Instance(), core) << "the holder survives the load";
    EXPECT_EQ(core->CurrentStatus(), Status::GameOver);
    EXPECT_EQ(core->CurrentType(), Type::Main1);
    EXPECT_EQ(core->CurrentGameLevel, 7);
}

TEST_F(SceneFlow, ASecondHolderDoesNotTakeTheSlots) {
    GM_CORE* first = GM_CORE::Instance();
    t.world.LoadScene("Main");  // brings a second holder object
    t.Frames(1);
    EXPECT_EQ(GM_CORE::Instance(), first);
    GM_Scene* firstScene = GM_Scene::Instance();
    // Adds a second changer within a running scene; the one already registered keeps the slot.
    t.world.CreateObject("SecondChanger")->AddComponent<GM_Scene>();
    EXPECT_EQ(GM_Scene::Instance(), firstScene);
    EXPECT_EQ(t.Events("status_changed").size(), 0u) << "the status did not change";
}

}  // namespace
