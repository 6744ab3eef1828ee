#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A rectangle of `size`, centred on the collider's offset.
class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    glm::vec2 Size() const { return m_size; }
    void SetSize(const glm::vec2& size);

protected:
    Shape MakeShape(const glm::mat3& toBody) const override;

private:
    glm::vec2 m_size{1.0f};
};

}  // namespace eng
