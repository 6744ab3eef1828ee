/*
 * Merges keyboard and gamepad holds on each key into one held state, and notes an edge only when
 * that merged state changes. BeginFrame clears the edges but not the holds.
 */
#include "engine/input/KeyState.h"

namespace eng {

void KeyState::BeginFrame() {
    m_down.reset();
    m_up.reset();
}

void KeyState::Set(SDL_Scancode scancode, Source source, bool down) {
    if (!Valid(scancode)) return;
    const bool wasHeld = IsHeld(scancode);
    if (source == Source::Keyboard) {
        m_keyboard[scancode] = down;
    } else if (down) {
        ++m_padHolders[scancode];
    } else if (m_padHolders[scancode] > 0) {
        // Stopping at zero keeps a release without a press from cancelling out a later press.
        --m_padHolders[scancode];
    }
    const bool held = IsHeld(scancode);
    if (held && !wasHeld) m_down[scancode] = true;
    if (!held && wasHeld) m_up[scancode] = true;
}

bool KeyState::IsHeld(SDL_Scancode scancode) const {
    return Valid(scancode) && (m_keyboard[scancode] || m_padHolders[scancode] > 0);
}

bool KeyState::WentDown(SDL_Scancode scancode) const { return Valid(scancode) && m_down[scancode]; }

bool KeyState::WentUp(SDL_Scancode scancode) const { return Valid(scancode) && m_up[scancode]; }

}  // namespace eng
