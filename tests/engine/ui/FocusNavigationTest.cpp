/*
 * Places buttons on panels and checks which one holds the focus after arrow steps, confirm, back,
 * pointer presses and panels opening or closing. A UiFocus test builds its panels, runs a frame so
 * that the navigator settles on a scope and a first button, then steps the navigator directly
 * through Press and reads the result with FocusedName. The last test sends injected keys through
 * action bindings instead, which adds the rules for the focus ring and for a held key. Opening or
 * closing a panel shows in the focus after the next frame, so the tests run one before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Direction = eng::FocusNavigator::Direction;

// The position counts from the centre of the parent the button is added to, so under a viewport it
// is measured from the viewport's middle. Row reuses it for list rows and then moves the anchors
// to the top.
struct ButtonPlace {
    std::string name;
    glm::vec2 position;  // canvas units from the centre, y up
    glm::vec2 size{100.0f, 50.0f};
    bool interactable = true;
};

// Shared ground for the focus tests: one canvas, helpers that fill it, and a log of clicked button
// names in click order. Press and Focus act at once, while new or switched panels need Frames
// before the focus reflects them.
class UiFocus : public ::testing::Test {
protected:
    eng::FocusNavigator& Focus() { return fixture.ui->Focus(); }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) fixture.world.Frame(1.0f / 60.0f);
    }
    // A panel covers 1280 by 720 and carries its own FocusScope, so two panels overlap fully and
    // position alone cannot decide which of them has the focus. The modal flag is set before a
    // frame runs, so the navigator first meets the scope with its final value.
    eng::Object* Panel(const std::string& name, bool modal = false) {
        eng::Object* panel = fixture.MakeRect(canvas, name, {0, 0}, {1280, 720});
        panel->AddComponent<eng::FocusScope>()->modal = modal;
        return panel;
    }
    eng::Button* Add(eng::Object* parent, const ButtonPlace& place) {
        auto* button = fixture.MakeImage(parent, place.name, place.position, place.size)->GetObject().AddComponent<eng::Button>();
        button->interactable = place.interactable;
        // The name is copied into the listener because `place` is often a temporary that is gone
        // by the time of a click. The listener also holds `this`, so it must not run after the
        // test fixture is destroyed.
        button->onClick.AddListener([this, name = place.name] { clicked.push_back(name); });
        return button;
    }
    // A vertical list 300 by 200 in the middle of `panel`, masked, its content 1000 tall and
    // hanging from the top; rows go in with Row.
    eng::ScrollRect* List(eng::Object* panel, eng::Object*& viewport, eng::RectTransform*& content) {
        // Both out parameters are overwritten; the tests pass null pointers in and use them after
        // the call.
        viewport = &fixture.MakeImage(panel, "viewport", {0, 0}, {300, 200})->GetObject();
        viewport->AddComponent<eng::RectMask>();
        auto* scroll = viewport->AddComponent<eng::ScrollRect>();
        scroll->horizontal = false;
        content = fixture.MakeRect(viewport, "content", {0, 0}, {300, 1000}, {0.5f, 1})->GetComponent<eng::RectTransform>();
        // With the anchor and the pivot both at the top centre, anchoredPosition.y is the distance
        // scrolled: 0 shows the top, and 1000 - 200 = 800 shows the bottom.
        content->pivot = {0.5f, 1};
        scroll->content = content;
        return scroll;
    }
    // Row `index` (100 tall) of a List's content.
    eng::Button* Row(eng::RectTransform* content, const std::string& name, int index, bool interactable) {
        // The centre of row `index` lies 50 + 100 * index below the content's top, so row 5 is
        // centred at -550 and covers 500 to 600 down. Rows touch without gaps.
        eng::Button* row = Add(&content->GetObject(), {name, {0, -50.0f - 100.0f * index}, {300, 100}, interactable});
        // The row's y is meant from the content's top edge. With anchors in the middle of the 1000
        // tall content, the same numbers would put row 0 half way down the list.
        row->GetObject().GetComponent<eng::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
        return row;
    }
    std::string FocusedName() {
        eng::Component* focused = Focus().Focused();
        // Having no focus gives a readable name, so a failed comparison prints "(none)" instead of
        // crashing on a null pointer.
        return focused ? focused->GetObject().Name() : "(none)";
    }
    // Steps the navigator without the input system, so there is no key repeat and no frame between
    // presses. FAIL returns from the function, which is why this must stay void.
    void Press(char key) {
        switch (key) {
            case 'U': Focus().Navigate(Direction::Up); break;
            case 'D': Focus().Navigate(Direction::Down); break;
            case 'L': Focus().Navigate(Direction::Left); break;
            case 'R': Focus().Navigate(Direction::Right); break;
            default: FAIL() << "no key " << key;
        }
    }

    uitest::UiFixture fixture;
    // Uses `fixture` in its initializer, so it has to be declared after it.
    eng::Object* canvas = fixture.MakeCanvas();
    std::vector<std::string> clicked;
};

// One row of the table in ArrowsMoveToTheNearestButtonThatWay. The name goes into the failure
// trace, and `start` must match a button's name, as it is looked up among the panel's children.
struct LayoutCase {
    std::string name;
    std::vector<ButtonPlace> buttons;
    std::string presses;     // U D L R
    std::string focused;     // after the presses
    std::string start = {};  // where the focus is put first; empty: where it starts by itself
};

TEST_F(UiFocus, ArrowsMoveToTheNearestButtonThatWay) {
    const std::vector<ButtonPlace> grid = {{"r0c0", {-150, 100}}, {"r0c1", {0, 100}}, {"r0c2", {150, 100}},
                                          {"r1c0", {-150, 0}},   {"r1c1", {0, 0}},   {"r1c2", {150, 0}}};
    // Several cases turn on sizes, not just centres. The "tall" button covers y -50 to 150, which
    // takes in all of "short" at 75 to 125, so it counts as beside it although its centre is
    // lower. "wide" covers x -200 to 200 and so lies under "right" at x 100, while "far" is only
    // 40 lower but 350 to the side. "near" is 100 down and 60 across and beats "far", which is 500
    // straight down.
    const std::vector<LayoutCase> cases = {
        {"the focus starts top left", grid, "", "r0c0"},
        {"along a row and down", grid, "RRD", "r1c2"},
        {"no wrap past the last column", grid, "RRRR", "r0c2"},
        {"no wrap past the top", grid, "UUL", "r0c0"},
        {"round the grid", grid, "RDLU", "r0c0"},
        {"locked buttons are passed over",
         {{"a", {-200, 0}}, {"locked", {0, 0}, {100, 50}, false}, {"c", {200, 0}}}, "R", "c"},
        {"a taller neighbour in the row is not below",
         {{"short", {0, 100}}, {"tall", {150, 50}, {100, 200}}, {"below", {0, -100}}}, "D", "below", "short"},
        {"a wide button under two narrow ones is straight down",
         {{"left", {-100, 100}}, {"right", {100, 100}}, {"wide", {0, -100}, {400, 50}}, {"far", {450, 60}}}, "RD", "wide"},
        {"a close button off to the side beats a far one straight ahead",
         {{"start", {0, 200}}, {"near", {60, 100}}, {"far", {0, -300}}}, "D", "near"},
        {"a row below is reached from the end of a column",
         {{"top", {-300, 200}}, {"mid", {-300, 100}}, {"ok", {0, -200}}, {"cancel", {200, -200}}}, "DD", "ok"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // On the first pass this switches off the canvas the fixture made. Without it the panels
        // of earlier cases would stay open and compete for the focus.
        canvas->SetActive(false);  // the last case's panel closes
        canvas = fixture.MakeCanvas();
        eng::Object* panel = Panel("panel");
        for (const ButtonPlace& place : c.buttons) Add(panel, place);
        Frames();
        // Comes after the frame, so it replaces the button the scope chose for itself.
        if (!c.start.empty()) { ASSERT_TRUE(Focus().SetFocus(panel->FindChild(c.start)->GetComponent<eng::Button>())); }
        for (char key : c.presses) Press(key);
        EXPECT_EQ(FocusedName(), c.focused);
    }
}

// Two builders marking one panel make one focus place, not two (the second would own nothing).
TEST_F(UiFocus, ASecondScopeOnAPanelIsIgnored) {
    eng::Object* panel = Panel("panel");
    panel->AddComponent<eng::FocusScope>();
    Add(panel, {"only", {0, 0}});
    Frames();
    // Were the second scope taken as the top one, it would own no button and the focus would have
    // nowhere to go.
    EXPECT_EQ(Focus().TopScope(), panel->GetComponent<eng::FocusScope>());
    EXPECT_EQ(FocusedName(), "only");
}

TEST_F(UiFocus, AButtonOutsideItsMaskIsNotReachable) {
    eng::Object* panel = Panel("panel");
    Add(panel, {"here", {-300, 0}});
    // The mask shows x -100 to 100 from the centre. "next page" covers 350 to 450, which is still
    // within the panel and the screen, so the mask alone keeps it out of reach.
    eng::Object* viewport = fixture.MakeRect(panel, "viewport", {0, 0}, {200, 100});
    viewport->AddComponent<eng::RectMask>();
    Add(viewport, {"shown", {0, 0}});
    Add(viewport, {"next page", {400, 0}});  // masked away, as the map's second page
    Frames();
    Press('R');
    EXPECT_EQ(FocusedName(), "shown");
    Press('R');
    // The second step right finds just the masked button on that side, so the focus stays where it
    // is.
    EXPECT_EQ(FocusedName(), "shown");
}

TEST_F(UiFocus, ConfirmClicksAndBackRunsTheTopPanelsBack) {
    eng::Object* panel = Panel("panel");
    int backs = 0;
    panel->GetComponent<eng::FocusScope>()->onBack.AddListener([&] { ++backs; });
    Add(panel, {"one", {-100, 0}});
    Add(panel, {"two", {100, 0}});
    Frames();
    Press('R');
    Focus().Confirm();
    // Comparing the whole log also proves that moving from "one" to "two" clicked nothing.
    EXPECT_EQ(clicked, std::vector<std::string>{"two"});
    Focus().Back();
    EXPECT_EQ(backs, 1);
}

TEST_F(UiFocus, AModalDialogKeepsTheFocusUntilItCloses) {
    eng::Object* menu = Panel("menu");
    Add(menu, {"shop", {-100, 0}});
    Add(menu, {"settings", {100, 0}});
    Frames();
    // Moves off the first button, so that the check at the end can tell a remembered focus from a
    // fresh start on "shop".
    Press('R');

    eng::Object* dialog = Panel("dialog", true);
    Add(dialog, {"ok", {0, -200}});
    // A frame runs between opening the dialog and opening the banner, so the two do not open in
    // the same frame and the banner is plainly the later one.
    Frames();
    eng::Object* banner = Panel("banner");  // opened after the dialog, yet under it
    Add(banner, {"banner button", {0, 250}});
    Frames();
    EXPECT_EQ(Focus().TopScope(), dialog->GetComponent<eng::FocusScope>());
    // The banner button and both menu buttons lie above "ok", so the Up steps would leave the
    // dialog if its scope did not hold the focus.
    for (char key : std::string("UULR")) Press(key);
    EXPECT_EQ(FocusedName(), "ok");

    dialog->SetActive(false);
    Frames();
    EXPECT_EQ(FocusedName(), "banner button") << "the last opened panel takes over";
    banner->SetActive(false);
    Frames();
    EXPECT_EQ(FocusedName(), "settings") << "back on the button that had it";
}

// On a notched phone a dialog parked just beside the canvas, waiting to slide in, lies under
// the notch: still off the part of the screen the UI uses, so it does not take the focus.
TEST_F(UiFocus, ADialogParkedUnderTheNotchIsNotOpen) {
    fixture.display.safeArea = {200.0f, 0.0f, 0.0f, 0.0f};
    eng::Object* menu = Panel("menu");
    Add(menu, {"start", {0, 0}});
    eng::Object* parked = Panel("parked dialog", true);
    auto* rect = parked->GetComponent<eng::RectTransform>();
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    // With the pivot on the dialog's right edge and the anchor on the canvas's left edge, x = -10
    // leaves a gap of 10 units: the dialog ends just left of the canvas.
    rect->pivot = {1, 0.5f};
    rect->sizeDelta = {600, 400};
    rect->anchoredPosition = {-10, 0};
    // The dialog is 600 wide, so a 100 wide button centred at 250 ends exactly at its right edge.
    // The button is therefore the part of the dialog nearest to the canvas.
    Add(parked, {"ok", {250, 0}});
    Frames();
    // Guards the setup: if the dialog were fully off the screen, the test would pass without the
    // notch playing a part.
    ASSERT_GT(rect->ScreenRect().Max().x, 0.0f) << "the dialog reaches onto the screen";
    // The parked dialog is modal and was made later, so it would win over the menu if it counted
    // as open.
    EXPECT_EQ(Focus().TopScope(), menu->GetComponent<eng::FocusScope>());
    EXPECT_EQ(FocusedName(), "start");
}

// A menu hides its buttons while a panel is open and shows them again when it closes, all in
// one frame each way (as the main menu's panels do).
TEST_F(UiFocus, ClosingAPanelReturnsTheFocusToItsOpener) {
    eng::Object* buttons = Panel("buttons");
    eng::Button* shop = Add(buttons, {"shop", {0, 100}});
    Add(buttons, {"settings", {0, 0}});
    Add(buttons, {"quit", {0, -100}});
    eng::Object* settings = Panel("settings panel");
    Add(settings, {"music", {0, 100}});
    Add(settings, {"close", {0, -100}});
    // Switched off before the first frame, so the panel has not been open when the focus settles
    // on "shop".
    settings->SetActive(false);
    Frames();
    EXPECT_EQ(FocusedName(), "shop");
    Press('D');

    // Both switches fall before one frame, so the navigator sees the change as a single swap and
    // must keep the choice of a scope that is now inactive.
    buttons->SetActive(false);
    settings->SetActive(true);
    Frames();
    EXPECT_EQ(FocusedName(), "music");
    Press('D');
    EXPECT_EQ(FocusedName(), "close");

    settings->SetActive(false);
    buttons->SetActive(true);
    Frames();
    // This is the button named "settings", chosen by the step down earlier; a scope that forgot
    // its choice would give "shop" again.
    EXPECT_EQ(FocusedName(), "settings");

    // A pointer press moves the focus along, so closing returns to what the player touched.
    fixture.ui->HandlePointer({-1, eng::PointerPhase::Down, {640, 260}});
    fixture.ui->HandlePointer({-1, eng::PointerPhase::Up, {640, 260}});
    EXPECT_EQ(Focus().Focused(), shop);
    EXPECT_FALSE(Focus().RingVisible());
}

TEST_F(UiFocus, TheFocusedRowOfAListIsScrolledIntoView) {
    eng::Object* panel = Panel("panel");
    eng::Object* viewport = nullptr;
    eng::RectTransform* content = nullptr;
    eng::ScrollRect* scroll = List(panel, viewport, content);
    std::vector<eng::Button*> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(Row(content, "row" + std::to_string(i), i, true));
    Frames();
    const auto inView = [&](int i) {
        const eng::UiRect view = viewport->GetComponent<eng::RectTransform>()->ScreenRect();
        const eng::UiRect row = rows[i]->GetObject().GetComponent<eng::RectTransform>()->ScreenRect();
        // The small slack absorbs rounding when a row's edge lies exactly on the edge of the view.
        return row.min.y >= view.min.y - 0.01f && row.Max().y <= view.Max().y + 0.01f;
    };
    EXPECT_EQ(FocusedName(), "row0");
    // The view first holds rows 0 and 1. The steps past them show that rows hidden by a scroll
    // list's mask can still take the focus, unlike masked buttons with no list to scroll.
    for (int i = 0; i < 5; ++i) Press('D');
    EXPECT_EQ(FocusedName(), "row5");
    EXPECT_TRUE(inView(5));
    // Row 5 ends 600 below the content's top and the view is 200 tall, so 600 - 200 = 400 is the
    // smallest scroll that shows it whole. No frame runs after the presses, so the scroll has to
    // follow each one directly.
    EXPECT_NEAR(content->anchoredPosition.y, 400.0f, 1e-3f) << "the least move: row 5 at the bottom";
    // Four steps reach row 9 and the other five have nothing below to go to. A normalized y of 0
    // is the bottom of the list and 1 is the top.
    for (int i = 0; i < 9; ++i) Press('D');
    EXPECT_EQ(FocusedName(), "row9");
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-5f);
    for (int i = 0; i < 9; ++i) Press('U');
    EXPECT_TRUE(inView(0));
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f, 1e-5f);
}

// A list whose rows have no control to focus (every claim spent) still scrolls from the
// keys: a step each press past the last control that way, no further than its ends.
TEST_F(UiFocus, KeysScrollAListWithNothingToFocusInIt) {
    eng::Object* panel = Panel("panel");
    // The list covers y -100 to 100, so "close" at 300 lies above it and is the one control that
    // can hold the focus.
    Add(panel, {"close", {0, 300}});
    eng::Object* viewport = nullptr;
    eng::RectTransform* content = nullptr;
    eng::ScrollRect* scroll = List(panel, viewport, content);
    for (int i = 0; i < 10; ++i) Row(content, "spent" + std::to_string(i), i, false);
    Frames();
    ASSERT_EQ(FocusedName(), "close");
    Press('D');
    EXPECT_NEAR(content->anchoredPosition.y, scroll->scrollSensitivity, 1e-3f) << "one notch down";
    Press('L');
    Press('R');
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 1e-3f) << "the list does not scroll sideways";
    // The range is 800 units, so 40 presses reach either end as long as scrollSensitivity is at
    // least 20. A smaller step would need more presses here.
    for (int i = 0; i < 40; ++i) Press('D');
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-5f) << "stops at the bottom";
    for (int i = 0; i < 40; ++i) Press('U');
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f, 1e-5f) << "and at the top";
    EXPECT_EQ(FocusedName(), "close");
}

// Through the input system, as a player: the menu actions of the game's bindings.
TEST(UiFocusKeys, KeysMoveAndPressAndAPointerHidesTheRingUntilTheNextKey) {
    uitest::UiFixture fixture(1280, 720, true);
    eng::ActionBindings bindings;
    std::string error;
    ASSERT_TRUE(bindings.Set("down", {"key Down"}, error));
    ASSERT_TRUE(bindings.Set("confirm", {"key Return"}, error));
    ASSERT_TRUE(bindings.Set("back", {"key Escape"}, error));
    fixture.input->SetBindings(bindings);
    eng::Object* canvas = fixture.MakeCanvas();
    eng::Object* panel = fixture.MakeRect(canvas, "panel", {0, 0}, {1280, 720});
    auto* scope = panel->AddComponent<eng::FocusScope>();
    int backs = 0;
    scope->onBack.AddListener([&] { ++backs; });
    std::vector<std::string> clicked;
    const std::pair<const char*, float> rows[] = {{"first", 100.0f}, {"second", 0.0f}, {"third", -100.0f}};
    for (const auto& [name, y] : rows) {
        auto* button = fixture.MakeImage(panel, name, {0, y}, {200, 60})->GetObject().AddComponent<eng::Button>();
        // The listener takes its own std::string, as the init-capture turns the loop's name into
        // an owned copy. `clicked` is held by reference and must outlive the clicks.
        button->onClick.AddListener([&clicked, name = std::string(name)] { clicked.push_back(name); });
    }
    // Press and release each get a frame, so two taps of one key arrive as two presses and not as
    // one held key.
    const auto tap = [&](SDL_Scancode key) {
        fixture.input->InjectKey(key, true);
        fixture.world.Frame(1.0f / 60.0f);
        fixture.input->InjectKey(key, false);
        fixture.world.Frame(1.0f / 60.0f);
    };
    // Needs something to be focused, since the result of Focused is used without a null check.
    const auto focused = [&] { return fixture.ui->Focus().Focused()->GetObject().Name(); };
    fixture.world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(fixture.ui->Focus().RingVisible());
    tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(focused(), "second");

    // Screen (10, 10) is canvas (-630, 350), inside the panel but far from the buttons. The press
    // hides the ring and leaves the focus on "second", as the next tap shows.
    fixture.ui->HandlePointer({-1, eng::PointerPhase::Down, {10, 10}});  // off every button
    fixture.ui->HandlePointer({-1, eng::PointerPhase::Up, {10, 10}});
    EXPECT_FALSE(fixture.ui->Focus().RingVisible());
    tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(focused(), "second") << "the first direction only shows the ring";
    EXPECT_TRUE(fixture.ui->Focus().RingVisible());
    tap(SDL_SCANCODE_DOWN);
    tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicked, std::vector<std::string>{"third"});

    // After a pointer press on a button, confirm presses that button at once: not lost to
    // showing the ring. Back acts at once too.
    fixture.ui->HandlePointer({-1, eng::PointerPhase::Down, {640, 260}});  // on "first"
    fixture.ui->HandlePointer({-1, eng::PointerPhase::Up, {640, 260}});
    ASSERT_EQ(clicked, (std::vector<std::string>{"third", "first"}));
    ASSERT_FALSE(fixture.ui->Focus().RingVisible());
    tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicked, (std::vector<std::string>{"third", "first", "first"}));
    EXPECT_TRUE(fixture.ui->Focus().RingVisible());
    // Hides the ring once more, so that Escape is tried in the state where a direction key would
    // only have shown it.
    fixture.ui->HandlePointer({-1, eng::PointerPhase::Down, {10, 10}});
    fixture.ui->HandlePointer({-1, eng::PointerPhase::Up, {10, 10}});
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(fixture.ui->Focus().RingVisible());

    // Held: one step at once, then repeats after a pause.
    fixture.ui->Focus().SetFocus(panel->FindChild("first")->GetComponent<eng::Button>());
    fixture.input->InjectKey(SDL_SCANCODE_DOWN, true);
    fixture.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(focused(), "second");
    // Counting from the first step, 20 frames are about 0.33 s and the 12 that follow bring it to
    // about 0.53 s. The first repeat has to fall between the two. "third" is the last button, so
    // further repeats in that time would not show.
    for (int i = 0; i < 20; ++i) fixture.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(focused(), "second") << "a third of a second held does not repeat yet";
    for (int i = 0; i < 12; ++i) fixture.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(focused(), "third");
    fixture.input->InjectKey(SDL_SCANCODE_DOWN, false);

    // While suspended, the tap of Escape runs no listener. It is not saved up either: after the
    // resume, one more tap brings the count to 2 and not 3.
    fixture.ui->Focus().Suspend(true);
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(backs, 1) << "a widget waiting for a key to bind has the keys";
    fixture.ui->Focus().Suspend(false);
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(backs, 2);
}

}  // namespace
