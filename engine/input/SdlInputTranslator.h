#pragma once
#include <map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/input/Gamepads.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Display.h"

namespace eng {

// Turns SDL's raw events into input events: keys by physical key, the mouse's left button
// as pointer -1, fingers as pointers 0, 1, 2..., mouse and touch positions in drawable
// pixels, gamepads through Gamepads. The mouse events SDL makes up from touches, and the
// touches it makes up from the mouse, are dropped, so nothing arrives twice.
class SdlInputTranslator {
public:
    // Appends what `event` means to `out`; events of no interest add nothing.
    void Translate(const SDL_Event& event, const Display& display, std::vector<InputEvent>& out);
    Gamepads& Pads() { return m_pads; }

private:
    using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;

    void TranslateMouse(const SDL_Event& event, const Display& display, std::vector<InputEvent>& out);
    void TranslateFinger(const SDL_Event& event, const Display& display, std::vector<InputEvent>& out);
    int FreeFingerId() const;

    Gamepads m_pads;
    bool m_mouseDown = false;
    std::map<FingerKey, int> m_fingers;  // live touches and the pointer id each was given
};

}  // namespace eng
