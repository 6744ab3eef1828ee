/*
 * Drives the level map, its pager, the dialog and the gifts through GameMasterUI in a headless
 * stage world. The tests write levels and progress straight into the shared data manager, then ask
 * for the panel or its buttons and read back what was built, so data that shapes the buttons has
 * to be set before that call. Frames are run where a slide, a fade or the removal of old buttons
 * has to finish. The overlay state, isFading and typeShow, is shared by the panels and decides
 * whether a further request is accepted.
 */
#include <gtest/gtest.h>

#include "core/GM_CORE.h"
#include "data/GameManagerData.h"
#include "data/GameManagerLanguage.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/ChangeLevel.h"
#include "tests/game/screens/HudTestWorld.h"

namespace {

class MapScreen : public ::testing::Test {
protected:
    GameManagerData& Data() { return *GameManagerData::Instance(); }
    // Replaces the packaged levels with default entries named from 0, so a button's label tells
    // which index it was built from.
    void SetLevelCount(int count) {
        Data().levelMap.assign(count, CreateLevelMap{});
        for (int i = 0; i < count; ++i) Data().levelMap[i].name = "Level " + std::to_string(i);
    }
    // The level buttons on each page, once the old ones have gone.
    std::vector<std::vector<eng::Object*>> Pages() {
        // Buttons replaced by a rebuild leave with the next frame; read at once, a page could
        // still hold them beside the new ones. Each call therefore moves the world on by one
        // frame.
        t.Frames(1);
        std::vector<std::vector<eng::Object*>> pages;
        for (const auto& page : t.Master().container) pages.push_back(page->Children());
        return pages;
    }
    // Pages are joined in order, so the index in the result is the level number: with 15 to a
    // page, entry 15 is the first button of page 1.
    std::vector<eng::Object*> AllButtons() {
        std::vector<eng::Object*> all;
        for (const auto& page : Pages()) all.insert(all.end(), page.begin(), page.end());
        return all;
    }
    ChangeLevel& Pager() { return *t.world.FindComponent<ChangeLevel>(); }

