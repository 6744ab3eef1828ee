/*
 * Checks the menu, the character select and the how-to-play panel on each screen shape and in each
 * language that MenuTestWorld steps through. Widgets that show together go to CheckLayoutGroup as
 * one group, while a frame and its own parts go in separate groups because the parts lie on the
 * frame. The how-to-play panel rests off screen, where that check would fail, so its texts are
 * measured against their boxes directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/screens/LayoutCheck.h"
#include "tests/game/screens/MenuTestWorld.h"

namespace {

using screens_test::CheckLayoutGroup;
using screens_test::MenuTestWorld;

// The menu's widgets, with the largest counters a long game shows, and each panel's frame
// under the counters, from 4:3 to 21:9, in each language.
TEST(MenuLayout, TheMenuAndItsPanelFramesHoldOnEveryScreenShape) {
    MenuTestWorld t;
    eng::Object& canvas = *t.world.Find("MenuCanvas");
    // The counters are set once, before the rounds, and have to keep fitting while the shape and
    // the language change around them.
    canvas.FindChild("Gold/Value")->GetComponent<eng::Text>()->text = "9999999";
    canvas.FindChild("ViewCoins/Value")->GetComponent<eng::Text>()->text = "10/10";
    const std::vector<std::string> menu = {
        "Title", "Gold", "ViewCoins", "Stand", "MenuButtons/Buttons/Start", "MenuButtons/Buttons/Shop",
        "MenuButtons/Buttons/Spin", "MenuButtons/Buttons/Achievements", "MenuButtons/Buttons/Settings",
        "MenuButtons/Fighter", "MenuButtons/Themes", "MenuButtons/Notice", "MenuButtons/Website"};
    t.ForEachShapeAndLanguage([&](const std::string& where) {
        CheckLayoutGroup(canvas, t.display, menu, where + " menu");
        for (const char* panel : {"ShopPanel", "SpinPanel", "AchievementPanel", "SettingsPanel"}) {
            // Each panel is grouped with the two counters, so a panel that grew over them would
            // fail. Panels shown in earlier turns do not matter, since a group is compared only
            // within itself.
            CheckLayoutGroup(canvas, t.display, {"Gold", "ViewCoins", panel}, where + " " + panel);
            const std::string at = std::string(panel) + "/";
            CheckLayoutGroup(canvas, t.display, {at + "Title", at + "Close", at + "Content"}, where + " " + panel);
        }
        // The shop leaves the preview fighter in sight.
        CheckLayoutGroup(canvas, t.display, {"Stand", "ShopPanel"}, where + " shop and fighter");
    });
}

TEST(MenuLayout, TheCharacterSelectHoldsOnEveryScreenShapeInEachLanguage) {
    MenuTestWorld t("MenuSelect");
    eng::Object& canvas = *t.world.Find("SelectCanvas");
    t.ForEachShapeAndLanguage([&](const std::string& where) {
        CheckLayoutGroup(canvas, t.display, {"Title", "Back", "SwordsmanChosen", "SpearmanChosen"}, where);
        // Each card's parts form their own group, with the figure's stand and the name under it
        // kept apart.
        for (const char* card : {"Swordsman", "Spearman"})
            CheckLayoutGroup(canvas, t.display, {std::string(card) + "/Stand", std::string(card) + "/Name"}, where);
        CheckLayoutGroup(canvas, t.display, {"Spearman/Lock/Mark", "Spearman/Lock/Text"}, where);
    });
}

// The how-to-play panel waits off screen until it slides in; its texts must fit its boxes in
// every language all the same, also with the longest key names the player may bind.
TEST(MenuLayout, TheHowToPlayTextsFitTheirBoxesInEachLanguage) {
    MenuTestWorld t;
    eng::Object* panel = t.world.Find("MasterCanvas")->FindChild("GameMasterUI/LeftPanel");
    ASSERT_NE(panel, nullptr);
    // Allows the same half unit of rounding as CheckLayoutGroup, but leaves out its screen and
    // overlap checks.
    const auto check = [&](const std::string& where) {
        for (const char* part : {"Title", "Body"}) {
            eng::Text* text = panel->FindChild(part)->GetComponent<eng::Text>();
            const glm::vec2 box = text->GetObject().GetComponent<eng::RectTransform>()->Size();
            EXPECT_LE(text->PreferredSize().x, box.x + 0.5f) << where << " " << part;
            EXPECT_LE(text->PreferredSize().y, box.y + 0.5f) << where << " " << part;
        }
    };
    t.ForEachShapeAndLanguage(check);
    // A copy of the current bindings is changed and then handed back whole, so actions not named
    // here keep their keys.
    eng::ActionBindings longest = t.input->Bindings();
    std::string error;
    for (const char* action : {"attack", "jump", "slide", "skill", "pause"}) longest.Set(action, {"key Right Shift"}, error);
    longest.Set("move", {"-key Keypad Enter", "+key Right Shift", "stick leftx"}, error);
    t.input->SetBindings(longest);
    // The panel's text gets a frame to take up the new key names before it is read.
    t.Frames(1);
    // Proves that the long names reached the text; without it the last round could pass while
    // measuring the short ones.
    ASSERT_NE(panel->FindChild("Body")->GetComponent<eng::Text>()->text.find("Right Shift"), std::string::npos);
    t.ForEachShapeAndLanguage([&](const std::string& where) { check(where + " long names"); });
}

}  // namespace
