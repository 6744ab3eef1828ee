/*
 * Sorts raw SDL events by type into keys, mouse and fingers, passes the rest to the gamepads, and
 * appends the results to the caller's list. Two pieces of state last between calls: whether the
 * left button is down, and which pointer id each live touch holds. They let an up or a move
 * without a known down be dropped or treated as plain mouse movement.
 */
#include "engine/input/SdlInputTranslator.h"

namespace eng {
namespace {

// SDL_Event is a union, so the device id must be read from the member that fits the type. The
// default serves both button events; other types must not be passed in.
Uint32 MouseId(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return event.motion.which;
        case SDL_MOUSEWHEEL: return event.wheel.which;
        default: return event.button.which;
    }
}

}  // namespace

void SdlInputTranslator::Translate(const SDL_Event& event, const Display& display, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Holding a key makes SDL send repeated downs, which are not new presses.
            if (!event.key.repeat) out.push_back(KeyEvent{event.key.keysym.scancode, event.type == SDL_KEYDOWN});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            TranslateMouse(event, display, out);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            TranslateFinger(event, display, out);
            return;
        default:
            m_pads.Translate(event, out);
            return;
    }
}

void SdlInputTranslator::TranslateMouse(const SDL_Event& event, const Display& display,
                                        std::vector<InputEvent>& out) {
    if (MouseId(event) == SDL_TOUCH_MOUSEID) return;
    const float scale = display.pixelsPerPoint;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == m_mouseDown) return;  // an up whose down went to another window
            m_mouseDown = down;
            // Mouse positions come in window points: with pixelsPerPoint at 2, x = 100 becomes
            // pixel 200.
            const glm::vec2 position{event.button.x * scale, event.button.y * scale};
            out.push_back(PointerEvent{-1, down ? PointerPhase::Down : PointerPhase::Up, position});
            return;
        }
        case SDL_MOUSEMOTION: {
            const glm::vec2 position{event.motion.x * scale, event.motion.y * scale};
            // While the button is down every motion is kept, so a drag keeps its path. Otherwise
            // moves in a row merge: 10, 20, 30 leave a single event at 30. Another event in
            // between starts a new one, which keeps the order of events.
            if (m_mouseDown) {
                out.push_back(PointerEvent{-1, PointerPhase::Move, position});
            } else if (!out.empty() && std::holds_alternative<MouseMoveEvent>(out.back())) {
                std::get<MouseMoveEvent>(out.back()).position = position;  // only where it ended matters
            } else {
                out.push_back(MouseMoveEvent{position});
            }
            return;
        }
        default: {
            // SDL reports flipped scrolling with opposite signs; the factor turns it back, so both
            // settings give the same direction.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.push_back(WheelEvent{glm::vec2{event.wheel.preciseX, event.wheel.preciseY} * flip});
            return;
        }
    }
}

void SdlInputTranslator::TranslateFinger(const SDL_Event& event, const Display& display,
                                         std::vector<InputEvent>& out) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    const FingerKey key{finger.touchId, finger.fingerId};
    // SDL gives finger positions as fractions of the window, so 0.5 across a width of 1080 pixels
    // is 540.
    const glm::vec2 position{finger.x * display.pixelWidth, finger.y * display.pixelHeight};
    if (event.type == SDL_FINGERDOWN) {
        // A second down for a live touch would take another id and leave the first without an up.
        if (m_fingers.count(key)) return;
        const int id = FreeFingerId();
        m_fingers[key] = id;
        out.push_back(PointerEvent{id, PointerPhase::Down, position});
        return;
    }
    auto it = m_fingers.find(key);
    if (it == m_fingers.end()) return;  // its down came before the game was listening
    const bool up = event.type == SDL_FINGERUP;
    out.push_back(PointerEvent{it->second, up ? PointerPhase::Up : PointerPhase::Move, position});
    // Erased only after the up event has used the id, which is then free for the next touch.
    if (up) m_fingers.erase(it);
}

// The lowest id no live touch holds: a lone finger is always 0, and ids stay small.
int SdlInputTranslator::FreeFingerId() const {
    // The search ends because only as many ids are taken as there are live touches. With 0 and 2
    // held it returns 1.
    for (int id = 0;; ++id) {
        bool taken = false;
        for (const auto& [key, held] : m_fingers) taken = taken || held == id;
        if (!taken) return id;
    }
}

}  // namespace eng
