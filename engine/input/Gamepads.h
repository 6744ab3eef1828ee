#pragma once
#include <array>
#include <bitset>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/input/InputEvent.h"

namespace eng {

// The attached gamepads, through SDL's game controller API, folded into one: a button is
// down while any pad holds it, and the left stick is the pad pushed furthest on each axis.
// No pad, or no controller support at all, is a normal state, not an error.
class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller subsystem, adds the user's mappings from `mappingFile` when it
    // exists (SDL itself reads SDL_GAMECONTROLLERCONFIG), and opens the pads already
    // attached. Call once, after SDL_Init and before the first frame; the pads close when
    // this object goes, which must be before SDL_Quit. False when the subsystem cannot
    // start (some headless machines): the game carries on without pads.
    bool Enable(const std::string& mappingFile);

    // Turns a controller event into the merged events; false for any other event. Works
    // without an opened device, so tests can feed button events directly.
    bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);

    // Shakes every attached pad that can: `strength` 0..1 on both motors for `seconds`.
    // Returns how many pads took it (0 without pads or without rumble).
    int Rumble(float strength, float seconds);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttons;
        glm::vec2 stick{0.0f};
    };

    void Open(int deviceIndex);
    void Remove(SDL_JoystickID id, std::vector<InputEvent>& out);
    void SetButton(Pad& pad, int button, bool down, std::vector<InputEvent>& out);
    void UpdateStick(std::vector<InputEvent>& out);

    bool m_enabled = false;
    std::map<SDL_JoystickID, Pad> m_pads;
    std::array<int, SDL_CONTROLLER_BUTTON_MAX> m_holders{};
    glm::vec2 m_stick{0.0f};
};

}  // namespace eng
