/*
 * Checks how mouse, touch and wheel events become pointer events, pointer positions and wheel
 * sums. Events are sent, a frame is run, and the list for that frame is compared in order. The
 * left mouse button is pointer -1 and fingers count up from 0. Positions come out in drawable
 * pixels: mouse points are scaled by the display's pixelsPerPoint, and finger fractions by its
 * pixel size.
 */
#include <gtest/gtest.h>

#include "tests/engine/input/InputTestSupport.h"

namespace {

using eng::PointerEvent;
using eng::PointerPhase;
using input_test::Finger;
using input_test::InputWorld;
using input_test::MouseButton;
using input_test::MouseMotion;

// A 2x high-DPI window: 800x400 points, 1600x800 drawable pixels.
struct HighDpiWorld : InputWorld {
    eng::Display display;
    HighDpiWorld() {
        display.pixelWidth = 1600;
        display.pixelHeight = 800;
        display.pixelsPerPoint = 2.0f;
        // The world receives the address of display, so the input reads these sizes from this very
        // member.
        world.SetService(&display);
    }
};

// The checks do not stop the test, so callers assert the size of the list before they index into
// it.
void ExpectEvent(const PointerEvent& event, int id, PointerPhase phase, glm::vec2 position) {
    EXPECT_EQ(event.pointerId, id);
    EXPECT_EQ(event.phase, phase);
    EXPECT_FLOAT_EQ(event.position.x, position.x);
    EXPECT_FLOAT_EQ(event.position.y, position.y);
}

TEST(InputPointer, MouseLeftButtonIsPointerMinusOneInDrawablePixels) {
    HighDpiWorld w;
    w.Send(MouseMotion(5, 5));  // hovering: no pointer event, only the mouse position
    w.Frame();
    EXPECT_TRUE(w.input->PointerEvents().empty());
    EXPECT_EQ(w.input->MousePosition(), glm::vec2(10, 10));

    w.Send(MouseButton(true, 10, 20));
    // The button is held by now, so the same kind of motion that made no event while hovering
    // becomes a Move. The point (30, 40) doubles to (60, 80).
    w.Send(MouseMotion(30, 40));
    w.Frame();
    ASSERT_EQ(w.input->PointerEvents().size(), 2u);
    ExpectEvent(w.input->PointerEvents()[0], -1, PointerPhase::Down, {20, 40});
    ExpectEvent(w.input->PointerEvents()[1], -1, PointerPhase::Move, {60, 80});
    EXPECT_TRUE(w.input->IsPointerDown(-1));

    w.Send(MouseButton(false, 30, 40));
    w.Frame();
    ASSERT_EQ(w.input->PointerEvents().size(), 1u);
    ExpectEvent(w.input->PointerEvents()[0], -1, PointerPhase::Up, {60, 80});
    EXPECT_FALSE(w.input->IsPointerDown(-1));
    // The last position stays readable after the pointer has gone up.
    EXPECT_EQ(w.input->PointerPosition(-1), glm::vec2(60, 80));
    w.Frame();
    EXPECT_TRUE(w.input->PointerEvents().empty()) << "events last one frame";
}

TEST(InputPointer, FingersGetStableIdsAndAreNotDoubledAsMouse) {
    HighDpiWorld w;
    w.Send(Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f));
    // The point (400, 100) doubles to (800, 200), exactly where finger 501 is, so letting the copy
    // through would report one touch twice.
    w.Send(MouseButton(true, 400, 100, SDL_TOUCH_MOUSEID));  // SDL's mouse copy of that touch
    w.Send(Finger(SDL_FINGERDOWN, 502, 0.1f, 0.1f));
    w.Frame();
    ASSERT_EQ(w.input->PointerEvents().size(), 2u);
    ExpectEvent(w.input->PointerEvents()[0], 0, PointerPhase::Down, {800, 200});
    ExpectEvent(w.input->PointerEvents()[1], 1, PointerPhase::Down, {160, 80});
    EXPECT_FALSE(w.input->IsPointerDown(-1));

    // Finger 501 gives up id 0 while 502 stays down with id 1. Ids must not move up to fill the
    // gap, or a running drag would change its pointer.
    w.Send(Finger(SDL_FINGERUP, 501, 0.5f, 0.25f));
    w.Send(MouseButton(false, 400, 100, SDL_TOUCH_MOUSEID));
    w.Send(Finger(SDL_FINGERMOTION, 502, 0.2f, 0.1f));
    w.Frame();
    ASSERT_EQ(w.input->PointerEvents().size(), 2u);
    ExpectEvent(w.input->PointerEvents()[0], 0, PointerPhase::Up, {800, 200});
    ExpectEvent(w.input->PointerEvents()[1], 1, PointerPhase::Move, {320, 80});
    EXPECT_TRUE(w.input->IsPointerDown(1)) << "the second finger keeps its id";

    w.Send(Finger(SDL_FINGERDOWN, 503, 1.0f, 1.0f));  // a new touch takes the free id
    w.Send(Finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f, SDL_MOUSE_TOUCHID));  // SDL's touch copy of the mouse
    // Finger 503 gets id 0, the lowest one free, and its corner (1, 1) maps to the full size of
    // 1600 by 800. The copied mouse touch adds nothing, hence one event.
    w.Frame();
    ASSERT_EQ(w.input->PointerEvents().size(), 1u);
    ExpectEvent(w.input->PointerEvents()[0], 0, PointerPhase::Down, {1600, 800});
}

TEST(InputPointer, WithoutADisplayTouchesMapOnto1280By720) {
    InputWorld w;
    // No display service is set, so the fractions are scaled by the fallback size: 0.5 * 1280 =
    // 640 and 0.5 * 720 = 360.
    w.Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    w.Frame();
    ASSERT_EQ(w.input->PointerEvents().size(), 1u);
    ExpectEvent(w.input->PointerEvents()[0], 0, PointerPhase::Down, {640, 360});
}

TEST(InputPointer, WheelSumsOverTheFrame) {
    InputWorld w;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0f;
    w.Send(wheel);
    // The same event is reused and is now flipped, so its sign is turned round: 1.0 + 0.5 gives
    // 1.5, where a plain sum would give 0.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseY = -0.5f;  // a "natural" touchpad: means away from the user
    w.Send(wheel);
    w.Frame();
    EXPECT_FLOAT_EQ(w.input->MouseWheel().y, 1.5f);
    // A frame without wheel events starts again from 0, so the sum does not carry over.
    w.Frame();
    EXPECT_FLOAT_EQ(w.input->MouseWheel().y, 0.0f);
}

}  // namespace
