#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A circle of `radius` around the collider's offset; an uneven scale takes its larger axis.
class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    Shape MakeShape(const glm::mat3& toBody) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace eng