    screens_test::HudTestWorld t;
};

TEST_F(MapScreen, PackagedLevelsReachTheDataManager) {
    ASSERT_GE(Data().levelMap.size(), 3u);
    EXPECT_EQ(Data().levelMap[0].name, "Green Meadow");
    for (const CreateLevelMap& level : Data().levelMap)
        for (const auto* wave : {&level.Wave1, &level.Wave2, &level.Wave3}) {
            // The check has to end the test on an empty wave, because back() on an empty vector is
            // undefined.
            ASSERT_FALSE(wave->empty()) << level.name;
            EXPECT_GE(wave->back(), 1) << level.name << ": a wave must end on a count, or it never ends";
            EXPECT_LE(wave->size(), level.typeEnemy.size()) << level.name;
        }
}

TEST_F(MapScreen, LevelsUpToTheNextUnclearedOneAreOpen) {
    SetLevelCount(6);
    // The count of cleared levels is also the index of the next one to play: with 1 cleared,
    // levels 0 and 1 are open and 2 to 5 locked; with 5 cleared, all six are open.
    for (int cleared : {0, 1, 5}) {
        Data().playInfo.MyData.levelMap = cleared;
        t.Master().GenerateLevel();
        const std::vector<eng::Object*> buttons = AllButtons();
        ASSERT_EQ(buttons.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            const bool open = i <= cleared;
            EXPECT_EQ(buttons[i]->GetComponent<eng::Button>()->interactable, open) << cleared << " cleared, level " << i;
            // In a level button child 0 is the label and child 1 the lock mark, which must show
            // exactly when the button cannot be pressed.
            EXPECT_EQ(buttons[i]->Child(1)->ActiveSelf(), !open) << "lock mark, level " << i;
            EXPECT_EQ(buttons[i]->Child(0)->GetComponent<eng::Text>()->text, "Level " + std::to_string(i));
        }
    }
}

TEST_F(MapScreen, TwentyLevelsFillTwoPagesAndTheArrowsFollowThePage) {
    SetLevelCount(20);
    t.Master().NextLevelShow();
    t.Frames(1);
    const auto pages = Pages();
    // There may be more page containers than the levels fill, so this asks for at least two and
    // the sizes are checked one by one.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 15u);
    EXPECT_EQ(pages[1].size(), 5u);
    EXPECT_EQ(pages[1][0]->Child(0)->GetComponent<eng::Text>()->text, "Level 15");

    EXPECT_FALSE(Pager().btnLeft->ActiveSelf());
    EXPECT_TRUE(Pager().btnRight->ActiveSelf());
    Pager().btnRight->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(Pager().pos, 1);
    // The target jumps at once, 750 units to the left for a page, while the strip itself needs the
    // frames below to glide there.
    EXPECT_EQ(Pager().MenuPosition, glm::vec2(-750.0f, 0.0f));
    // The argument is true for left and false for right.
    Pager().ButtonLeftorRight(false);
    EXPECT_EQ(Pager().pos, 1) << "no page beyond the last";
    t.Frames(90);
    EXPECT_TRUE(Pager().btnLeft->ActiveSelf());
    EXPECT_FALSE(Pager().btnRight->ActiveSelf());
    EXPECT_NEAR(Pager().menuContainer->anchoredPosition.x, -750.0f, 1.0f) << "the strip glided to page 1";

    // The second step left is asked for on page 0 already and must be refused, not take the
    // position to -1.
    Pager().ButtonLeftorRight(true);
    Pager().ButtonLeftorRight(true);
    EXPECT_EQ(Pager().pos, 0);
}

// A refused level keeps its place, so the levels after it keep their numbers, and it cannot
// be started even when the player has cleared past it.
TEST_F(MapScreen, AnUnavailableLevelIsLockedInItsPlace) {
    SetLevelCount(4);
    Data().levelMap[1].unavailable = "Levels/level02.json: not found";
    // With three cleared, all four levels would be open, so the mark on level 1 is the one thing
    // that can lock it.
    Data().playInfo.MyData.levelMap = 3;
    t.Master().NextLevelShow();
    const std::vector<eng::Object*> buttons = AllButtons();
    ASSERT_EQ(buttons.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const bool open = i != 1;
        EXPECT_EQ(buttons[i]->GetComponent<eng::Button>()->interactable, open) << "level " << i;
        EXPECT_EQ(buttons[i]->Child(1)->ActiveSelf(), !open) << "lock mark, level " << i;
        EXPECT_EQ(buttons[i]->Child(0)->GetComponent<eng::Text>()->text,
                  open ? "Level " + std::to_string(i) : GameManagerLanguage::Localised(GameMasterUI::kUnavailableLabel));
    }
    // Calling the handler directly passes by the disabled button, so the handler has to refuse the
    // level itself.
    t.Master().ButtonLevel(1);
    EXPECT_EQ(GM_CORE::Instance()->CurrentType(), GM_CORE::GameType::Menu) << "the stage was not started";
    buttons[2]->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(GM_CORE::Instance()->CurrentGameLevel, 2);
}

// The right arrow leads only to pages with buttons on them, also when the last page is full.
TEST_F(MapScreen, TheRightArrowStopsAtTheLastPageWithLevels) {
    // The last page is (levels - 1) / 15 in whole numbers: 15 levels give page 0, 16 give page 1,
    // 30 still page 1 and 31 page 2.
    const struct {
        int levels;
        int lastPage;
    } cases[] = {{1, 0}, {14, 0}, {15, 0}, {16, 1}, {30, 1}, {31, 2}};
    t.Master().NextLevelShow();
    t.Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        // The panel is not opened again between cases, so the pager has to follow the changed
        // level list by itself.
        SetLevelCount(c.levels);
        ChangeLevel& pager = Pager();
        while (pager.pos > 0) pager.ButtonLeftorRight(true);
        // Four steps are more than the two that the largest case needs, so the pager is also
        // pushed against its end.
        for (int i = 0; i < 4; ++i) pager.ButtonLeftorRight(false);
        EXPECT_EQ(pager.pos, c.lastPage);
        t.Frames(1);
        EXPECT_FALSE(pager.btnRight->ActiveSelf());
        pager.ButtonLeftorRight(true);
        t.Frames(1);
        // One step left from the last page brings the right arrow back, except with a single page,
        // where the step is refused and the arrow stays hidden.
        EXPECT_EQ(pager.btnRight->ActiveSelf(), c.lastPage > 0);
    }
}

TEST_F(MapScreen, PickingALevelStartsTheStage) {
    SetLevelCount(3);
    // Two cleared levels open level 2, the last of the three; otherwise its button would be
    // disabled.
    Data().playInfo.MyData.levelMap = 2;
    t.Master().NextLevelShow();
    t.Frames(1);
    AllButtons()[2]->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(GM_CORE::Instance()->CurrentGameLevel, 2);
    EXPECT_EQ(GM_CORE::Instance()->CurrentType(), GM_CORE::GameType::Main1);
}

TEST_F(MapScreen, OverlayFadesInHalfwayAndOutToClosed) {
    GameMasterUI& master = t.Master();
    master.NextLevelShow();
    EXPECT_TRUE(master.isFading);
    // typeShow tells what holds the overlay: 4 for the level panel, 3 for a dialog, 0 for nothing.
    EXPECT_EQ(master.typeShow, 4);
    EXPECT_TRUE(master.panFade->GetObject().ActiveSelf());
    t.Frames(60);
    EXPECT_NEAR(master.panFade->color.a, 0.35f, 1e-4f);
    EXPECT_TRUE(t.world.Find("LevelPanel") != nullptr) << "the level panel slid in";

    master.NextLevelShow();  // refused while the overlay is up
    // One request to close is enough, because the refused second opening left nothing behind to
    // close.
    master.NextLevelShowOff();
    t.Frames(60);
    EXPECT_FALSE(master.isFading);
    EXPECT_EQ(master.typeShow, 0);
    EXPECT_FALSE(master.panFade->GetObject().ActiveSelf());
}

