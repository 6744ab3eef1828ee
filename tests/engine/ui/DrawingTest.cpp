/*
 * Draws small interface trees into a 1280x720 target and checks fills, masks, fading, text and
 * sprites by counting lit pixels in known rectangles. Each test builds its elements under one
 * canvas, changes a property, draws, then compares the count with an area worked out by hand.
 * Rectangles are placed from the centre of the target at (640, 360), and counted regions leave out
 * their right and bottom edges. Counts and pixels show the last draw, so a property change needs
 * another draw before it is measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ArtCache.h"
#include "engine/ui/ArtSprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

// A 200x100 white image in the middle of a 1280x720 target covers [540, 740) x [310, 410).
class UiDrawing : public ::testing::Test {
protected:
    eng::Image* Bar() { return fixture.MakeImage(canvas, "bar", {0, 0}, {200, 100}, {1, 0, 0, 1}); }
    // Draws before counting, so callers can change a property and call this directly. The whole
    // region is 200 * 100 = 20000 pixels.
    int LitInBar() {
        fixture.Draw();
        return fixture.CountLit(540, 310, 740, 410);
    }

    // Must stay above the canvas, whose initialiser calls into it: members are built in the order
    // they are declared.
    uitest::UiFixture fixture;
    eng::Object* canvas = fixture.MakeCanvas();
};

TEST_F(UiDrawing, HorizontalFillCoversItsFractionFromItsOrigin) {
    eng::Image* bar = Bar();
    bar->type = eng::Image::Type::Filled;
    for (float amount : {0.0f, 0.25f, 0.6f, 1.0f}) {
        bar->fillAmount = amount;
        // The tolerance of 100 is one column of the bar, so the cut may land a pixel to either
        // side.
        EXPECT_NEAR(LitInBar(), amount * 20000, 100) << "fill " << amount;
    }
    // Zero health out of zero gives NaN, which fails every ordered comparison and so can slip past
    // a plain clamp. It must count as empty.
    bar->fillAmount = std::nanf("");  // a bar with a maximum of 0
    EXPECT_EQ(LitInBar(), 0);
    bar->fillAmount = 0.25f;
    bar->fillOrigin = 0;
    fixture.Draw();
    // A quarter of 200 columns is 50, from 540 to 590, and 50 * 100 = 5000.
    EXPECT_EQ(fixture.CountLit(540, 310, 590, 410), 5000) << "from the left";
    bar->fillOrigin = 1;
    fixture.Draw();
    EXPECT_EQ(fixture.CountLit(690, 310, 740, 410), 5000) << "from the right";

    bar->cornerRadius = 20;  // a rounded bar is cut, not squeezed: its left end stays round
    bar->fillOrigin = 0;
    fixture.Draw();
    EXPECT_LT(fixture.Pixel(540, 310).r, 60) << "the rounded corner";
    // The cut is at x = 590. Had the bar been squeezed to 50 pixels and then rounded, its right
    // corner would begin at 570 and leave this pixel dark.
    EXPECT_GT(fixture.Pixel(588, 310).r, 200) << "the cut edge is square";
}

TEST_F(UiDrawing, RadialFillSweepsItsShareOfTheRect) {
    eng::Image* dial = fixture.MakeImage(canvas, "cooldown", {0, 0}, {100, 100}, {1, 0, 0, 1});  // [590, 690) x [310, 410)
    dial->type = eng::Image::Type::Filled;
    dial->fillMethod = eng::Image::FillMethod::Radial360;
    dial->fillOrigin = 2;  // top, clockwise: a quarter is the top-right square
    dial->fillAmount = 0.25f;
    fixture.Draw();
    // The dial's centre is (640, 360), so a quarter is a 50x50 square of 2500 pixels.
    EXPECT_NEAR(fixture.CountLit(590, 310, 690, 410), 2500, 120);
    EXPECT_NEAR(fixture.CountLit(640, 310, 690, 360), 2500, 120) << "all in the top-right quarter";
    for (float amount : {0.125f, 0.5f, 0.8f}) {
        dial->fillAmount = amount;
        fixture.Draw();
        // The sweep goes by angle, so the area matches the fraction exactly only at multiples of
        // an eighth. At 0.8 the edge is 18 degrees past the left side: 7500 + 1250 * tan(18) is
        // about 7906 rather than 8000, within the tolerance.
        EXPECT_NEAR(fixture.CountLit(590, 310, 690, 410), amount * 10000, 150) << "fill " << amount;
    }
    dial->fillClockwise = false;
    dial->fillAmount = 0.25f;
    fixture.Draw();
    EXPECT_NEAR(fixture.CountLit(590, 310, 640, 360), 2500, 120) << "anticlockwise: the top-left quarter";
}

TEST_F(UiDrawing, GroupsFadeAndMasksClip) {
    eng::Image* bar = Bar();
    auto* group = canvas->AddComponent<eng::CanvasGroup>();
    group->alpha = 0.5f;
    fixture.Draw();
    // Full red at half alpha: 255 * 0.5 is about 128.
    EXPECT_NEAR(fixture.Pixel(640, 360).r, 128, 2);
    // Back to full strength, so that the counts below depend on the mask alone.
    group->alpha = 1.0f;

    eng::Object* window = fixture.MakeRect(canvas, "window", {-50, 0}, {100, 100});  // [540, 640)
    window->AddComponent<eng::RectMask>();
    bar->GetObject().SetParent(window);
    // The position is now relative to the window, whose centre is 50 left of the canvas's, so +50
    // cancels it. The bar covers [540, 740) again and the mask leaves 100 of its 200 columns.
    bar->GetRectTransform()->anchoredPosition = {50, 0};  // back at the centre
    EXPECT_EQ(LitInBar(), 100 * 100) << "only the part inside the window";
    // x = 700 is on the bar but outside the window, while x = 600 below is inside both.
    EXPECT_EQ(fixture.ui->Raycast({700, 360}), nullptr) << "presses outside the mask miss too";
    EXPECT_EQ(fixture.ui->Raycast({600, 360}), &bar->GetObject());

    auto* inner = window->AddComponent<eng::Canvas>();  // a bar's own canvas, shown on hits
    EXPECT_EQ(LitInBar(), 100 * 100) << "a canvas below another changes nothing";
    inner->SetEnabled(false);
    EXPECT_EQ(LitInBar(), 0) << "switched off, it hides its part of the tree";
}

TEST_F(UiDrawing, TextInEachLanguageRendersInItsColour) {
    // Latin, Cyrillic and Vietnamese with its stacked marks, so the default font must have glyphs
    // for all three.
    for (const char* words : {"Ready", "готовы", "Bắt đầu"}) {
        eng::Object* label = fixture.MakeRect(canvas, "label", {0, 0}, {400, 80});
        auto* text = label->AddComponent<eng::Text>();
        text->text = words;
        text->fontSize = 40;
        text->color = {1, 0, 0, 1};
        fixture.Draw();
        const int lit = fixture.CountLit(440, 320, 840, 400);
        EXPECT_GT(lit, 300) << words;
        EXPECT_LT(fixture.Pixel(440, 399).g, 10) << "drawn in red";
        // The old label must be gone before the next round, or its pixels would count towards the
        // next words.
        fixture.world.Destroy(label);
        fixture.world.Frame(1.0f / 60.0f);
    }
}

// The label keeps its picture's key between frames; any change of text or style draws anew.
TEST_F(UiDrawing, TextDrawnAgainShowsItsLatestTextAndColour) {
    auto* text = fixture.MakeRect(canvas, "label", {0, 0}, {400, 80})->AddComponent<eng::Text>();
    text->text = "1";
    text->fontSize = 40;
    text->color = {1, 0, 0, 1};
    fixture.Draw();
    const int one = fixture.CountLit(440, 320, 840, 400);
    // Nothing has changed, so this draw must give exactly the same pixels as the first.
    fixture.Draw();
    EXPECT_EQ(fixture.CountLit(440, 320, 840, 400), one) << "the same frame again";
    text->text = "1111";
    fixture.Draw();
    // Four digits should cover about four times the area of one. Asking for twice leaves room for
    // edges but still fails if the old picture is shown.
    EXPECT_GT(fixture.CountLit(440, 320, 840, 400), 2 * one) << "the new text";
    text->color = {0, 1, 0, 1};
    fixture.Draw();
    // The count looks for red, so green text gives 0.
    EXPECT_EQ(fixture.CountLit(440, 320, 840, 400), 0) << "the new colour: no red left";
}

TEST_F(UiDrawing, TextWrapsAtTheRectWidthAndTruncatesOnRequest) {
    eng::Object* label = fixture.MakeRect(canvas, "label", {0, 0}, {200, 40});
    auto* text = label->AddComponent<eng::Text>();
    text->text = "one two three four five six seven eight nine ten";
    text->fontSize = 20;
    const glm::vec2 wrapped = text->PreferredSize();
    EXPECT_LE(wrapped.x, 200.0f);
    EXPECT_GT(wrapped.y, 60.0f) << "three lines or more";
    // With wrapping off, the same words make one line, wider than the rect and under 30 high.
    text->horizontalOverflow = eng::Text::HorizontalOverflow::Overflow;
    const glm::vec2 single = text->PreferredSize();
    EXPECT_GT(single.x, 200.0f);
    EXPECT_LT(single.y, 30.0f);

    // Still without wrapping, so the line feed is the only thing that can break the line.
    text->text = "Congratulation\nYou got";
    const glm::vec2 lineFeed = text->PreferredSize();
    text->text = "Congratulation\r\nYou got";
    EXPECT_EQ(text->PreferredSize(), lineFeed) << "CR LF breaks the line like LF";
    EXPECT_GT(lineFeed.y, single.y * 1.5f);

    text->text = "one two three four five six seven eight nine ten";
    text->horizontalOverflow = eng::Text::HorizontalOverflow::Wrap;
    text->color = {1, 0, 0, 1};
    fixture.Draw();
    // The rect is 40 high and ends at y = 380. Counting from 382 sees only what spills out below
    // it.
    EXPECT_GT(fixture.CountLit(540, 382, 740, 470, 40), 0) << "overflowing lines are drawn below the rect";
    text->verticalOverflow = eng::Text::VerticalOverflow::Truncate;
    fixture.Draw();
    EXPECT_EQ(fixture.CountLit(540, 382, 740, 470, 40), 0) << "truncated";
}

TEST_F(UiDrawing, SpriteFillsItsRectOrKeepsItsAspect) {
    eng::ArtCache art{eng::ResourceStore(INKBLADE_SOURCE_ASSETS)};
    art.AddDocument("test/wide", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
        <rect width="40" height="20" fill="#ff0000"/></svg>)");
    eng::Image* icon = fixture.MakeImage(canvas, "icon", {0, 0}, {100, 100});  // [590, 690) x [310, 410)
    icon->sprite = std::make_shared<eng::ArtSprite>(art, "test/wide");
    // The native size is the document's own width and height, from which the 2:1 aspect below
    // follows.
    EXPECT_EQ(icon->sprite->NativeSize(), glm::vec2(40, 20));
    fixture.Draw();
    EXPECT_NEAR(fixture.CountLit(590, 310, 690, 410), 10000, 200) << "stretched over the rect";
    icon->preserveAspect = true;
    fixture.Draw();
    // Fitted to the width, the picture is 100x50 and covers rows 335 to 385, or 5000 pixels.
    EXPECT_NEAR(fixture.CountLit(590, 310, 690, 410), 5000, 200) << "a 2:1 picture in a square";
    // Stops 5 rows short of the picture's top edge, so soft edge pixels do not count.
    EXPECT_EQ(fixture.CountLit(590, 310, 690, 330), 0) << "bands above and below stay empty";
    icon->type = eng::Image::Type::Filled;
    icon->fillAmount = 0.5f;
    fixture.Draw();
    // Half of the 5000 pixels that the fitted picture covers, not half of the rect.
    EXPECT_NEAR(fixture.CountLit(590, 310, 690, 410), 2500, 150) << "a picture is cut by its fill too";
}

TEST_F(UiDrawing, MissingFontWarnsOnceAndDrawsNothing) {
    // Must exist before the first draw, so that it catches the warnings.
    eng::LogCapture log;
    auto* text = fixture.MakeRect(canvas, "label", {0, 0}, {400, 80})->AddComponent<eng::Text>();
    text->text = "Ready";
    text->color = {1, 0, 0, 1};
    // One path names a file that is not there, the other climbs out of the asset folder. Each is
    // drawn twice to show that the warning does not repeat.
    for (const char* font : {"Fonts/Missing.ttf", "../outside.ttf"}) {
        text->font = font;
        fixture.Draw();
        fixture.Draw();
        EXPECT_EQ(fixture.CountLit(440, 320, 840, 400), 0) << font;
    }
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.level == eng::LogLevel::Warning ? 1 : 0;
    // Four draws, two paths: a warning on each draw would give 4.
    EXPECT_EQ(warnings, 2) << "one per font path";
}

}  // namespace
