#pragma once
#include <glm/glm.hpp>

namespace eng {

// An axis-aligned rectangle: its lower corner and its size. In canvas units the y axis points
// up; in screen pixels it points down and `min` is the top-left corner.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    // The common part of two rectangles; empty (zero size) when they do not meet.
    UiRect Intersect(const UiRect& other) const {
        const glm::vec2 lo = glm::max(min, other.min);
        const glm::vec2 hi = glm::max(lo, glm::min(Max(), other.Max()));
        return {lo, hi - lo};
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace eng
