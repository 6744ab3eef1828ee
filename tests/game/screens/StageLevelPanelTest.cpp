#include <functional>

#include <gtest/gtest.h>

#include "core/GM_CORE.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "screens/GameManagerUI.h"
#include "tests/game/screens/MenuTestWorld.h"

namespace {

// The map level panel as the door opens it on the stage: it cannot be closed, so it carries
// the way back to the main menu for every hand.
class StageLevelPanel : public ::testing::Test {
public:
    StageLevelPanel() : t("Main") {
        GM_CORE::Instance()->SetType(GM_CORE::GameType::Main1);
        t.Master().NextLevelShow();
        t.Seconds(1.0f);
    }
    eng::Button* Home() {
        eng::Object* home = t.Master().GetObject().FindChild("LevelPanel/Home");
        return home ? home->GetComponent<eng::Button>() : nullptr;
    }
    glm::vec2 HomeCentre() { return Home()->GetObject().GetComponent<eng::RectTransform>()->ScreenRect().Center(); }

    screens_test::MenuTestWorld t;
};

TEST_F(StageLevelPanel, TheHomeButtonShowsAboveEverythingAndTakesThePointer) {
    ASSERT_NE(Home(), nullptr);
    ASSERT_TRUE(Home()->GetObject().ActiveInHierarchy());
    eng::Object* hit = t.ui->Raycast(HomeCentre());
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == &Home()->GetObject() || hit->Parent() == &Home()->GetObject()) << hit->Name() << " covers it";
}

TEST_F(StageLevelPanel, EveryHandReachesTheMenu) {
    const struct {
        const char* hand;
        std::function<void(StageLevelPanel&)> press;
    } ways[] = {
        {"pointer",
         [](StageLevelPanel& s) {
             s.t.input->InjectPointer({-1, eng::PointerPhase::Down, s.HomeCentre()});
             s.t.Frames(2);
             s.t.input->InjectPointer({-1, eng::PointerPhase::Up, s.HomeCentre()});
         }},
        {"focus keys",
         [](StageLevelPanel& s) {
             eng::FocusNavigator& focus = s.t.ui->Focus();
             for (int i = 0; i < 8 && focus.Focused() != s.Home(); ++i) focus.Navigate(eng::FocusNavigator::Direction::Down);
             for (int i = 0; i < 8 && focus.Focused() != s.Home(); ++i) focus.Navigate(eng::FocusNavigator::Direction::Left);
             ASSERT_EQ(focus.Focused(), s.Home());
             focus.Confirm();
         }},
        {"back", [](StageLevelPanel& s) { s.t.ui->Focus().Back(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.hand);
        t.Load("Main");
        GM_CORE::Instance()->SetType(GM_CORE::GameType::Main1);
        t.Master().NextLevelShow();
        t.Seconds(1.0f);
        t.world.GetTime().SetTimeScale(0.3f);  // the boss's slow-motion finish may still run
        way.press(*this);
        t.Frames(3);
        EXPECT_EQ(t.world.ActiveSceneName(), "Menu");
        EXPECT_EQ(t.world.GetTime().TimeScale(), 1.0f);
    }
}

// The pause card sits under the panel: opened there it would take the keys unseen.
TEST_F(StageLevelPanel, ThePauseKeyOpensNoCardBeneathIt) {
    t.input->PressAction("pause");
    t.Frames(2);
    GameManagerUI& hud = *GameManagerUI::Instance();
    EXPECT_FALSE(hud.pause);
    EXPECT_FALSE(hud.panStat->ActiveSelf());
    EXPECT_EQ(t.world.GetTime().TimeScale(), 1.0f);
}

}  // namespace

// After a lost fight the result card holds the keys; the panels opened over it from the
// buttons beneath it (the map, how to play) take them while they are open, so a confirm
// meant for the panel does not restart the fight behind it.
TEST(StageResultCard, ThePanelsOpenedOverItTakeTheKeys) {
    const struct {
        const char* panel;
        void (GameMasterUI::*open)();
    } cases[] = {{"LeftPanel", &GameMasterUI::LeftShow}, {"LevelPanel", &GameMasterUI::NextLevelShow}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        screens_test::MenuTestWorld t("Main");
        GM_CORE::Instance()->SetType(GM_CORE::GameType::Main1);
        GameManagerUI::Instance()->GameOver();
        t.Seconds(1.0f);
        eng::FocusNavigator& focus = t.ui->Focus();
        ASSERT_EQ(&focus.TopScope()->GetObject(), GameManagerUI::Instance()->panGameOver.Get());
        (t.Master().*c.open)();
        t.Seconds(1.0f);
        ASSERT_NE(focus.TopScope(), nullptr);
        EXPECT_EQ(focus.TopScope()->GetObject().Name(), c.panel);
        focus.Confirm();
        t.Frames(3);
        EXPECT_TRUE(GameManagerUI::Instance()->panGameOver->ActiveSelf()) << "the fight was not restarted";
    }
}
