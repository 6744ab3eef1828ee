#include <gtest/gtest.h>

#include "core/GM_CORE.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineSystems.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "screens/GameMasterUI.h"
#include "tests/game/GameTestWorld.h"

namespace {

// From the first scene to a fight, with the mouse as a player would: the start button, then
// the first map level; the stage loads with the chosen level and the fighter lands.
TEST(MenuToStage, PlayThenTheFirstLevelOpensTheStage) {
    game_test::GameTestWorld t;
    eng::InstallEngineSystems(t.world, t.Services().Resources());
    eng::AnimationLibrary library(t.Services().Resources());
    t.world.SetService<eng::AnimationLibrary>(&library);
    t.world.LoadSceneNow(RegisterGameScenes(t.world, t.Services().Resources()));
    ASSERT_EQ(t.world.ActiveSceneName(), "Menu");
    eng::Input* input = t.world.GetSystem<eng::Input>();
    auto click = [&](glm::vec2 at) {
        input->InjectPointer({-1, eng::PointerPhase::Down, at});
        t.Frames(2);
        input->InjectPointer({-1, eng::PointerPhase::Up, at});
        t.Frames(2);
    };
    t.Frames(5);
    click({1075.0f, 232.0f});
    t.Frames(40);  // the map level panel slides in
    // The first level button, wherever the panel lays its pages out for the levels there are.
    GameMasterUI* map = GameMasterUI::Instance();
    ASSERT_TRUE(map && !map->container.empty() && !map->container[0]->Children().empty());
    click(map->container[0]->Children()[0]->GetComponent<eng::RectTransform>()->ScreenRect().Center());
    t.Frames(60);
    EXPECT_EQ(t.world.ActiveSceneName(), "Main");
    ASSERT_NE(GM_CORE::Instance(), nullptr);
    EXPECT_EQ(GM_CORE::Instance()->CurrentGameLevel, 0) << "levels count from 0, as the cleared-level count does";
    EXPECT_EQ(GM_CORE::Instance()->CurrentType(), GM_CORE::GameType::Main1);
    EXPECT_NE(t.world.FindWithTag("Player"), nullptr) << "the fighter was born on the stage";
}

}  // namespace
