#pragma once
#include <array>

#include <box2d/b2_settings.h>
#include <glm/glm.hpp>

namespace eng {

// One collider shape in world units, as the debug overlay draws it.
struct ShapeView {
    enum class Kind { Polygon, Circle };
    Kind kind = Kind::Polygon;
    std::array<glm::vec2, b2_maxPolygonVertices> vertices{};  // polygons, counter-clockwise
    int vertexCount = 0;
    glm::vec2 center{0.0f};  // circles
    float radius = 0.0f;
    bool isTrigger = false;
    bool isAwake = false;
};

}  // namespace eng
