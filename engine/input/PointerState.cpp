/*
 * Applies pointer events to a per-pointer record of position and press, and keeps the frame's
 * events and summed scrolling until the next BeginFrame.
 */
#include "engine/input/PointerState.h"

namespace eng {

void PointerState::BeginFrame() {
    m_events.clear();
    m_wheel = glm::vec2{0.0f};
}

void PointerState::Apply(const PointerEvent& event) {
    m_events.push_back(event);
    // Creates the entry the first time an id is seen. It stays after the pointer goes up, so
    // Position can still answer.
    Tracked& tracked = m_pointers[event.pointerId];
    tracked.position = event.position;
    if (event.phase == PointerPhase::Down) tracked.down = true;
    if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) tracked.down = false;
    if (event.pointerId < 0) m_mousePosition = event.position;
}

glm::vec2 PointerState::Position(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? glm::vec2{0.0f} : it->second.position;
}

bool PointerState::IsDown(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.down;
}

}  // namespace eng
