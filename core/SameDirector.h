#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// Faces its object the way its target faces, once at first run.
class SameDirector : public eng::Cloneable<SameDirector> {
public:
    eng::Ref<eng::Object> target;

    void Start() override;
};
