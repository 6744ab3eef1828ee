#pragma once
#include <glm/glm.hpp>

namespace eng {

// What a widget is told about a pointer. Positions are in drawable pixels, origin top left,
// as the pointer events arrive; a widget converts them with RectTransform::ScreenToLocal.
struct PointerEventData {
    int pointerId = -1;           // -1 the mouse, 0.. fingers
    glm::vec2 position{0.0f};     // where the pointer is now
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};        // movement since the pointer's last event
    glm::vec2 scrollDelta{0.0f};  // wheel notches, y up; only for OnScroll
    // On release: true when the pointer was released over the widget it pressed, and the
    // press was neither cancelled nor taken over by a drag of a scroll view behind it.
    bool eligibleForClick = false;
};

}  // namespace eng
