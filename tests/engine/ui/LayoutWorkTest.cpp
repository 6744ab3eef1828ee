// The layout runs only for what changed: an idle UI does no layout work, and whatever a fit
// or an arrangement reads, once changed, lays the UI out as a fresh layout of it would.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Fit = eng::ContentSizeFitter::FitMode;

// A column that grows with its rows, each row a label sized to its text: a panel's list.
struct Column {
    // The members build on one another in this order: the canvas needs the fixture, the list the
    // canvas and the group the list. Moving one up would use it before it exists.
    uitest::UiFixture fixture;
    eng::Object* canvas = fixture.MakeCanvas();
    eng::Object* list = fixture.MakeRect(canvas, "list", {200, -100}, {300, 100}, {0.0f, 1.0f});
    eng::VerticalLayoutGroup* group = list->AddComponent<eng::VerticalLayoutGroup>();
    std::vector<eng::Text*> labels;

    Column() {
        group->spacing = 4;
        group->padding = {8, 8, 8, 8};
        // The list's height follows from the rows, whose sizes follow from their texts, so a
        // change to one label has to travel up through two fits and the group.
        list->AddComponent<eng::ContentSizeFitter>()->verticalFit = Fit::PreferredSize;
        for (const char* words : {"Score", "Gold 120", "A longer line of words"}) AddRow(words);
    }
    eng::Text* AddRow(const char* words) {
        // The 10 by 10 size is a mere start, since both fits below replace it with the text's own
        // size.
        auto* text = fixture.MakeRect(list, words, {0, 0}, {10, 10})->AddComponent<eng::Text>();
        text->text = words;
        text->horizontalOverflow = eng::Text::HorizontalOverflow::Overflow;
        auto* fitter = text->GetObject().AddComponent<eng::ContentSizeFitter>();
        fitter->horizontalFit = Fit::PreferredSize;
        fitter->verticalFit = Fit::PreferredSize;
        labels.push_back(text);
        return text;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) fixture.world.Frame(0.02f);
    }
    // A running count, useful for comparing two moments: equal values mean that no layout work was
    // done in between.
    std::uint64_t Work() const { return fixture.ui->LayoutWork(); }
    // The list comes first and the active labels after it in the order they were added, so equal
    // indexes in two columns stand for the same rect.
    std::vector<eng::UiRect> Rects() const {
        std::vector<eng::UiRect> rects{list->GetComponent<eng::RectTransform>()->CanvasRect()};
        for (const eng::Text* label : labels)
            if (label->GetObject().ActiveInHierarchy()) rects.push_back(label->GetRectTransform()->CanvasRect());
        return rects;
    }
};

TEST(LayoutWork, AnIdleUiDoesNone) {
    Column column;
    // Three frames let the nested fits settle before the count is taken as the baseline.
    column.Frames(3);
    EXPECT_GT(column.Work(), 0u) << "the first frames lay the column out";
    const std::uint64_t settled = column.Work();
    column.Frames(20);
    EXPECT_EQ(column.Work(), settled);
    column.labels[0]->color = eng::Color::Black();
    column.Frames(2);
    EXPECT_EQ(column.Work(), settled) << "a colour is not a layout input";
}

TEST(LayoutWork, EveryInputChangedLaysOutAsAFreshLayout) {
    struct Case {
        const char* name;
        // The change takes the column as a parameter because it is applied twice, to a column
        // already laid out and to one not yet laid out.
        std::function<void(Column&)> change;
    };
    // The moved row is the odd case: the group owns a row's position, so the new value does not
    // last. The change must still be noticed, or the row would stay at (50, 50) while the fresh
    // column has it in its place.
    const Case cases[] = {
        {"a label's text", [](Column& c) { c.labels[1]->text = "Gold 1234567"; }},
        {"a label's font size", [](Column& c) { c.labels[0]->fontSize = 40; }},
        {"a row switched off", [](Column& c) { c.labels[2]->GetObject().SetActive(false); }},
        {"a row added", [](Column& c) { c.AddRow("New row"); }},
        {"the group's spacing", [](Column& c) { c.group->spacing = 20; }},
        {"a row moved by other code", [](Column& c) { c.labels[0]->GetRectTransform()->anchoredPosition = {50, 50}; }},
        {"the screen's size", [](Column& c) { c.fixture.Resize(1024, 768); }},
    };
    for (const Case& c : cases) {
        Column changed;
        changed.Frames(3);
        const std::uint64_t settled = changed.Work();
        c.change(changed);
        changed.Frames(3);
        EXPECT_GT(changed.Work(), settled) << c.name;
        // Work has to stop again after the change. A layout that kept marking itself as changed
        // would give the right rects and still fail here.
        const std::uint64_t converged = changed.Work();
        changed.Frames(5);
        EXPECT_EQ(changed.Work(), converged) << c.name << ": the layout settles again";

        Column fresh;
        // Applied before the first frame, so this column has never been laid out with the old
        // value and can serve as the reference.
        c.change(fresh);
        fresh.Frames(3);
        const std::vector<eng::UiRect> got = changed.Rects();
        const std::vector<eng::UiRect> want = fresh.Rects();
        // Stops the test before the loop below could index past the shorter list.
        ASSERT_EQ(got.size(), want.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].min.x, want[i].min.x, 1e-3f) << c.name << ", rect " << i;
            EXPECT_NEAR(got[i].min.y, want[i].min.y, 1e-3f) << c.name << ", rect " << i;
            EXPECT_NEAR(got[i].size.x, want[i].size.x, 1e-3f) << c.name << ", rect " << i;
            EXPECT_NEAR(got[i].size.y, want[i].size.y, 1e-3f) << c.name << ", rect " << i;
        }
    }
}

}  // namespace
