/*
 * Fits a circle into its body's frame; a new radius goes through ShapeChanged, which updates a
 * live fixture at once.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

Collider2D::Shape CircleCollider2D::MakeShape(const glm::mat3& toBody) const {
    const glm::vec2 center(toBody * glm::vec3(Offset(), 1.0f));
    // Axes of length 2 and 3 give scale 3, so radius 0.5 becomes 1.5.
    const float scale = std::max(glm::length(glm::vec2(toBody[0])), glm::length(glm::vec2(toBody[1])));
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = std::abs(m_radius) * scale;
    return circle;
}

}  // namespace eng
