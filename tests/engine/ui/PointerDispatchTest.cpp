/*
 * Sends pointer events to the UI and checks which widget hears them: topmost first, a click for a
 * press and release on the same button, and a drag that stays with the widget it began on. Most
 * tests use the UiPointer fixture, which calls HandlePointer directly, so clicks arrive at once
 * and a frame is run only where a button's tint is read. The last test goes the longer way, from
 * the input system through a world's frame. Pointer id -1 is the mouse, and ids from 0 up are
 * fingers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerDragHandler.h"
#include "engine/ui/PointerPressHandler.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using eng::PointerEvent;
using eng::PointerPhase;

// An on-screen stick's shape: takes the press and follows the drag, noting what it hears.
class Recorder : public eng::Cloneable<Recorder>, public eng::PointerPressHandler, public eng::PointerDragHandler {
public:
    // One entry for each event, in the order they came, so a test can compare the whole list and
    // catch extra events as well as absent ones.
    std::vector<std::string> heard;

    void OnPointerDown(const eng::PointerEventData& data) override { Note("down", data); }
    void OnPointerUp(const eng::PointerEventData& data) override { Note("up", data); }
    void OnDrag(const eng::PointerEventData& data) override { Note("drag", data); }

private:
    // Notes the event, the pointer id and x cut to a whole number, such as "drag -1 210". The y is
    // left out, so these lists say nothing about it.
    void Note(const char* what, const eng::PointerEventData& data) {
        heard.push_back(std::string(what) + " " + std::to_string(data.pointerId) + " " +
                        std::to_string(static_cast<int>(data.position.x)));
    }
};

// Screen-space canvas at 1280x720: a canvas point (x, y) from the centre is screen
// (640 + x, 360 - y).
class UiPointer : public ::testing::Test {
protected:
    void Send(int id, PointerPhase phase, float x, float y) { fixture.ui->HandlePointer({id, phase, {x, y}}); }
    void Tap(int id, float x, float y) {
        Send(id, PointerPhase::Down, x, y);
        Send(id, PointerPhase::Up, x, y);
    }
    // A 100 by 100 button whose listener counts into `clicks`, which must stay alive as long as
    // the button can be clicked.
    eng::Button* MakeButton(eng::Object* parent, const std::string& name, glm::vec2 position, int* clicks) {
        eng::Image* image = fixture.MakeImage(parent, name, position, {100, 100});
        auto* button = image->GetObject().AddComponent<eng::Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    uitest::UiFixture fixture;
    eng::Object* canvas = fixture.MakeCanvas();
};

TEST_F(UiPointer, TheTopmostWidgetGetsThePress) {
    int back = 0, front = 0, overlay = 0;
    // On the screen "back" covers x 590 to 690 and "front" 640 to 740, so 680 lies in both and 600
    // in "back" alone. "under" has the same place as "front" but sits on the lowest canvas.
    MakeButton(canvas, "back", {0, 0}, &back);
    MakeButton(canvas, "front", {50, 0}, &front);  // later sibling: drawn over "back"
    eng::Object* top = fixture.MakeCanvas("top", 5);
    MakeButton(top, "overlay", {-300, 0}, &overlay);
    eng::Object* low = fixture.MakeCanvas("low", -5);  // drawn under everything
    int hidden = 0;
    MakeButton(low, "under", {50, 0}, &hidden);

    Tap(-1, 680, 360);  // inside both back and front
    Tap(-1, 600, 360);  // back only
    Tap(-1, 340, 360);  // the overlay canvas
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(hidden, 0);

    // A label over a button lets the press through unless it is a raycast target; a child
    // image that is one forwards the press to the button above it.
    eng::Image* badge = fixture.MakeImage(fixture.world.Find("Canvas/front"), "badge", {0, 0}, {40, 40});
    Tap(-1, 690, 360);
    EXPECT_EQ(front, 2) << "the press bubbles from the child image to its button";
    badge->raycastTarget = false;
    // With the badge out of the way the press meets the button's own image. The count rises as
    // before, but by another path.
    Tap(-1, 690, 360);
    EXPECT_EQ(front, 3);
}

TEST_F(UiPointer, ClickNeedsPressAndReleaseInside) {
    int clicks = 0;
    eng::Button* button = MakeButton(canvas, "ok", {0, 0}, &clicks);
    Tap(-1, 640, 360);
    EXPECT_EQ(clicks, 1);

    // The button covers x 590 to 690, so 900 is outside and 650 inside. Each sequence ends with Up
    // or Cancel, so no press is left open for the next one.
    Send(-1, PointerPhase::Down, 640, 360);
    Send(-1, PointerPhase::Move, 900, 360);
    Send(-1, PointerPhase::Up, 900, 360);
    EXPECT_EQ(clicks, 1) << "released outside";

    Send(-1, PointerPhase::Down, 900, 360);
    Send(-1, PointerPhase::Move, 640, 360);
    Send(-1, PointerPhase::Up, 640, 360);
    EXPECT_EQ(clicks, 1) << "pressed outside";

    Send(-1, PointerPhase::Down, 640, 360);
    Send(-1, PointerPhase::Move, 900, 360);
    Send(-1, PointerPhase::Move, 650, 360);
    Send(-1, PointerPhase::Up, 650, 360);
    EXPECT_EQ(clicks, 2) << "left and came back before the release";

    Send(0, PointerPhase::Down, 640, 360);
    Send(0, PointerPhase::Cancel, 640, 360);
    EXPECT_EQ(clicks, 2) << "a cancelled touch";

    button->interactable = false;
    Tap(0, 640, 360);
    EXPECT_EQ(clicks, 2) << "not interactable";
    // Switched on again so that the group above is the only thing left that can stop the click.
    button->interactable = true;
    canvas->AddComponent<eng::CanvasGroup>()->interactable = false;
    Tap(0, 640, 360);
    EXPECT_EQ(clicks, 2) << "under a group that is not interactable";
}

TEST_F(UiPointer, ClicksAreTracedWithTheButtonsName) {
    int clicks = 0;
    MakeButton(canvas, "btnPause", {0, 0}, &clicks);
    std::vector<nlohmann::json> lines;
    // The listener is a plain function with a context pointer, so the lambda cannot capture and
    // reaches the list through `context`.
    eng::Trace::SetListener([](const nlohmann::json& line, void* context) {
        static_cast<std::vector<nlohmann::json>*>(context)->push_back(line);
    }, &lines);
    Tap(-1, 640, 360);
    // Taken off before the first assertion: a failed ASSERT leaves the test at once, and the
    // listener would then still point at the destroyed `lines`.
    eng::Trace::SetListener(nullptr, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "button_pressed");
    EXPECT_EQ(lines[0]["name"], "btnPause");
}

TEST_F(UiPointer, NonInteractableButtonIsGreyedAndRestoredByItsLook) {
    int clicks = 0;
    eng::Button* button = MakeButton(canvas, "locked", {0, 0}, &clicks);
    auto* image = button->GetObject().GetComponent<eng::Image>();
    button->interactable = false;
    // The tint is read after a frame has run, here and after each later change of state.
    fixture.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(image->Tint(), button->disabledColor);
    // The look goes into a separate tint, so a colour set by game code survives the button being
    // locked and unlocked.
    EXPECT_EQ(image->color, eng::Color::White()) << "game code's colour is left alone";
    button->interactable = true;
    Send(0, PointerPhase::Down, 640, 360);
    fixture.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(image->Tint(), button->pressedColor);
    Send(0, PointerPhase::Up, 640, 360);
    fixture.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(image->Tint(), button->normalColor);
}

TEST_F(UiPointer, DragOutsideTheWidgetStillReachesItUntilRelease) {
    eng::Image* base = fixture.MakeImage(canvas, "stick", {-440, -160}, {200, 200});  // screen (200, 520)
    auto* stick = base->GetObject().AddComponent<Recorder>();
    Send(-1, PointerPhase::Down, 200, 520);
    Send(-1, PointerPhase::Move, 210, 520);  // no threshold for a widget that also takes the press
    Send(-1, PointerPhase::Move, 900, 100);  // far outside
    Send(-1, PointerPhase::Up, 950, 100);
    Send(-1, PointerPhase::Move, 200, 520);  // the mouse hovering after the release
    // Once pressed, the stick hears the drag at 900 although it covers just x 100 to 300. The Move
    // after Up adds nothing, because the release ended the hold.
    const std::vector<std::string> expected{"down -1 200", "drag -1 210", "drag -1 900", "up -1 950"};
    EXPECT_EQ(stick->heard, expected);
}

TEST_F(UiPointer, StickAndButtonTakeTwoFingersAtOnce) {
    eng::Image* base = fixture.MakeImage(canvas, "stick", {-440, -160}, {200, 200});  // screen (200, 520)
    auto* stick = base->GetObject().AddComponent<Recorder>();
    int attacks = 0;
    MakeButton(canvas, "attack", {440, -160}, &attacks);  // screen (1080, 520)

    Send(0, PointerPhase::Down, 200, 520);
    Send(0, PointerPhase::Move, 260, 520);
    Send(1, PointerPhase::Down, 1080, 520);
    Send(0, PointerPhase::Move, 280, 520);
    // The second finger clicks twice while the first still holds the stick, so each pointer id
    // must keep its own press. The later release at (1085, 525) is still inside the button.
    Send(1, PointerPhase::Up, 1080, 520);
    Send(1, PointerPhase::Down, 1080, 520);
    Send(1, PointerPhase::Up, 1085, 525);
    Send(0, PointerPhase::Up, 280, 520);

    EXPECT_EQ(attacks, 2);
    const std::vector<std::string> expected{"down 0 200", "drag 0 260", "drag 0 280", "up 0 280"};
    EXPECT_EQ(stick->heard, expected) << "the second finger never reaches the stick";
}

TEST_F(UiPointer, CanvasGroupThatDoesNotBlockLetsPressesThrough) {
    int below = 0, faded = 0;
    MakeButton(canvas, "below", {0, 0}, &below);
    eng::Object* banner = fixture.MakeCanvas("banner", 1);
    MakeButton(banner, "bannerButton", {0, 0}, &faded);
    auto* group = banner->AddComponent<eng::CanvasGroup>();
    // The banner's canvas has the higher order and would take the press. With this off the search
    // goes on to the button below.
    group->blocksRaycasts = false;
    Tap(-1, 640, 360);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(faded, 0);
    EXPECT_TRUE(group->SetAnimatedValue("alpha", 0.25f));
    // An exact comparison works because 0.25 has an exact float value.
    EXPECT_EQ(group->alpha, 0.25f);
}

TEST_F(UiPointer, ListenersCanBeReplacedFromInsideAClick) {
    int first = 0, second = 0;
    eng::Button* button = MakeButton(canvas, "buy", {0, 0}, &first);
    button->onClick.AddListener([&] {
        // The running listener removes itself and then still uses what it captured, so the event
        // has to keep it alive until it returns.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] { ++second; });
    });
    Tap(-1, 640, 360);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the new listener waits for the next click";
    Tap(-1, 640, 360);
    // The counter from MakeButton was removed along with the rest, so it stays at 1 while the
    // replacement counts the second click.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace

namespace {

// Shares the unnamed namespace above, which is why PointerPhase works here unqualified.
TEST(UiInput, PointerEventsOfTheInputLayerReachWidgetsInTheFrame) {
    eng::World world;
    // The world owns the system; this pointer is just a way to inject events and is valid as long
    // as the world is.
    auto* input = world.AddSystem(std::make_unique<eng::Input>());
    world.AddSystem(std::make_unique<eng::UiSystem>(world, INKBLADE_SOURCE_ASSETS));
    eng::Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    eng::Object* object = world.CreateObject("next", canvas);
    object->AddComponent<eng::RectTransform>();
    object->AddComponent<eng::Image>();
    int clicks = 0;
    object->AddComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });

    // Both events are queued before the one frame, so press and release must be handed on
    // separately and in order for the click to count. The release is 5 across and 2 down from the
    // press, which still makes a click.
    input->InjectPointer({0, PointerPhase::Down, {640, 360}});
    input->InjectPointer({0, PointerPhase::Up, {645, 362}});
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
