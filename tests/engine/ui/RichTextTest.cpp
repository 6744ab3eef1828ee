/*
 * Feeds marked-up strings to ParseRichText and compares the whole list of runs, so text, bold
 * flag, colour and the places where runs split must all match. Markup that is not understood has
 * to come back as plain text rather than vanish.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using eng::Color;
using eng::TextRun;

// A run is written as text, bold, colour; an empty colour means that no tag set one.
struct RichCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

TEST(UiRichText, TagsBecomeStyledRuns) {
    // The same values as the hex digits in the cases: C1 is 193 and EE is 238, and in the yellow
    // below ED is 237 and EF is 239.
    const Color cyan{0.0f, 193.0f / 255.0f, 238.0f / 255.0f, 1.0f};
    const Color yellow{237.0f / 255.0f, 239.0f / 255.0f, 0.0f, 1.0f};
    const Color red{1, 0, 0, 1};
    const RichCase cases[] = {
        {"plain", "Wave 1", {{"Wave 1", false, {}}}},
        {"nested bold colour", "You got a <b><color=#00C1EE>Hat</color></b> from lucky spin.",
         {{"You got a ", false, {}}, {"Hat", true, cyan}, {" from lucky spin.", false, {}}}},
        {"colour around bold", "<color=#EDEF00>50 <b>gold</b></color>!",
         {{"50 ", false, yellow}, {"gold", true, yellow}, {"!", false, {}}}},
        {"inner colour wins, outer comes back", "<color=red>a<color=#00C1EE>b</color>c</color>",
         {{"a", false, red}, {"b", false, cyan}, {"c", false, red}}},
        {"quoted colour value", "<color=\"#ff0000\">x</color>", {{"x", false, red}}},
        {"unknown tags stay as text", "<i>x</i> <size=3>", {{"<i>x</i> <size=3>", false, {}}}},
        {"bad colour stays as text", "<color=#zz>x</color>", {{"<color=#zz>x</color>", false, {}}}},
        {"stray closing tag stays", "a</b>c", {{"a</b>c", false, {}}}},
        {"unclosed tag lasts to the end", "a<b>bc", {{"a", false, {}}, {"bc", true, {}}}},
        {"lone angle brackets", "1 < 2 <b>3</b> > 0", {{"1 < 2 ", false, {}}, {"3", true, {}}, {" > 0", false, {}}}},
        {"unterminated tag", "a <b", {{"a <b", false, {}}}},
        {"empty runs dropped", "<b></b><color=red></color>", {}},
        {"UTF-8 untouched", "<b>готовы</b> Bắt đầu", {{"готовы", true, {}}, {" Bắt đầu", false, {}}}},
    };
    // Each case is parsed on its own, and its name identifies it when the lists differ.
    for (const RichCase& c : cases) EXPECT_EQ(eng::ParseRichText(c.text), c.runs) << c.name;
}

}  // namespace