TEST_F(MapScreen, ShowOffAllKeepsTheLevelPanelInTheStageOnly) {
    GameMasterUI& master = t.Master();
    // ShowOffAll goes by the current game type, so the type is set before each of the two calls:
    // the stage keeps the level panel, the menu closes it.
    GM_CORE::Instance()->SetType(GM_CORE::GameType::Main1);
    master.NextLevelShow();
    t.Frames(60);
    master.ShowOffAll();
    t.Frames(60);
    EXPECT_EQ(master.typeShow, 4);
    EXPECT_TRUE(master.isFading);

    GM_CORE::Instance()->SetType(GM_CORE::GameType::Menu);
    master.ShowOffAll();
    t.Frames(60);
    EXPECT_EQ(master.typeShow, 0);
    EXPECT_EQ(t.world.Find("LevelPanel"), nullptr) << "slid out and switched off";
}

// Each panel's slide leaves the others where they are: a message over the stage's level
// panel, or over the left panel, comes and goes without closing it.
TEST_F(MapScreen, ADialogOverAnOpenPanelLeavesThePanelOpen) {
    GameMasterUI& master = t.Master();
    GM_CORE::Instance()->SetType(GM_CORE::GameType::Main1);
    for (const char* panel : {"LevelPanel", "LeftPanel"}) {
        SCOPED_TRACE(panel);
        if (std::string(panel) == "LevelPanel") master.NextLevelShow(); else master.LeftShow();
        t.Frames(60);
        // The lookup goes through the master's own children, which also finds switched-off ones,
        // as the dialog check below needs.
        eng::Object* open = master.GetObject().FindChild(panel);
        // The resting place is kept to be compared exactly later: a dialog's slide must not shift
        // the open panel at all.
        const glm::vec2 shown = open->GetComponent<eng::RectTransform>()->anchoredPosition;
        master.DialogShow("You only get maximum 5 HP potion");
        t.Frames(60);
        master.ShowOffAll();
        t.Frames(60);
        EXPECT_FALSE(master.GetObject().FindChild("Dialog")->ActiveSelf());
        EXPECT_TRUE(open->ActiveSelf());
        EXPECT_EQ(open->GetComponent<eng::RectTransform>()->anchoredPosition, shown);
        // The panel is closed again so that the next round does not start with the overlay still
        // up.
        if (std::string(panel) == "LevelPanel") master.NextLevelShowOff(); else master.LeftShowOff();
        t.Frames(60);
    }
}

TEST_F(MapScreen, DialogTypesItsTextOneLetterAFrame) {
    t.Master().DialogShow("Привет, world");
    // A reference to the label's own string, so each check below sees what has been typed by then.
    const std::string& shown = t.Master().textDialog->text;
    // The first letter appears with the call itself. Cyrillic letters take two bytes each in
    // UTF-8, so typing byte by byte would show half of one here.
    EXPECT_EQ(shown, "П") << "whole letters, never half of one";
    t.Frames(1);
    EXPECT_EQ(shown, "Пр");
    t.Frames(20);
    EXPECT_EQ(shown, "Привет, world");
    EXPECT_EQ(t.Master().typeShow, 3);
    EXPECT_EQ(t.Master().LastDialog(), "Привет, world");

    t.Master().DialogShow("First message");
    // Three frames leave the first message only partly typed, so the second one arrives in the
    // middle of it.
    t.Frames(3);
    t.Master().DialogShow("Second");
    t.Frames(20);
    EXPECT_EQ(shown, "Second") << "a new message replaces one still being typed";
}

TEST_F(MapScreen, GiftsWaitUntilNoPanelOrDialogIsUp) {
    GameManagerUI& hud = t.Hud();
    hud.HPPotion = 2;
    t.Master().DialogShow("Hello");
    // With the dialog up the potion gift is turned away and not kept for later: the count stays 2,
    // and the later request raises it by one, to 3.
    t.Master().BottomShow(1);
    EXPECT_EQ(hud.HPPotion, 2);
    EXPECT_EQ(t.Master().giftRecived, 0);

    t.Master().DialogShowOff();
    t.Frames(60);
    // The gift is accepted only once the overlay has faded out, so the test goes no further if it
    // is still up.
    ASSERT_FALSE(t.Master().isFading);
    t.Master().BottomShow(1);
    EXPECT_EQ(hud.HPPotion, 3);
    EXPECT_EQ(t.Master().giftRecived, 0);
}

TEST_F(MapScreen, ViewCoinGiftAtTenIsRefusedButRestartsTheWait) {
    // Ten is the limit for view coins. The stored time is far from the test clock's noon, so
    // finding noon at the end shows that the wait was started anew.
    Data().playInfo.MyData.view = 10;
    Data().playInfo.MyData.timeView = "5";
    t.Master().BottomShow(4);
    EXPECT_EQ(Data().GetView(), 10);
    EXPECT_EQ(t.Master().LastDialog(), "Your view coin is maximun");
    EXPECT_EQ(Data().GetTimeChest(2), static_cast<std::uint64_t>(game_test::GameTestWorld::kNoonTicks));
}

}  // namespace
