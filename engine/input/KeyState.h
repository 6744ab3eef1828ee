#pragma once
#include <array>
#include <bitset>

#include <SDL.h>

namespace eng {

// Which keys are held, and which went down or up this frame. A key is held by the keyboard
// or by any number of gamepad buttons mapped onto it; it goes down when its first holder
// presses it and up when its last one lets go, so a pad and the keyboard on the same key
// never make a second press.
class KeyState {
public:
    enum class Source { Keyboard, Pad };

    // Forgets last frame's edges; called once per frame before the frame's events apply.
    void BeginFrame();
    void Set(SDL_Scancode scancode, Source source, bool down);

    bool IsHeld(SDL_Scancode scancode) const;
    // Both can be true in one frame: a tap shorter than a frame is still a press.
    bool WentDown(SDL_Scancode scancode) const;
    bool WentUp(SDL_Scancode scancode) const;

private:
    static bool Valid(SDL_Scancode scancode) { return scancode > 0 && scancode < SDL_NUM_SCANCODES; }
    std::bitset<SDL_NUM_SCANCODES> m_keyboard;
    std::array<int, SDL_NUM_SCANCODES> m_padHolders{};
    std::bitset<SDL_NUM_SCANCODES> m_down;
    std::bitset<SDL_NUM_SCANCODES> m_up;
};

}  // namespace eng
