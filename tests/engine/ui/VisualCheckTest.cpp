/*
 * Builds one panel that exercises many UI features together, draws it at two window sizes and
 * saves each as a PNG. VisualCheck fills a canvas in the fixture's world through its small Image,
 * Label and Bar helpers; the test then draws through the fixture and writes out the surface. Only
 * the writing of the files is asserted, as the picture itself is left to the eye.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL_image.h>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using eng::Color;

// Draws a sample panel (title, button, bars, a cooldown, a grid, labels in the three
// languages, a floating number) into the build folder for a person to look at.
class VisualCheck {
public:
    explicit VisualCheck(uitest::UiFixture& fixture) : m_fixture(fixture), m_canvas(fixture.MakeCanvas()) {}

    void Build() {
        // The zero size does not matter, because Stretch ties the paper to its parent's edges on
        // the next line.
        eng::Image* paper = Image(m_canvas, {0, 0}, {0, 0}, {0.93f, 0.91f, 0.85f, 1});
        paper->GetRectTransform()->Stretch();
        paper->raycastTarget = false;

        // Children given this panel as parent are placed from its centre, with y up, so the title
        // at y 205 sits near the top edge at 250.
        eng::Object* panel = &Image(m_canvas, {0, 0}, {760, 500}, {0.07f, 0.08f, 0.11f, 0.84f}, 28)->GetObject();
        Label(panel, "Inkblade", {0, 205}, {700, 60}, 44, true, eng::TextAnchor::MiddleCenter);

        eng::Object* button = &Image(panel, {-200, 120}, {240, 72}, {0.98f, 0.76f, 0.16f, 1}, 18)->GetObject();
        button->AddComponent<eng::Button>();
        Label(button, "PLAY", {0, 0}, {240, 72}, 32, true, eng::TextAnchor::MiddleCenter)->color = {0.1f, 0.08f, 0.02f, 1};

        Bar(panel, {150, 140}, {0.86f, 0.16f, 0.16f, 1}, 0.65f);
        Bar(panel, {150, 100}, {0.2f, 0.45f, 0.95f, 1}, 0.4f);

        eng::Object* skill = &Image(panel, {-290, -10}, {96, 96}, {0.35f, 0.6f, 0.9f, 1}, 20)->GetObject();
        // Same size and corner radius as the skill icon beneath it, so the dark filled part lines
        // up with the icon's outline.
        eng::Image* cooldown = Image(skill, {0, 0}, {96, 96}, {0, 0, 0, 0.6f}, 20);
        cooldown->type = eng::Image::Type::Filled;
        cooldown->fillMethod = eng::Image::FillMethod::Radial360;
        cooldown->fillOrigin = 2;
        cooldown->fillAmount = 0.7f;
        Label(skill, "3", {0, 0}, {96, 96}, 40, true, eng::TextAnchor::MiddleCenter);

        // Sized to fit its cells exactly: 4 x 48 + 3 x 8 + 2 x 8 = 232 wide, and two rows give 2 x
        // 48 + 8 + 2 x 8 = 120 high. Changing the cell size, spacing, padding or number of
        // swatches means working this out again.
        eng::Object* grid = &Image(panel, {-70, -40}, {232, 120}, {1, 1, 1, 0.08f}, 12)->GetObject();
        auto* cells = grid->AddComponent<eng::GridLayoutGroup>();
        cells->cellSize = {48, 48};
        cells->spacing = {8, 8};
        cells->padding = {8, 8, 8, 8};
        cells->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
        cells->constraintCount = 4;
        const Color swatches[] = {{0.9f, 0.2f, 0.2f, 1}, {0.95f, 0.6f, 0.1f, 1}, {0.95f, 0.85f, 0.1f, 1},
                                  {0.3f, 0.8f, 0.3f, 1}, {0.1f, 0.8f, 0.9f, 1}, {0.3f, 0.4f, 0.95f, 1},
                                  {0.7f, 0.3f, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 1}};
        // The position and size are only fillers for the helper's parameters; the grid's cellSize
        // is meant to decide them.
        for (const Color& swatch : swatches) Image(grid, {0, 0}, {10, 10}, swatch, 10);

        eng::Object* languages = m_fixture.MakeRect(panel, "languages", {220, -40}, {240, 150});
        auto* column = languages->AddComponent<eng::VerticalLayoutGroup>();
        column->spacing = 6;
        // Three labels of 44 with two gaps of 6 take 144 of the column's 150 units. The words need
        // plain Latin, Cyrillic and Vietnamese glyphs, so a gap in the font shows up here.
        for (const char* words : {"Ready", "готовы", "Bắt đầu"}) Label(languages, words, {0, 0}, {240, 44}, 34, false, {});

        // Covers a line break and nested bold and colour tags in one label.
        Label(panel, "Congratulation\nYou got <b><color=#EDEF00>50 gold</color></b> from lucky spin.", {0, -180},
              {700, 80}, 26, false, eng::TextAnchor::MiddleCenter);

        // Hung on the canvas, not the panel: it spans x 380 to 580, starting at the panel's right
        // edge, so its outline is seen against the paper.
        eng::Text* damage = Label(m_canvas, "-27", {480, 260}, {200, 80}, 56, true, eng::TextAnchor::MiddleCenter);
        damage->color = {1.0f, 0.35f, 0.2f, 1};
        damage->outlineWidth = 3;
    }

private:
    eng::Image* Image(eng::Object* parent, glm::vec2 at, glm::vec2 size, Color color, float radius = 0) {
        eng::Image* image = m_fixture.MakeImage(parent, "image", at, size, color);
        image->cornerRadius = radius;
        return image;
    }
    // Returns the text so that callers can change what the parameters leave out, such as colour or
    // outline.
    eng::Text* Label(eng::Object* parent, const char* words, glm::vec2 at, glm::vec2 size, float fontSize, bool bold,
                     eng::TextAnchor alignment) {
        auto* text = m_fixture.MakeRect(parent, "label", at, size)->AddComponent<eng::Text>();
        text->text = words;
        text->fontSize = fontSize;
        text->bold = bold;
        text->alignment = alignment;
        return text;
    }
    // The fill is as large as its background, and fillAmount alone sets how much of it shows; its
    // width is never changed.
    void Bar(eng::Object* parent, glm::vec2 at, Color color, float amount) {
        eng::Object* back = &Image(parent, at, {320, 26}, {0, 0, 0, 0.55f}, 13)->GetObject();
        eng::Image* fill = Image(back, {0, 0}, {320, 26}, color, 13);
        fill->type = eng::Image::Type::Filled;
        fill->fillAmount = amount;
    }

    // Held by reference, so the fixture must outlive this object.
    uitest::UiFixture& m_fixture;
    eng::Object* m_canvas;
};

TEST(UiVisualCheck, WritesASamplePanelToTheBuildFolder) {
    // The second size is about two thirds of the reference resolution, which shows how small text
    // and rounded corners hold up when scaled down.
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(854, 480)}) {
        uitest::UiFixture fixture(size.x, size.y);
        // The builder is a temporary, gone after this statement; what it made stays in the
        // fixture's world for Draw.
        VisualCheck(fixture).Build();
        fixture.Draw();
        // The size is part of the name so that the second picture does not replace the first.
        const std::string name = "ui_visual_check_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
        const std::filesystem::path file = std::filesystem::path(INKBLADE_BINARY_DIR) / name;
        // IMG_SavePNG returns 0 on success. The software renderer draws into this same surface, so
        // no pixels need reading back.
        ASSERT_EQ(IMG_SavePNG(fixture.surface, file.string().c_str()), 0) << IMG_GetError();
        EXPECT_TRUE(std::filesystem::exists(file));
    }
}

}  // namespace
