#pragma once
#include <glm/glm.hpp>

namespace eng {

// An axis-aligned box in world units.
struct Bounds2D {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Center() const { return 0.5f * (min + max); }
    glm::vec2 Size() const { return max - min; }
};

}  // namespace eng
