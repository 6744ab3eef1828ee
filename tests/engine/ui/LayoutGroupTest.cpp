/*
 * Puts layout components on a container of known size, adds children, calls UpdateLayout directly
 * and compares the resulting rects with sums worked out by hand. The tests share one fixture,
 * which measures from the container's top-left corner so that the expected numbers read in layout
 * order. They often change a setting and lay out a second time, which also checks that a finished
 * layout is redone. No frames are run, so UpdateLayout must come before any rect is read.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using eng::RectTransform;

// A 400x300 container whose top-left corner is canvas point (-200, 150); children are
// reported as their rect's top-left corner measured from there, y down.
class UiLayout : public ::testing::Test {
protected:
    // Runs after the member initializers, so `canvas` already exists here.
    UiLayout() { container = fixture.MakeRect(canvas, "container", {0, 0}, {400, 300}); }

    // The size is where a child starts; a group that controls a side, or a grid with its cells,
    // replaces it. Children are laid out in the order of these calls.
    RectTransform* Child(const std::string& name, glm::vec2 size, bool active = true) {
        eng::Object* object = fixture.MakeRect(container, name, {0, 0}, size);
        object->SetActive(active);
        return object->GetComponent<RectTransform>();
    }
    static glm::vec2 FromTopLeft(const RectTransform& rect) {
        const eng::UiRect r = rect.CanvasRect();
        // Undoes the corner at (-200, 150) and flips y: a rect with its left at -190 and its top
        // at 130 gives (10, 20).
        return {r.min.x + 200.0f, 150.0f - r.Max().y};
    }

    uitest::UiFixture fixture;
    eng::Object* canvas = fixture.MakeCanvas();
    eng::Object* container = nullptr;
};

TEST_F(UiLayout, RowPlacesActiveChildrenWithSpacingAndPadding) {
    auto* row = container->AddComponent<eng::HorizontalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected corner (10, 20) shows.
    row->padding = {10, 0, 20, 0};
    row->spacing = 5;
    RectTransform* a = Child("a", {50, 40});
    Child("hidden", {70, 40}, false);
    RectTransform* b = Child("b", {60, 30});
    fixture.ui->UpdateLayout();
    EXPECT_EQ(FromTopLeft(*a), glm::vec2(10, 20));
    // 10 of padding + 50 for "a" + 5 of spacing = 65. If the hidden child counted, "b" would start
    // at 140.
    EXPECT_EQ(FromTopLeft(*b), glm::vec2(65, 20)) << "the inactive child takes no room";
    EXPECT_EQ(b->Size(), glm::vec2(60, 30));

    row->childAlignment = eng::TextAnchor::MiddleCenter;
    fixture.ui->UpdateLayout();
    // Block 115 wide in a 390 wide area: starts at 10 + 137.5; each child centred in 280.
    EXPECT_EQ(FromTopLeft(*a), glm::vec2(147.5f, 20 + 120));
    // "b" follows at 147.5 + 50 + 5. Each child is centred by its own height: (280 - 40) / 2 = 120
    // for "a" and (280 - 30) / 2 = 125 for "b".
    EXPECT_EQ(FromTopLeft(*b), glm::vec2(202.5f, 20 + 125));
}

TEST_F(UiLayout, ColumnCanStretchChildrenAcrossAndShareTheLength) {
    auto* column = container->AddComponent<eng::VerticalLayoutGroup>();
    column->padding = {10, 10, 10, 10};
    column->spacing = 20;
    // Only the width is taken over, 400 - 20 = 380. Heights stay 40 and 30, so "b" starts at 10 +
    // 40 + 20 = 70.
    column->controlChildWidth = true;
    RectTransform* a = Child("a", {50, 40});
    RectTransform* b = Child("b", {60, 30});
    fixture.ui->UpdateLayout();
    EXPECT_EQ(FromTopLeft(*a), glm::vec2(10, 10));
    EXPECT_EQ(FromTopLeft(*b), glm::vec2(10, 70));
    EXPECT_EQ(a->Size(), glm::vec2(380, 40));
    EXPECT_EQ(b->Size(), glm::vec2(380, 30));

    // Now the children's own heights no longer count: both get an equal share of what padding and
    // spacing leave, and "b" moves to 10 + 130 + 20 = 160.
    column->controlChildHeight = true;
    fixture.ui->UpdateLayout();
    EXPECT_EQ(a->Size(), glm::vec2(380, 130)) << "(280 - 20) / 2";
    EXPECT_EQ(FromTopLeft(*b), glm::vec2(10, 160));
}

TEST_F(UiLayout, GridFillsRowsByColumnCount) {
    auto* grid = container->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = {80, 60};
    grid->spacing = {10, 5};
    grid->padding = {20, 0, 10, 0};
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(Child("cell" + std::to_string(i), {10, 10}));
        // The inactive child sits between cells 1 and 2. It must not use up a cell, or cell 2
        // would move to the second row.
        if (i == 1) Child("off", {10, 10}, false);
    }
    fixture.ui->UpdateLayout();
    // Columns are 80 + 10 = 90 apart and rows 60 + 5 = 65 apart, starting at the padding (20, 10).
    const glm::vec2 expected[] = {{20, 10}, {110, 10}, {200, 10}, {20, 75}, {110, 75}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(FromTopLeft(*cells[i]), expected[i]) << "cell " << i;
        EXPECT_EQ(cells[i]->Size(), glm::vec2(80, 60));
    }
    // Three columns need 3 * 80 + 2 * 10 = 260 and two rows need 2 * 60 + 5 = 125, each plus the
    // padding.
    EXPECT_EQ(grid->PreferredSize(), glm::vec2(20 + 260, 10 + 125));

    // Four cells need 4 * 80 + 3 * 10 = 350 and five would need 440, so cell 3 moves up to x 20 +
    // 3 * 90 = 290 and cell 4 starts the second row.
    grid->constraint = eng::GridLayoutGroup::Constraint::Flexible;  // 380 wide: 4 columns of 90
    fixture.ui->UpdateLayout();
    EXPECT_EQ(FromTopLeft(*cells[3]), glm::vec2(290, 10));
    EXPECT_EQ(FromTopLeft(*cells[4]), glm::vec2(20, 75));
}

TEST_F(UiLayout, ContentSizeFitterGrowsAListWithItsRows) {
    auto* column = container->AddComponent<eng::VerticalLayoutGroup>();
    column->spacing = 4;
    column->padding = {0, 0, 6, 6};
    auto* fitter = container->AddComponent<eng::ContentSizeFitter>();
    fitter->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Child("row" + std::to_string(i), {400, 144});
    fixture.ui->UpdateLayout();
    // The height is 12 + 576 + 12 = 600, twice the container's starting 300. The width stays 400,
    // as only the vertical fit is set.
    EXPECT_EQ(container->GetComponent<RectTransform>()->Size(), glm::vec2(400, 12 + 4 * 144 + 3 * 4));
    container->Children()[3]->SetActive(false);
    fixture.ui->UpdateLayout();
    // A row switched off gives back its 144 and one gap of 4, which leaves 452: the fit shrinks as
    // well as grows.
    EXPECT_EQ(container->GetComponent<RectTransform>()->Size().y, 12 + 3 * 144 + 2 * 4);
}

}  // namespace
