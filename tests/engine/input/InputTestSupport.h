/*
 * Gives the input tests a ready world and small builders for SDL events. A test builds an event,
 * passes it to InputWorld::Send, which gives it straight to the input system without SDL's queue,
 * and then calls Frame to have it take effect. The builders zero the whole event and fill in just
 * the fields named here, so a test that needs another field must set it itself.
 */
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace input_test {

constexpr float kFrame = 1.0f / 60.0f;

// Bindings of the kind a game hands over: buttons, two axes, and Escape serving two actions.
inline eng::ActionBindings TestBindings() {
    // In an axis action each key or button carries a sign for the side it pushes to. A stick has
    // none, since it covers both sides.
    const std::pair<const char*, std::vector<std::string>> actions[] = {
        {"attack", {"key X", "pad x"}},
        {"jump", {"key Space", "pad a"}},
        {"pause", {"key Escape", "pad start", "pad back"}},
        {"back", {"key Escape", "pad b"}},
        {"move", {"-key Left", "-key A", "-pad dpleft", "+key Right", "+key D", "+pad dpright", "stick leftx"}},
        {"vertical", {"-key Down", "-key S", "+key Up", "+key W", "stick lefty"}},
    };
    eng::ActionBindings bindings;
    std::string error;
    for (const auto& [name, inputs] : actions) bindings.Set(name, inputs, error);
    return bindings;
}

// A world whose first system is the input, as the host sets it up, with TestBindings.
struct InputWorld {
    InputWorld() { input->SetBindings(TestBindings()); }

    eng::World world;
    // The world owns the input system and this is a plain pointer into it. It must stay declared
    // after world, whose AddSystem call initialises it.
    eng::Input* input = world.AddSystem(std::make_unique<eng::Input>());

    void Frame(float realTime = kFrame) { world.Frame(realTime); }
    void Send(const SDL_Event& event) { input->OnSdlEvent(event); }
};

inline SDL_Event KeyEvent(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

inline SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// The value is SDL's raw reading, from -32768 to 32767, with positive y pointing down.
inline SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

inline SDL_Event PadRemoved(SDL_JoystickID pad) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = pad;
    return event;
}

// Coordinates are in window points, not drawable pixels. Passing SDL_TOUCH_MOUSEID as which makes
// the event a copy that SDL derived from a touch.
inline SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Here x and y are fractions of the window from 0 to 1, as SDL reports touches. SDL_MOUSE_TOUCHID
// as touch marks a copy derived from the mouse.
inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

}  // namespace input_test
