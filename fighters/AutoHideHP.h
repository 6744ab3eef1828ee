#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// Shows a fighter's overhead health bar for a while after each hit.
class AutoHideHP : public eng::Cloneable<AutoHideHP> {
public:
    float timehide = 2.0f;
    eng::Ref<eng::Object> obj;
    float t = 0.0f;

    void ActiveObj();

    void Start() override;
    void Update() override;
};
