#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider2D;
class Object;
}  // namespace eng

// Keeps this object's collider from touching the first object found with the tag `name`.
class IgnoreCollider : public eng::Cloneable<IgnoreCollider> {
public:
    std::string name;
    eng::Ref<eng::Collider2D> other;
    eng::Ref<eng::Object> Target;

    void Update() override;
};
