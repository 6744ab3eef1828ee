#include <gtest/gtest.h>

#include "tests/engine/input/InputTestSupport.h"

namespace {

using input_test::InputWorld;
using input_test::KeyEvent;
using input_test::PadAxis;
using input_test::PadButton;
using input_test::PadRemoved;

TEST(InputGamepad, ButtonsPressTheKeysTheyStandFor) {
    const struct {
        SDL_GameControllerButton button;
        SDL_Scancode key;
    } table[] = {
        {SDL_CONTROLLER_BUTTON_A, SDL_SCANCODE_SPACE},      {SDL_CONTROLLER_BUTTON_X, SDL_SCANCODE_X},
        {SDL_CONTROLLER_BUTTON_B, SDL_SCANCODE_Z},          {SDL_CONTROLLER_BUTTON_Y, SDL_SCANCODE_C},
        {SDL_CONTROLLER_BUTTON_START, SDL_SCANCODE_ESCAPE}, {SDL_CONTROLLER_BUTTON_BACK, SDL_SCANCODE_ESCAPE},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_SCANCODE_LEFT},
    };
    for (const auto& row : table) {
        InputWorld w;
        w.Send(PadButton(3, row.button, true));
        w.Frame();
        EXPECT_TRUE(w.input->GetKeyDown(row.key)) << SDL_GameControllerGetStringForButton(row.button);
        w.Frame();
        EXPECT_TRUE(w.input->GetKey(row.key));
        EXPECT_FALSE(w.input->GetKeyDown(row.key));
        w.Send(PadButton(3, row.button, false));
        w.Frame();
        EXPECT_TRUE(w.input->GetKeyUp(row.key));
    }
}

TEST(InputGamepad, KeyboardAndPadsOnOneKeyMakeOnePress) {
    InputWorld w;
    w.Send(KeyEvent(SDL_SCANCODE_SPACE, true));
    w.Frame();
    w.Send(PadButton(1, SDL_CONTROLLER_BUTTON_A, true));
    w.Send(PadButton(2, SDL_CONTROLLER_BUTTON_A, true));
    w.Send(KeyEvent(SDL_SCANCODE_SPACE, false));
    w.Frame();
    EXPECT_FALSE(w.input->GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(w.input->GetKeyUp(SDL_SCANCODE_SPACE)) << "the pads still hold it";
    w.Send(PadButton(1, SDL_CONTROLLER_BUTTON_A, false));
    w.Frame();
    EXPECT_TRUE(w.input->GetKey(SDL_SCANCODE_SPACE));
    w.Send(PadRemoved(2));  // unplugged while held: lets go
    w.Frame();
    EXPECT_TRUE(w.input->GetKeyUp(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(w.input->GetKey(SDL_SCANCODE_SPACE));
}

TEST(InputGamepad, StickDrivesTheAxesPastItsDeadZone) {
    InputWorld w;
    w.Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 6000));  // about 0.18: inside the dead zone
    w.Frame();
    EXPECT_EQ(w.input->GetAxisRaw("Horizontal"), 0.0f);

    w.Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    w.Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -16384));  // half up (SDL's y points down)
    w.Frame();
    EXPECT_EQ(w.input->GetAxis("Horizontal"), 1.0f) << "a stick is not eased";
    EXPECT_NEAR(w.input->GetAxis("Vertical"), (0.5f - 0.25f) / 0.75f, 1e-3f);

    w.Send(PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -32768));  // a second pad pushed as far the other way
    w.Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 16384));
    w.Frame();
    EXPECT_EQ(w.input->GetAxis("Horizontal"), -1.0f) << "the pad pushed furthest wins";

    w.Send(PadRemoved(2));
    w.Send(KeyEvent(SDL_SCANCODE_LEFT, true));
    w.Frame(0.1f);
    EXPECT_EQ(w.input->GetAxisRaw("Horizontal"), -1.0f) << "full key beats a stick at a third";
    EXPECT_NEAR(w.input->GetAxis("Horizontal"), 1.0f / 3.0f, 1e-3f) << "the eased key is still below the stick";
}

TEST(InputGamepad, EnablingWithoutDevicesOrMappingFileIsFine) {
    InputWorld w;
    w.input->EnableGamepads("no-such-folder/gamecontrollerdb.txt");  // may fail headless: no matter
    w.Frame();
    EXPECT_FALSE(w.input->GetKey(SDL_SCANCODE_SPACE));
}

}  // namespace
