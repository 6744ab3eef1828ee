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

// SDL's virtual joysticks stand in for pads plugged in before and during the run.
class InputVirtualPads : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) GTEST_SKIP() << SDL_GetError();
        m_joystickUp = true;
    }
    void TearDown() override {
        for (SDL_Joystick* pad : m_pads) SDL_JoystickClose(pad);
        for (int index = SDL_NumJoysticks() - 1; index >= 0; --index)
            if (SDL_JoystickIsVirtual(index)) SDL_JoystickDetachVirtual(index);
        if (m_joystickUp) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    SDL_Joystick* Attach() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        SDL_Joystick* pad = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (pad) m_pads.push_back(pad);
        return pad;
    }
    void Unplug(SDL_Joystick* pad) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
    // What the host does each frame: every pending SDL event to the input, then the frame.
    void Frame(InputWorld& w) {
        SDL_JoystickUpdate();
        for (SDL_Event event; SDL_PollEvent(&event);) w.Send(event);
        w.Frame();
    }

    std::vector<SDL_Joystick*> m_pads;
    bool m_joystickUp = false;
};

TEST_F(InputVirtualPads, PadsThereAtStartAndPluggedInLaterReachTheKeys) {
    SDL_Joystick* early = Attach();
    if (!early) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    InputWorld w;
    ASSERT_TRUE(w.input->EnableGamepads("no-such-folder/gamecontrollerdb.txt")) << "no user mapping file is fine";
    SDL_Joystick* late = Attach();
    ASSERT_NE(late, nullptr);
    Frame(w);

    constexpr int kSouth = 0;  // in SDL's own mapping of a virtual pad
    SDL_JoystickSetVirtualButton(late, kSouth, SDL_PRESSED);
    Frame(w);
    EXPECT_TRUE(w.input->GetKeyDown(SDL_SCANCODE_SPACE)) << "a pad plugged in during the run";

    SDL_JoystickSetVirtualButton(early, kSouth, SDL_PRESSED);
    Frame(w);
    EXPECT_FALSE(w.input->GetKeyDown(SDL_SCANCODE_SPACE)) << "a second pad on a held button is no new press";
    Unplug(late);
    Frame(w);
    EXPECT_FALSE(w.input->GetKeyUp(SDL_SCANCODE_SPACE)) << "the pad there from the start holds it";

    Unplug(early);
    Frame(w);
    EXPECT_TRUE(w.input->GetKeyUp(SDL_SCANCODE_SPACE)) << "an unplugged pad lets go";
}

TEST_F(InputVirtualPads, UserMappingFileIsTaughtToSdl) {
    platform_test::TempDir dir;
    const std::string mappings = (dir.Path() / "gamecontrollerdb.txt").string();
    const char* guid = "03000000aaaa0000bbbb000000000000";
    std::ofstream(mappings) << "# the user's own pad\n" << guid << ",Homemade pad,a:b3,platform:Linux,\n";
    InputWorld w;
    ASSERT_TRUE(w.input->EnableGamepads(mappings)) << SDL_GetError();
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Homemade pad"), std::string::npos) << mapping;
    SDL_free(mapping);
}

}  // namespace
