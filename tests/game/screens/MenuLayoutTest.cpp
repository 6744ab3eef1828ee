#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameManagerLanguage.h"
#include "data/UIText.h"
#include "tests/game/screens/LayoutCheck.h"
#include "tests/game/screens/MenuTestWorld.h"

namespace {

using screens_test::CheckLayoutGroup;
using screens_test::MenuTestWorld;

std::string Where(const screens_test::ScreenShape& size, const std::string& what) {
    return std::to_string(size.width) + "x" + std::to_string(size.height) + " " + what;
}

// The menu's widgets, with the largest counters a long game shows, and each panel's frame
// under the counters, from 4:3 to 21:9.
TEST(MenuLayout, TheMenuAndItsPanelFramesHoldOnEveryScreenShape) {
    MenuTestWorld t;
    eng::Object& canvas = *t.world.Find("MenuCanvas");
    canvas.FindChild("Gold/Value")->GetComponent<eng::Text>()->text = "9999999";
    canvas.FindChild("ViewCoins/Value")->GetComponent<eng::Text>()->text = "10/10";
    const std::vector<std::string> menu = {
        "Title", "Gold", "ViewCoins", "Stand", "MenuButtons/Buttons/Start", "MenuButtons/Buttons/Shop",
        "MenuButtons/Buttons/Spin", "MenuButtons/Buttons/Achievements", "MenuButtons/Buttons/Settings",
        "MenuButtons/Fighter", "MenuButtons/Themes", "MenuButtons/Notice", "MenuButtons/Website"};
    for (const screens_test::ScreenShape size : screens_test::kScreenShapes) {
        t.display.pixelWidth = size.width;
        t.display.pixelHeight = size.height;
        t.ui->UpdateLayout();
        CheckLayoutGroup(canvas, t.display, menu, Where(size, "menu"));
        for (const char* panel : {"ShopPanel", "SpinPanel", "AchievementPanel", "SettingsPanel"}) {
            CheckLayoutGroup(canvas, t.display, {"Gold", "ViewCoins", panel}, Where(size, panel));
            const std::string at = std::string(panel) + "/";
            CheckLayoutGroup(canvas, t.display, {at + "Title", at + "Close", at + "Content"}, Where(size, panel));
        }
        // The shop leaves the preview fighter in sight.
        CheckLayoutGroup(canvas, t.display, {"Stand", "ShopPanel"}, Where(size, "shop and fighter"));
    }
}

TEST(MenuLayout, TheCharacterSelectHoldsOnEveryScreenShapeInEachLanguage) {
    MenuTestWorld t("MenuSelect");
    eng::Object& canvas = *t.world.Find("SelectCanvas");
    for (const screens_test::ScreenShape size : screens_test::kScreenShapes) {
        t.display.pixelWidth = size.width;
        t.display.pixelHeight = size.height;
        for (const char* language : {"EN", "RU", "VN"}) {
            t.Services().Preferences().SetString("Language", language);
            GameManagerLanguage::Instance()->LanguageLoad();
            canvas.FindChild("Back/Label")->GetComponent<eng::Text>()->text =
                *GameManagerLanguage::Instance()->TextOf(static_cast<int>(UIText::TypeText::TEXT_MENU));
            t.ui->UpdateLayout();
            const std::string where = Where(size, language);
            CheckLayoutGroup(canvas, t.display, {"Title", "Back", "SwordsmanChosen", "SpearmanChosen"}, where);
            for (const char* card : {"Swordsman", "Spearman"})
                CheckLayoutGroup(canvas, t.display, {std::string(card) + "/Stand", std::string(card) + "/Name"}, where);
            CheckLayoutGroup(canvas, t.display, {"Spearman/Lock/Mark", "Spearman/Lock/Text"}, where);
        }
    }
}

}  // namespace
