/*
 * Checks how pad events become actions and axis values. The first three tests send hand-made SDL
 * events to an InputWorld, run a frame and then query it, so they need no device. The fixture
 * tests go through SDL itself: one attaches virtual joysticks and drains SDL's event queue into
 * the input, the other has SDL learn a mapping from a file. Both call EnableGamepads first, and
 * both rely on the fixture to start and stop the joystick subsystem.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/input/InputTestSupport.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using input_test::InputWorld;
using input_test::KeyEvent;
using input_test::PadAxis;
using input_test::PadButton;
using input_test::PadRemoved;

TEST(InputGamepad, ButtonsPressTheActionsTheyAreBoundTo) {
    const struct {
        SDL_GameControllerButton button;
        const char* action;
    } table[] = {
        {SDL_CONTROLLER_BUTTON_A, "jump"},    {SDL_CONTROLLER_BUTTON_X, "attack"},
        {SDL_CONTROLLER_BUTTON_START, "pause"}, {SDL_CONTROLLER_BUTTON_BACK, "pause"},
        {SDL_CONTROLLER_BUTTON_B, "back"},
    };
    for (const auto& row : table) {
        // A fresh world for each row keeps a button held in one row from leaking into the next,
        // which matters for "pause", as two buttons share it.
        InputWorld w;
        w.Send(PadButton(3, row.button, true));
        w.Frame();
        EXPECT_TRUE(w.input->GetActionDown(row.action)) << SDL_GameControllerGetStringForButton(row.button);
        EXPECT_FALSE(w.input->GetKeyDown(SDL_SCANCODE_SPACE)) << "a pad presses no key";
        // No event arrives before this second frame, so the held state must carry over while the
        // down edge clears.
        w.Frame();
        EXPECT_TRUE(w.input->GetAction(row.action));
        EXPECT_FALSE(w.input->GetActionDown(row.action));
        w.Send(PadButton(3, row.button, false));
        w.Frame();
        EXPECT_TRUE(w.input->GetActionUp(row.action));
    }
    InputWorld w;
    w.Send(PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    w.Frame();
    EXPECT_EQ(w.input->GetAxisRaw("move"), -1.0f) << "a d-pad button pushes its axis";
}

TEST(InputGamepad, KeyboardAndPadsOnOneActionMakeOnePress) {
    InputWorld w;
    w.Send(KeyEvent(SDL_SCANCODE_SPACE, true));
    w.Frame();
    // The pads press before the key lets go, so between these three events "jump" always has at
    // least one source holding it.
    w.Send(PadButton(1, SDL_CONTROLLER_BUTTON_A, true));
    w.Send(PadButton(2, SDL_CONTROLLER_BUTTON_A, true));
    w.Send(KeyEvent(SDL_SCANCODE_SPACE, false));
    w.Frame();
    EXPECT_FALSE(w.input->GetActionDown("jump"));
    EXPECT_FALSE(w.input->GetActionUp("jump")) << "the pads still hold it";
    w.Send(PadButton(1, SDL_CONTROLLER_BUTTON_A, false));
    w.Frame();
    EXPECT_TRUE(w.input->GetAction("jump"));
    w.Send(PadRemoved(2));  // unplugged while held: lets go
    w.Frame();
    EXPECT_TRUE(w.input->GetActionUp("jump"));
    EXPECT_FALSE(w.input->GetAction("jump"));
}

TEST(InputGamepad, StickDrivesTheAxesPastItsDeadZone) {
    InputWorld w;
    w.Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 6000));  // about 0.18: inside the dead zone
    w.Frame();
    EXPECT_EQ(w.input->GetAxisRaw("move"), 0.0f);

    w.Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    // The negative value means up and must read as positive "vertical". -16384 is half the range,
    // and with a dead zone of 0.25 the rest is stretched back to 0..1: (0.5 - 0.25) / 0.75 is
    // about 0.333.
    w.Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -16384));  // half up (SDL's y points down)
    w.Frame();
    EXPECT_EQ(w.input->GetAxis("move"), 1.0f) << "a stick is not eased";
    EXPECT_NEAR(w.input->GetAxis("vertical"), (0.5f - 0.25f) / 0.75f, 1e-3f);

    w.Send(PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -32768));  // a second pad pushed as far the other way
    // Pad 1 drops to half, about a third after the dead zone, while pad 2 stands at -1. The larger
    // magnitude is taken; adding the two would give about -0.67.
    w.Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 16384));
    w.Frame();
    EXPECT_EQ(w.input->GetAxis("move"), -1.0f) << "the pad pushed furthest wins";

    w.Send(PadRemoved(2));
    w.Send(KeyEvent(SDL_SCANCODE_LEFT, true));
    // With pad 2 gone, pad 1 still reads about 0.333. In 0.1 s the key eases to only -0.3, so the
    // smoothed axis follows the stick, while the raw axis sees the key at its full -1.
    w.Frame(0.1f);
    EXPECT_EQ(w.input->GetAxisRaw("move"), -1.0f) << "full key beats a stick at a third";
    EXPECT_NEAR(w.input->GetAxis("move"), 1.0f / 3.0f, 1e-3f) << "the eased key is still below the stick";
}

// SDL's virtual joysticks stand in for pads plugged in before and during the run.
class InputVirtualPads : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves the test body unrun, but gtest still calls TearDown, so m_joystickUp
        // records whether there is an initialisation to undo.
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) GTEST_SKIP() << SDL_GetError();
        m_joystickUp = true;
    }
    void TearDown() override {
        // The handles are closed before their devices are detached.
        for (SDL_Joystick* pad : m_pads) SDL_JoystickClose(pad);
        // Detaching a device moves the later indices down by one, so the loop runs from the end to
        // reach each of them.
        for (int index = SDL_NumJoysticks() - 1; index >= 0; --index)
            if (SDL_JoystickIsVirtual(index)) SDL_JoystickDetachVirtual(index);
        if (m_joystickUp) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    SDL_Joystick* Attach() {
        // The pad has 6 axes, 15 buttons and no hats. Either step may fail, and the caller then
        // gets null; an opened handle is kept in m_pads until TearDown.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        SDL_Joystick* pad = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (pad) m_pads.push_back(pad);
        return pad;
    }
    void Unplug(SDL_Joystick* pad) {
        // SDL detaches by device index, which shifts as pads come and go, so the pad is found
        // again by its instance id. The handle itself stays open for TearDown to close.
        const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
    // What the host does each frame: every pending SDL event to the input, then the frame.
    void Frame(InputWorld& w) {
        // Setting a virtual button changes only the joystick's state. This update turns the change
        // into queued events, so it has to come before the polling loop.
        SDL_JoystickUpdate();
        for (SDL_Event event; SDL_PollEvent(&event);) w.Send(event);
        w.Frame();
    }

    std::vector<SDL_Joystick*> m_pads;
    bool m_joystickUp = false;
};

TEST_F(InputVirtualPads, PadsThereAtStartAndPluggedInLaterReachTheActions) {
    // Attached before EnableGamepads, this pad stands for one already plugged in at the start; the
    // second is attached afterwards and must be noticed through its arrival event.
    SDL_Joystick* early = Attach();
    if (!early) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    InputWorld w;
    ASSERT_TRUE(w.input->EnableGamepads("no-such-folder/gamecontrollerdb.txt")) << "no user mapping file is fine";
    SDL_Joystick* late = Attach();
    ASSERT_NE(late, nullptr);
    // This frame hands over the arrival of the late pad before any of its buttons change.
    Frame(w);

    constexpr int kSouth = 0;  // in SDL's own mapping of a virtual pad
    SDL_JoystickSetVirtualButton(late, kSouth, SDL_PRESSED);
    Frame(w);
    EXPECT_TRUE(w.input->GetActionDown("jump")) << "a pad plugged in during the run";

    SDL_JoystickSetVirtualButton(early, kSouth, SDL_PRESSED);
    Frame(w);
    EXPECT_FALSE(w.input->GetActionDown("jump")) << "a second pad on a held button is no new press";
    Unplug(late);
    Frame(w);
    EXPECT_FALSE(w.input->GetActionUp("jump")) << "the pad there from the start holds it";

    Unplug(early);
    Frame(w);
    EXPECT_TRUE(w.input->GetActionUp("jump")) << "an unplugged pad lets go";
}

TEST_F(InputVirtualPads, UserMappingFileIsTaughtToSdl) {
    platform_test::TempDir dir;
    const std::string mappings = (dir.Path() / "gamecontrollerdb.txt").string();
    const char* guid = "03000000aaaa0000bbbb000000000000";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before EnableGamepads reads it.
    std::ofstream(mappings) << "# the user's own pad\n" << guid << ",Homemade pad,a:b3,platform:Linux,\n";
    InputWorld w;
    ASSERT_TRUE(w.input->EnableGamepads(mappings)) << SDL_GetError();
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    // SDL hands over an allocated string that the caller must free. A failed EXPECT carries on, so
    // the SDL_free below is still reached.
    EXPECT_NE(std::string(mapping).find("Homemade pad"), std::string::npos) << mapping;
    SDL_free(mapping);
}

}  // namespace
