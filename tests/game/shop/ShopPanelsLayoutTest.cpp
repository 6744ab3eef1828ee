/*
 * Fills the menu and its panels with long texts and checks their layout at each screen shape and
 * language. Record and counters are set first, then the panels are switched on directly, without
 * their menu buttons, and a few frames let them fill. After that a single callback repeats the
 * checks for each combination, on the same objects.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameManagerData.h"
#include "shop/Chest.h"
#include "shop/Training.h"
#include "tests/game/screens/LayoutCheck.h"
#include "tests/game/screens/MenuTestWorld.h"

namespace {

using screens_test::CheckLayoutGroup;
using screens_test::Under;

// Builds the label that names the screen shape and the group in a failure message.
std::string Where(const std::string& size, const std::string& what) { return size + " " + what; }

// The training card among the menu's widgets, the shop, lucky-spin and achievement panels and
// their cards, with the longest texts a long game shows, from 4:3 to 21:9, in each language.
TEST(ShopPanelsLayout, TheTrainingCardAndThePanelsHoldOnEveryScreenShape) {
    screens_test::MenuTestWorld t;
    GameManagerData& data = *GameManagerData::Instance();
    // Level 98 is the last one that still has a next level, so the card shows two two-digit levels
    // together with stats and a price.
    data.playInfo.MyData.level = 98;
    data.playInfo.MyData.gold = 9999999;
    // The level was written straight into the record, so the card is told to read it again.
    t.world.FindComponent<Training>()->Refresh();
    // Every achievement at a counter past its target, so each row shows its largest numbers.
    MyAchievement& counters = data.GetAchivement();
    for (int* counter : {&counters.gold, &counters.hp, &counters.mp, &counters.inc, &counters.enemy1, &counters.enemy2,
                         &counters.enemy3, &counters.boss1, &counters.boss2, &counters.boss3, &counters.boss4, &counters.dead})
        *counter = 99999;
    eng::Object& canvas = *t.world.Find("MenuCanvas");
    for (const char* panel : {"ShopPanel", "SpinPanel", "AchievementPanel"}) canvas.FindChild(panel)->SetActive(true);
    t.Frames(2);
    // The confirmation is opened without choosing an item, so its price is put in by hand as a
    // four-digit number.
    canvas.FindChild("ShopPanel/Content/Confirm")->SetActive(true);
    canvas.FindChild("ShopPanel/Content/Confirm/Card/gold/Label")->GetComponent<eng::Text>()->text = "4500";
    eng::Text& prize = *canvas.FindChild("SpinPanel/Content/Result/Message")->GetComponent<eng::Text>();
    eng::Object* rows = canvas.FindChild("AchievementPanel/Content/List/Rows");
    // Stops here if the list is not found, since the next line and the callback use the pointer.
    // The row count must then match the achievement table, or some texts would go unmeasured.
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->Children().size(), data.gameData.AchiementDatas.size());

    const std::vector<std::string> menu = {"Title", "Gold", "ViewCoins", "Stand", "MenuButtons/Training", "MenuButtons/Buttons",
                                           "MenuButtons/Fighter", "MenuButtons/Themes", "MenuButtons/Notice",
                                           "MenuButtons/Website"};
    const std::string shop = "ShopPanel/Content";
    const std::string spin = "SpinPanel/Content";
    t.ForEachShapeAndLanguage([&](const std::string& size) {
        // No spin is run, so the result text is set here. It is made again on each pass, so that a
        // message built for one language is not measured under the next.
        prize.text = Chest::PrizeMessage(199, "");
        CheckLayoutGroup(canvas, t.display, menu, Where(size, "menu with training"));
        CheckLayoutGroup(canvas, t.display, Under(shop, {"Tab0", "Tab1", "Tab2", "HatPage", "ColourTitle", "Colours", "FreeView", "Buy"}),
                         Where(size, "shop"));
        // The card lies over the shop, so its parts form a group of their own and are not listed
        // with the widgets beneath them.
        CheckLayoutGroup(canvas, t.display, Under(shop + "/Confirm/Card", {"Title", "Picture", "gold", "view", "Close"}),
                         Where(size, "confirmation"));
        CheckLayoutGroup(canvas, t.display, Under(spin, {"Window", "FreeSpin", "PaidSpin"}), Where(size, "spin"));
        CheckLayoutGroup(canvas, t.display, Under(spin + "/Result", {"Picture", "Message", "OK"}), Where(size, "spin result"));
        CheckLayoutGroup(canvas, t.display, {"AchievementPanel/Title", "AchievementPanel/Close", "AchievementPanel/Content/Completion"},
                         Where(size, "achievements"));
        // Rows past the list's end are scrolled out of view; their texts must still fit.
        for (std::size_t i = 0; i < rows->Children().size(); ++i) {
            eng::Object& row = *rows->Child(i);
            const std::vector<std::string> parts = {"Icon", "Title", "Description", "Percent", "Coin", "Gold", "Claim"};
            // The arrangement is checked on the first row alone; the text widths below are checked
            // on each row, because numbers and descriptions differ.
            if (i == 0) CheckLayoutGroup(row, t.display, parts, Where(size, "achievement row"));
            for (eng::Text* text : row.GetComponentsInChildren<eng::Text>(true))
                EXPECT_LE(text->PreferredSize().x, text->GetObject().GetComponent<eng::RectTransform>()->Size().x + 0.5f)
                    << Where(size, "row " + std::to_string(i)) << ": \"" << text->text << "\"";
        }
    });
}

}  // namespace
