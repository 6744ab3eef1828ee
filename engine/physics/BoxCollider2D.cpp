#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Box2D cannot weigh a box without area.
constexpr float kMinHalfExtent = 0.005f;
}  // namespace

void BoxCollider2D::SetSize(const glm::vec2& size) {
    m_size = size;
    ShapeChanged();
}

Collider2D::Shape BoxCollider2D::MakeShape(const glm::mat3& toBody) const {
    glm::vec2 xAxis(toBody[0]);
    const glm::vec2 yAxis(toBody[1]);
    // A mirrored box is the same box turned half round about its own y axis.
    if (xAxis.x * yAxis.y - xAxis.y * yAxis.x < 0.0f) xAxis = -xAxis;
    const glm::vec2 center(toBody * glm::vec3(Offset(), 1.0f));
    const float halfX = std::max(0.5f * std::abs(m_size.x) * glm::length(xAxis), kMinHalfExtent);
    const float halfY = std::max(0.5f * std::abs(m_size.y) * glm::length(yAxis), kMinHalfExtent);
    b2PolygonShape box;
    box.SetAsBox(halfX, halfY, b2Vec2(center.x, center.y), std::atan2(xAxis.y, xAxis.x));
    return box;
}

}  // namespace eng
