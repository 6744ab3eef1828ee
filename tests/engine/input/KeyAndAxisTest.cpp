/*
 * Pins down the timing of keys and the easing of axes. Key tests send or inject events and check
 * the down, held and up states after each frame. Axis tests first drive eng::InputAxis alone with
 * a list of targets, then the same easing through bound keys in an InputWorld. The expected values
 * all follow from a rate of 3 per second, both toward a target and back to rest.
 */
#include <gtest/gtest.h>

#include "engine/input/InputAxis.h"
#include "tests/engine/input/InputTestSupport.h"

namespace {

using input_test::InputWorld;
using input_test::KeyEvent;

TEST(InputKeys, DownOnlyOnTheFrameItGoesDown) {
    InputWorld w;
    w.Send(KeyEvent(SDL_SCANCODE_X, true));
    EXPECT_FALSE(w.input->GetKey(SDL_SCANCODE_X)) << "events wait for the frame";
    w.Frame();
    EXPECT_TRUE(w.input->GetKeyDown(SDL_SCANCODE_X));
    EXPECT_TRUE(w.input->GetKey(SDL_SCANCODE_X));
    w.Send(KeyEvent(SDL_SCANCODE_X, true, /*repeat=*/true));
    w.Frame();
    EXPECT_FALSE(w.input->GetKeyDown(SDL_SCANCODE_X)) << "held, and auto-repeat is no new press";
    EXPECT_TRUE(w.input->GetKey(SDL_SCANCODE_X));
    w.Send(KeyEvent(SDL_SCANCODE_X, false));
    w.Frame();
    EXPECT_TRUE(w.input->GetKeyUp(SDL_SCANCODE_X));
    EXPECT_FALSE(w.input->GetKey(SDL_SCANCODE_X));
    w.Frame();
    EXPECT_FALSE(w.input->GetKeyUp(SDL_SCANCODE_X));
}

TEST(InputKeys, TapInsideOneFrameStillCountsAsAPress) {
    InputWorld w;
    w.Send(KeyEvent(SDL_SCANCODE_SPACE, true));
    w.Send(KeyEvent(SDL_SCANCODE_SPACE, false));
    // Both events land in one frame, so the frame reports the down and the up edge together
    // although the key ends up released. Comparing just the state before and after would lose the
    // tap.
    w.Frame();
    EXPECT_TRUE(w.input->GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(w.input->GetKeyUp(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(w.input->GetKey(SDL_SCANCODE_SPACE));
    w.Frame();
    EXPECT_FALSE(w.input->GetKeyDown(SDL_SCANCODE_SPACE));

    // Injected keys take the same road.
    w.input->InjectKey(SDL_SCANCODE_C, true);
    w.input->InjectKey(SDL_SCANCODE_C, false);
    w.Frame();
    EXPECT_TRUE(w.input->GetKeyDown(SDL_SCANCODE_C));
}

// The pure easing: from rest, target held for some frames of 0.1 s.
TEST(InputAxis, EasesTowardTheTargetAndBack) {
    struct Case {
        const char* what;
        std::vector<float> targets;  // one per frame
        float expected;
    };
    // Each frame moves the value by 3 * 0.1 = 0.3. In the reversal case it climbs to 0.9, drops to
    // 0 when the target changes sign, and takes one step to -0.3 in that same frame.
    const Case cases[] = {
        {"one frame toward +1", {1}, 0.3f},
        {"three frames", {1, 1, 1}, 0.9f},
        {"clamped at 1", {1, 1, 1, 1, 1}, 1.0f},
        {"falls back by gravity", {1, 1, 1, 1, 0}, 0.7f},
        {"back to rest, not beyond", {1, 0, 0}, 0.0f},
        {"reversal snaps through 0", {1, 1, 1, -1}, -0.3f},
        {"negative side", {-1, -1}, -0.6f},
    };
    for (const Case& c : cases) {
        eng::InputAxis axis;
        for (float target : c.targets) axis.Update(target, 0.1f);
        EXPECT_NEAR(axis.Value(), c.expected, 1e-5f) << c.what;
    }
}

TEST(InputAxis, KeysDriveTheirAxisActions) {
    InputWorld w;
    w.Send(KeyEvent(SDL_SCANCODE_RIGHT, true));
    w.Send(KeyEvent(SDL_SCANCODE_W, true));
    // Ten frames of 0.02 s at 3 per second give 0.6, short of the limit, so the steps below can
    // still be told apart.
    for (int i = 0; i < 10; ++i) w.Frame(0.02f);
    EXPECT_NEAR(w.input->GetAxis("move"), 0.6f, 1e-5f);
    EXPECT_EQ(w.input->GetAxisRaw("move"), 1.0f);
    EXPECT_NEAR(w.input->GetAxis("vertical"), 0.6f, 1e-5f) << "W is up, and up is positive";

    w.Send(KeyEvent(SDL_SCANCODE_A, true));  // both directions held
    // Right and A cancel to a raw 0, and the value falls by 3 * 0.02 = 0.06, from 0.6 to 0.54.
    w.Frame(0.02f);
    EXPECT_EQ(w.input->GetAxisRaw("move"), 0.0f);
    EXPECT_NEAR(w.input->GetAxis("move"), 0.54f, 1e-5f) << "both held means no target: it falls back";

    w.Send(KeyEvent(SDL_SCANCODE_RIGHT, false));  // only A now: a reversal
    // The target is now -1 while the value is 0.54, so it snaps to 0 and moves one step of 0.06 to
    // the left.
    w.Frame(0.02f);
    EXPECT_NEAR(w.input->GetAxis("move"), -0.06f, 1e-5f);
    EXPECT_EQ(w.input->GetAxis("Sideways"), 0.0f) << "unknown names read 0";
    EXPECT_EQ(w.input->GetAxis("jump"), 0.0f) << "and so does a button";
}

TEST(InputAxis, EasesOnRealTimeWhileTheGameIsPaused) {
    InputWorld w;
    // A time scale of 0 stops game time, so easing by scaled time would leave the axis at 0
    // instead of 0.3.
    w.world.GetTime().SetTimeScale(0.0f);
    w.Send(KeyEvent(SDL_SCANCODE_D, true));
    w.Frame(0.1f);
    EXPECT_NEAR(w.input->GetAxis("move"), 0.3f, 1e-5f);
}

}  // namespace
