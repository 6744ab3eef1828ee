/*
 * Drives the main menu and the character select headless and checks what a player would see, hear
 * or have kept. Each test builds a MenuTestWorld, presses buttons or calls the menu's methods,
 * steps frames, then reads active flags, label texts, traced events and the focused control.
 * Panels open after GameMenu::kPanelDelay, so that time has to run before a panel is checked.
 * Loading "Menu" again stands for a return to the menu and shows what was kept, so scene objects
 * are looked up again after it.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/GameManagerAudio.h"
#include "data/GameManagerData.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/GameManagerTAM.h"
#include "screens/UINotice.h"
#include "screens/UI_ButtonURL.h"
#include "tests/game/screens/MenuTestWorld.h"

namespace {

using screens_test::MenuTestWorld;

// An empty reference counts as not shown, so a false result does not tell a hidden object from a
// missing one.
bool Shown(const eng::Ref<eng::Object>& object) { return object && object->ActiveSelf(); }

// Names come back in trace order with repeats kept, so comparing against a one-name list also
// proves that the event was traced once.
std::vector<std::string> Panels(const MenuTestWorld& t, const char* event) {
    std::vector<std::string> names;
    for (const auto& line : t.Events(event)) names.push_back(line["panel"]);
    return names;
}

// The button name is looked up below MenuButtons/Buttons and the panel name below MenuCanvas. They
// can differ: Achievements opens AchievementPanel. The panel name is also what the trace lines
// must carry.
struct PanelCase {
    const char* button;
    const char* panel;
};

class MenuPanels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(MenuPanels, OpenAfterTheirDelayAndTheirCloseButtonBringsTheMenuBack) {
    MenuTestWorld t;
    GameMenu& menu = t.Menu();
    // Found while still inactive and kept for the whole test: the same object is shown and hidden,
    // not created on opening.
    eng::Object* panel = t.world.Find("MenuCanvas")->FindChild(GetParam().panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());

    t.Press("MenuButtons", std::string("Buttons/") + GetParam().button);
    // Stops just short of the delay. Seconds() cuts to whole frames and adds one, so this call and
    // the next 0.1 s together always run past kPanelDelay.
    t.Seconds(GameMenu::kPanelDelay - 0.1f);
    EXPECT_FALSE(panel->ActiveSelf()) << "the press shows before the panel opens";
    EXPECT_TRUE(Shown(menu.btnUI));
    t.Seconds(0.1f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(Shown(menu.btnUI));
    EXPECT_EQ(Panels(t, "panel_opened"), std::vector<std::string>{GetParam().panel});

    // The panel's own Close button is pressed here, not GameMenu::btnClose, which treats panels
    // differently. Two frames are enough for the menu to return.
    t.Press("MenuCanvas", std::string(GetParam().panel) + "/Close");
    t.Frames(2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(Shown(menu.btnUI));
    EXPECT_EQ(Panels(t, "panel_closed"), std::vector<std::string>{GetParam().panel});
}

// The last argument names each case after its button, so a failure reads as Shop or Spin instead
// of an index. Such names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Menu, MenuPanels,
                         ::testing::Values(PanelCase{"Shop", "ShopPanel"}, PanelCase{"Spin", "SpinPanel"},
                                           PanelCase{"Achievements", "AchievementPanel"},
                                           PanelCase{"Settings", "SettingsPanel"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST(MainMenu, BtnCloseHidesTheShopPanelOnlyWhicheverPanelIsOpen) {
    MenuTestWorld t;
    GameMenu& menu = t.Menu();
    menu.btnSpin();
    t.Seconds(GameMenu::kPanelDelay);
    ASSERT_TRUE(Shown(menu.panelSPIN));

    // The time run next matches the 0.2 s handed to btnClose, so the menu is due back when the
    // checks start.
    menu.btnClose(0.2f);
    t.Seconds(0.2f);
    EXPECT_TRUE(Shown(menu.btnUI));
    EXPECT_TRUE(Shown(menu.panelSPIN)) << "as the menu's close is written; the panel's own button hides it";
    EXPECT_TRUE(t.Events("panel_closed").empty()) << "the shop panel was not open";
}

TEST(MainMenu, ShopPagesShowOneAtATime) {
    MenuTestWorld t;
    GameMenu& menu = t.Menu();
    // The shop fills its pages in; stand-ins do here.
    for (auto* page : {&menu.hatUI, &menu.weaUI, &menu.gloUI}) *page = t.world.CreateObject("Page");
    // The method to press and the pages expected to show after it, held as a member pointer so one
    // loop covers the three tabs.
    struct Case {
        void (GameMenu::*press)();
        bool hat, weapon, glove;
    };
    // The presses follow one another on the same menu, so each has to hide the page shown by the
    // one before: weapon, then glove, then hat.
    for (const Case& c : {Case{&GameMenu::btnWEA, false, true, false}, Case{&GameMenu::btnGLO, false, false, true},
                          Case{&GameMenu::btnHAT, true, false, false}}) {
        (menu.*c.press)();
        EXPECT_EQ(Shown(menu.hatUI), c.hat);
        EXPECT_EQ(Shown(menu.weaUI), c.weapon);
        EXPECT_EQ(Shown(menu.gloUI), c.glove);
    }
}

TEST(MainMenu, ThemeSwatchesKeepTheChoiceWithoutWritingTheRecord) {
    MenuTestWorld t;
    // Counted before the press because setting up the world may write the record too; the press
    // must add nothing to it.
    const std::size_t writes = t.Events("save_written").size();
    t.Press("MenuButtons", "Themes/Theme2");
    EXPECT_EQ(t.Services().Preferences().GetInt(GameManagerTAM::kThemeKey), 2);
    EXPECT_EQ(t.Events("save_written").size(), writes);
    // Checks all four marks, so a swatch that sets its own mark but leaves an old one on fails.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.world.Find("MenuButtons")->FindChild("Themes/Chosen" + std::to_string(i))->ActiveSelf(), i == 2);

    // The scene is built anew here, so the mark can come only from the kept preference, not from
    // the press.
    t.Load("Menu");
    EXPECT_TRUE(t.world.Find("MenuButtons")->FindChild("Themes/Chosen2")->ActiveSelf()) << "the mark follows the kept choice";
}

TEST(MainMenu, StartOpensTheMapLevelPanel) {
    MenuTestWorld t;
    t.Press("MenuButtons", "Buttons/Start");
    // Read with no frame in between: the press itself has to set the type.
    EXPECT_EQ(t.Master().typeShow, 4);
}

TEST(MainMenu, TheMusicPlaysAgainWhenTheMenuOpensAfterAFight) {
    MenuTestWorld t;
    GameManagerAudio& audio = *GameManagerAudio::Instance();
    ASSERT_TRUE(audio.IsPlaying("LightLoop"));
    // Held across the scene loads below, which relies on the audio manager and its sources
    // outliving the menu scene.
    const eng::AudioSource* source = nullptr;
    for (const Sound& sound : audio.sounds)
        if (sound.name == "LightLoop") source = sound.source.get();
    ASSERT_NE(source, nullptr);
    // IsPlaying cannot tell music that carried on from music that was restarted; the play count
    // can. It must stay equal over the first load.
    const int plays = source->PlayCount();

    t.Load("Menu");  // music already playing carries on
    EXPECT_EQ(source->PlayCount(), plays);

    audio.Pause("LightLoop");  // as choosing a map level does
    t.Load("Menu");
    EXPECT_TRUE(audio.IsPlaying("LightLoop"));
}

TEST(MainMenu, TheWebsiteButtonOpensOnlyWebLinks) {
    MenuTestWorld t;
    auto* link = t.world.Find("MenuButtons")->FindChild("Website")->GetComponent<UI_ButtonURL>();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(eng::LinkOpener::IsAllowedUrl(link->URLlink)) << link->URLlink;

    // A refused link is still traced, with allowed and opened both false, so the refusal is read
    // from the line itself and not from a missing one.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help", ""}) {
        link->URLlink = refused;
        t.Press("MenuButtons", "Website");
        const auto lines = t.Events("link_opened");
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(lines.empty());
        // Ties the newest line to this press, so one left by an earlier address cannot satisfy the
        // checks.
        EXPECT_EQ(lines.back()["url"], refused);
        EXPECT_FALSE(lines.back()["allowed"].get<bool>()) << refused;
        EXPECT_FALSE(lines.back()["opened"].get<bool>()) << refused;
    }
}

TEST(MainMenu, TheNoticeShowsItsTextInItsSize) {
    MenuTestWorld t;
    eng::Object* notice = t.world.Find("MenuButtons")->FindChild("Notice");
    const auto* fixed = notice->GetComponent<UINotice>();
    // Without this, an empty notice would match an empty text and pass. The checks below compare
    // with the component's own fields, so new wording does not break them.
    EXPECT_FALSE(fixed->contents.empty());
    EXPECT_EQ(notice->GetComponent<eng::Text>()->text, fixed->contents);
    EXPECT_EQ(notice->GetComponent<eng::RectTransform>()->sizeDelta, fixed->size);
}

TEST(MainMenu, CountersShowTheRecordsGoldAndViewCoins) {
    MenuTestWorld t;
    GameManagerData& data = *GameManagerData::Instance();
    data.playInfo.MyData.gold = 4321;
    data.playInfo.MyData.view = 7;
    // Written before the load, so the counters of the new scene have the changed record to show
    // whether it is read from memory or from the file.
    data.WriteData();
    t.Load("Menu");
    // Instance() is asked again after the load so that the labels read belong to the new scene.
    // View coins show against their limit: 7 gives "7/10".
    EXPECT_EQ(GameManagerTAM::Instance()->goldText->text, "4321");
    EXPECT_EQ(GameManagerTAM::Instance()->viewText->text, "7/10");
}

}  // namespace

namespace {

using Direction = eng::FocusNavigator::Direction;

TEST(MenuFocus, KeysOpenAPanelAndBackReturnsToTheButtonThatOpenedIt) {
    MenuTestWorld t;
    eng::FocusNavigator& focus = t.ui->Focus();
    t.Frames(1);
    eng::Object* buttons = t.world.Find("MenuButtons");
    // Gives the Button component, because the navigator reports the focused component and not its
    // object.
    auto button = [&](const char* path) { return buttons->FindChild(path)->GetComponent<eng::Button>(); };
    EXPECT_EQ(focus.Focused(), button("Buttons/Start"));

    // Two steps down from Start reach Spin, which also pins the order of the menu's buttons for
    // the keys.
    focus.Navigate(Direction::Down);
    focus.Navigate(Direction::Down);
    ASSERT_EQ(focus.Focused(), button("Buttons/Spin"));
    // Confirm goes through the same delayed opening as a press, and the extra frame after the
    // delay gives the panel's scope time to become the top one.
    focus.Confirm();
    t.Seconds(GameMenu::kPanelDelay);
    t.Frames(1);
    eng::Object* panel = t.world.Find("MenuCanvas")->FindChild("SpinPanel");
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(focus.TopScope(), panel->GetComponent<eng::FocusScope>());

    focus.Back();
    t.Frames(2);
    EXPECT_FALSE(panel->ActiveSelf());
    // Spin and not Start: the menu has to remember where the focus was, not begin again at its
    // first button.
    EXPECT_EQ(focus.Focused(), button("Buttons/Spin"));
}

// Keys and pad land on the panel's first control, not on its close button: a press of
// confirm right after opening plays, it does not close the panel again.
TEST(MenuFocus, EachPanelStartsOnItsFirstControl) {
    struct Case {
        void (GameMenu::*open)();
        const char* widget;  // below the menu canvas; "" for the top achievement row's claim
    };
    const Case cases[] = {{&GameMenu::btnShop, "ShopPanel/Content/Tab0"},
                          {&GameMenu::btnSpin, "SpinPanel/Content/FreeSpin"},
                          {&GameMenu::btnSetting, "SettingsPanel/Content/General/Music/Slider"},
                          {&GameMenu::btnAchivement, ""}};
    // A new world for each case keeps an earlier panel or its remembered focus from deciding where
    // the next one starts.
    for (const Case& c : cases) {
        MenuTestWorld t;
        // Set before the panel opens, so that the top row has a claim to focus when the list is
        // shown.
        GameManagerData::Instance()->GetAchivement().enemy1 = 60;  // a claimable kill achievement
        eng::Object& canvas = *t.world.Find("MenuCanvas");
        (t.Menu().*c.open)();
        t.Seconds(GameMenu::kPanelDelay);
        t.Frames(1);
        // An empty path selects the claim button of the first row, reached by position because the
        // rows are not named here.
        eng::Object* widget = *c.widget ? canvas.FindChild(c.widget)
                                        : canvas.FindChild("AchievementPanel/Content/List/Rows")->Child(0)->FindChild("Claim");
        ASSERT_NE(widget, nullptr) << c.widget;
        const eng::Component* focused = t.ui->Focus().Focused();
        // A null focus ends the test here, since the check below dereferences it.
        ASSERT_NE(focused, nullptr) << c.widget;
        EXPECT_EQ(&focused->GetObject(), widget) << c.widget << ": the focus is on " << focused->GetObject().Name();
    }
}

TEST(MenuFocus, TheSpinPanelStartsOnThePaidSpinWhileTheFreeOneWaits) {
    MenuTestWorld t;
    GameManagerData& data = *GameManagerData::Instance();
    data.SetGold(500, true);
    // The current time in ticks marks the free spin as just taken, so its wait is still running
    // when the panel opens.
    data.SetTimeChest(std::to_string(t.Services().Clock().NowTicks()), 1);
    data.WriteData();
    t.Load("Menu");  // the free spin was taken in an earlier visit
    t.Menu().btnSpin();
    t.Seconds(GameMenu::kPanelDelay);
    t.Frames(3);  // the chest greys the free spin when its panel first runs
    const eng::Component* focused = t.ui->Focus().Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->GetObject().Name(), "PaidSpin");
}

TEST(MenuFocus, ADialogOverTheMenuKeepsTheFocus) {
    MenuTestWorld t;
    eng::FocusNavigator& focus = t.ui->Focus();
    t.Frames(1);
    t.Master().DialogShow("Hello");
    t.Frames(30);
    // The frames above let the dialog come up. The navigator must have a scope before its modal
    // flag is read.
    ASSERT_NE(focus.TopScope(), nullptr);
    EXPECT_TRUE(focus.TopScope()->modal);
    // Called directly, since the dialog holds the focus and the keys could not reach the shop
    // button.
    t.Menu().btnShop();
    t.Seconds(GameMenu::kPanelDelay);
    t.Frames(1);
    EXPECT_TRUE(focus.TopScope()->modal) << "a panel opening under the dialog does not take the focus";
}

TEST(MenuFocus, TheCharacterSelectStartsOnTheSwordsmanAndBackGoesHome) {
    // Starts in the select scene without passing through the menu, so back must load Menu by
    // itself and not return to a scene behind it.
    MenuTestWorld t("MenuSelect");
    eng::FocusNavigator& focus = t.ui->Focus();
    t.Frames(1);
    EXPECT_EQ(focus.Focused(), t.world.Find("SelectCanvas")->FindChild("Swordsman")->GetComponent<eng::Button>());
    focus.Back();
    t.Frames(2);
    EXPECT_EQ(t.world.ActiveSceneName(), "Menu");
}

}  // namespace

namespace {

TEST(MenuGifts, TheColourGiftKeepsThePreviewedColour) {
    MenuTestWorld t;
    GameManagerTAM& tam = *GameManagerTAM::Instance();
    tam.ChangeColor(4);
    // Counted after the preview, so the one write expected below belongs to the gift alone.
    const std::size_t writes = t.Events("save_written").size();
    // Type 3 is the colour gift: it stores the previewed index 4 in equip slot 8 and writes the
    // record once.
    t.Master().BottomShow(3);
    EXPECT_EQ(GameManagerData::Instance()->GetEquip(8), 4);
    EXPECT_EQ(t.Events("save_written").size(), writes + 1);

    t.Load("Menu");
    EXPECT_EQ(GameManagerTAM::Instance()->colorIndex, 4) << "the next start shows the kept colour";
}

TEST(MenuGifts, TheViewCoinGiftRefreshesTheLabel) {
    MenuTestWorld t;
    GameManagerData& data = *GameManagerData::Instance();
    // The reference stays good because this test never loads another scene.
    eng::Text& label = *GameManagerTAM::Instance()->viewText;
    data.playInfo.MyData.view = 3;
    // Type 4 adds one view coin: 3 becomes 4, and the label must follow without a reload.
    t.Master().BottomShow(4);
    EXPECT_EQ(label.text, "4/10");

    // Puts the first gift's dialog away and gives it time to go before the second gift brings up
    // its own.
    t.Master().DialogShowOff();
    t.Frames(30);
    // At the limit of 10 the gift adds nothing: the label stays "10/10" and the newest dialog says
    // so.
    data.playInfo.MyData.view = 10;
    t.Master().BottomShow(4);
    EXPECT_EQ(label.text, "10/10");
    EXPECT_EQ(t.Events("dialog_shown").back()["text"], "Your view coin is maximun");
}

}  // namespace
