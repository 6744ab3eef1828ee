// The stage's HUD costs no layout work while nothing on it changes.
#include <gtest/gtest.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineSystems.h"
#include "engine/platform/Display.h"
#include "engine/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "screens/GameMasterUI.h"
#include "tests/game/GameTestWorld.h"

namespace {

TEST(HudLayoutWork, AnIdleStageLaysNothingOutAndTheMapPanelDoes) {
    game_test::GameTestWorld t;
    eng::AnimationLibrary animations(t.Services().Resources());
    eng::Display display;
    display.headless = true;
    display.pixelWidth = 1280;
    display.pixelHeight = 720;
    t.world.SetService<eng::AnimationLibrary>(&animations);
    t.world.SetService<eng::Display>(&display);
    eng::InstallEngineSystems(t.world, t.Services().Resources());
    RegisterGameScenes(t.world, t.Services().Resources());
    t.world.LoadSceneNow("Main");
    t.Frames(120);  // the fighter lands, the panels settle
    const eng::UiSystem& ui = *t.world.GetSystem<eng::UiSystem>();

    const std::uint64_t settled = ui.LayoutWork();
    t.Frames(60);
    EXPECT_EQ(ui.LayoutWork(), settled) << "a second of an idle stage";

    ASSERT_NE(GameMasterUI::Instance(), nullptr);
    GameMasterUI::Instance()->NextLevelShow();  // the map level panel lays its buttons out in a grid
    t.Frames(60);
    EXPECT_GT(ui.LayoutWork(), settled);
    const std::uint64_t shown = ui.LayoutWork();
    t.Frames(30);
    EXPECT_EQ(ui.LayoutWork(), shown) << "the open panel settles too";
}

}  // namespace
