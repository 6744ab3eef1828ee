/*
 * Lays the settings panel out at each screen shape and language of the layout tests and checks
 * that its parts fit. One world serves the whole sweep: the panel is opened once, then
 * ForEachShapeAndLanguage resizes the display, relabels the scene and updates the layout before
 * each call of the checks. These go from the large blocks down to single rows, and the lines of
 * the bindings list are measured one by one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameManagerLanguage.h"
#include "data/LabelTexts.h"
#include "engine/ui/Text.h"
#include "screens/PanelSetting.h"
#include "tests/game/screens/LayoutCheck.h"
#include "tests/game/screens/MenuTestWorld.h"

namespace {

using screens_test::CheckLayoutGroup;
using screens_test::Under;

// The settings panel from 4:3 to 21:9 in each language: its two columns, every row's label
// beside its control, and the longest message a rebinding shows.
TEST(SettingsLayout, EveryRowHoldsOnEveryScreenShapeInEachLanguage) {
    screens_test::MenuTestWorld t;
    eng::Object& canvas = *t.world.Find("MenuCanvas");
    // Switched on directly, without the menu's button and its delay; the two frames let the panel
    // start before its fields are used.
    canvas.FindChild("SettingsPanel")->SetActive(true);
    t.Frames(2);
    auto* panel = t.world.FindComponent<PanelSetting>();
    ASSERT_NE(panel, nullptr);
    const std::string content = "SettingsPanel/Content";
    const std::string general = content + "/General";
    const std::string controls = content + "/Controls";
    t.ForEachShapeAndLanguage([&](const std::string& where) {
        // The longest message: a swap on a long line.
        const std::string line = GameManagerLanguage::Shown("@ACT_MENU_RIGHT");
        // Filled in again on each pass, because both the sentence and the name of the line change
        // with the language.
        panel->messageText->text = FillLabel(GameManagerLanguage::Localised("BIND_SWAPPED"), {"Pad Start", line, "Pad Select"});
        // The gold and view coin counters belong to the menu, but are checked together with the
        // panel's title, close button and columns.
        CheckLayoutGroup(canvas, t.display, {"Gold", "ViewCoins", "SettingsPanel/Title", "SettingsPanel/Close", general, controls},
                         where);
        CheckLayoutGroup(canvas, t.display,
                         Under(general, {"Music", "Effects", "Language", "Languages", "Fullscreen", "Screen shake", "Pad rumble"}),
                         where + " rows");
        for (const char* row : {"Music", "Effects"})
            CheckLayoutGroup(canvas, t.display, Under(general + "/" + row, {"Label", "Slider"}), where);
        for (const char* row : {"Fullscreen", "Screen shake", "Pad rumble"})
            CheckLayoutGroup(canvas, t.display, Under(general + "/" + row, {"Label", "Toggle"}), where);
        CheckLayoutGroup(canvas, t.display, Under(general + "/Languages", {"EN", "RU", "VN"}), where);
        CheckLayoutGroup(canvas, t.display, Under(controls, {"Header", "List", "Bottom"}), where + " controls");
        // Every line of the list, scrolled or not, keeps its label and its two buttons apart.
        eng::Object* lines = canvas.FindChild(controls + "/List/Content");
        // Inside the lambda this leaves the current shape and language only; the sweep goes on
        // with the next.
        ASSERT_NE(lines, nullptr);
        for (eng::Object* line : lines->Children()) {
            const eng::UiRect a = line->FindChild("Label")->GetComponent<eng::RectTransform>()->ScreenRect();
            // A text may want at most half a unit more than its box is wide, which leaves room for
            // rounding: 200.4 fits a width of 200, 201 does not.
            for (eng::Text* text : line->GetComponentsInChildren<eng::Text>(true))
                EXPECT_LE(text->PreferredSize().x, text->GetObject().GetComponent<eng::RectTransform>()->Size().x + 0.5f)
                    << where << ": \"" << text->text << "\"";
            for (const char* button : {"Key", "Pad"}) {
                const eng::UiRect b = line->FindChild(button)->GetComponent<eng::RectTransform>()->ScreenRect();
                const eng::UiRect both = a.Intersect(b);
                // Two boxes overlap only when their intersection has both width and height. A
                // label ending at 200 beside a button starting at 200 shares no width and passes;
                // a button starting at 190 on the same line shares 10 and fails.
                EXPECT_TRUE(both.size.x <= 0.0f || both.size.y <= 0.0f) << where << ": " << line->Name() << " " << button;
            }
        }
        CheckLayoutGroup(canvas, t.display, Under(controls + "/Bottom", {"Reset", "Label"}), where + " bottom");
    });
}

}  // namespace
