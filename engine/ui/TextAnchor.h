#pragma once
#include <glm/glm.hpp>

namespace eng {

// Where a text sits in its rectangle, or a layout group's children in its area.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// The anchor as fractions: x from the left edge, y from the top edge (0, 0.5 or 1).
inline glm::vec2 AnchorFromTopLeft(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {0.5f * static_cast<float>(index % 3), 0.5f * static_cast<float>(index / 3)};
}

}  // namespace eng
