#pragma once
#include <glm/glm.hpp>

namespace eng {

enum class PointerPhase { Down, Move, Up, Cancel };

// One press, drag or release of the mouse's left button or of a finger, in drawable pixels
// with the origin at the top left. The mouse is pointer -1; fingers are 0, 1, 2... in the
// order they touched. Touches never also arrive as mouse events.
struct PointerEvent {
    int pointerId = -1;
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};
};

}  // namespace eng
