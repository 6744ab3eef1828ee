#pragma once
#include <glm/glm.hpp>

namespace eng {

class Collider2D;

// The closest solid collider a line cast meets.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};  // the surface normal at the point, facing the line's start
    float fraction = 0.0f;   // 0 at the start of the line, 1 at its end
    float distance = 0.0f;
};

}  // namespace eng
