#pragma once
#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"

namespace eng {

// How a canvas's units land on the screen: canvas y points up, screen y down.
// screen = origin + (u.x, -u.y) * pixelsPerUnit.
struct CanvasMapping {
    glm::vec2 origin{0.0f};
    glm::vec2 pixelsPerUnit{1.0f};

    glm::vec2 ToScreen(glm::vec2 unit) const {
        return {origin.x + unit.x * pixelsPerUnit.x, origin.y - unit.y * pixelsPerUnit.y};
    }
    glm::vec2 ToCanvas(glm::vec2 screen) const {
        return {(screen.x - origin.x) / pixelsPerUnit.x, (origin.y - screen.y) / pixelsPerUnit.y};
    }
    bool Invertible() const { return pixelsPerUnit.x != 0.0f && pixelsPerUnit.y != 0.0f; }
    // A canvas rectangle as a screen rectangle (min = top-left corner).
    UiRect ToScreen(const UiRect& rect) const {
        const glm::vec2 a = ToScreen(rect.min);
        const glm::vec2 b = ToScreen(rect.Max());
        const glm::vec2 lo = glm::min(a, b);
        return {lo, glm::max(a, b) - lo};
    }
};

}  // namespace eng
