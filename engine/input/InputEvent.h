#pragma once
#include <string>
#include <variant>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/input/Pointer.h"

namespace eng {

// What a frame's input is made of, once SDL's raw events are translated: the form the
// Input system applies, the recorder writes and the replayer plays back. Positions are in
// drawable pixels; nothing here depends on the devices that were attached.

// A physical keyboard key went down or up (auto-repeat is not an event).
struct KeyEvent {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    bool down = false;
};

// A gamepad button went down on the first pad to press it, or up on the last to let go.
struct PadButtonEvent {
    SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    bool down = false;
};

// The left stick of all pads together (the pad pushed furthest wins, per axis), -1..1 with
// y pointing down as SDL reports it, before the dead zone.
struct PadStickEvent {
    glm::vec2 value{0.0f};
};

// The mouse moved with no button held (a held left button moves pointer -1 instead).
struct MouseMoveEvent {
    glm::vec2 position{0.0f};
};

// Wheel or touchpad scroll, in notches; y is positive away from the user.
struct WheelEvent {
    glm::vec2 delta{0.0f};
};

// An action pressed by the game itself (a bot, a test), not by a device: a button action is
// held while `value` is not 0; an axis action reads `value` (-1..1) until the next one.
struct ActionEvent {
    std::string action;
    float value = 0.0f;
};

using InputEvent =
    std::variant<KeyEvent, PadButtonEvent, PadStickEvent, PointerEvent, MouseMoveEvent, WheelEvent, ActionEvent>;

}  // namespace eng
