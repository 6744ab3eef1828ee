#pragma once
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Pointer.h"

namespace eng {

// The mouse and the fingers as one frame sees them: this frame's pointer events in order,
// where each pointer was last, which are down, and the mouse's position and scrolling.
class PointerState {
public:
    // Forgets last frame's events and scrolling; called before the frame's events apply.
    void BeginFrame();
    void Apply(const PointerEvent& event);
    void MoveMouse(glm::vec2 position) { m_mousePosition = position; }
    void Scroll(glm::vec2 delta) { m_wheel += delta; }

    const std::vector<PointerEvent>& Events() const { return m_events; }
    // Where the pointer was last seen, also after it went up; (0, 0) if never seen.
    glm::vec2 Position(int pointerId) const;
    bool IsDown(int pointerId) const;
    glm::vec2 MousePosition() const { return m_mousePosition; }
    glm::vec2 Wheel() const { return m_wheel; }

private:
    struct Tracked {
        glm::vec2 position{0.0f};
        bool down = false;
    };

    std::vector<PointerEvent> m_events;
    std::map<int, Tracked> m_pointers;
    glm::vec2 m_mousePosition{0.0f};
    glm::vec2 m_wheel{0.0f};
};

}  // namespace eng
