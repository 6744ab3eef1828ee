#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
class Rigidbody2D;
}  // namespace eng

// A spike that falls until it meets the ground, then stays there with its impact shown.
class ElementRiseDown : public eng::Cloneable<ElementRiseDown> {
public:
    eng::Ref<eng::Rigidbody2D> myrb;
    eng::Ref<eng::Object> prefabsHitGround;
    float speedDown = 0.0f;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};
