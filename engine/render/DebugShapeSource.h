#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace eng {

// Receives world-space outlines for the collider overlay.
class DebugShapeSink {
public:
    virtual ~DebugShapeSink() = default;
    virtual void Polyline(const std::vector<glm::vec2>& points, bool closed, const Color& color) = 0;
    virtual void Circle(glm::vec2 center, float radius, const Color& color) = 0;
};

// A world system that can outline what it knows (physics: bodies, sensors, casts). When the
// Display's showColliders is on, the render system finds the system implementing this and
// asks it once per drawn frame, after everything else is drawn.
class DebugShapeSource {
public:
    virtual ~DebugShapeSource() = default;
    // Called during Render; must only read the world, never change it.
    virtual void CollectDebugShapes(DebugShapeSink& sink) const = 0;
};

}  // namespace eng
