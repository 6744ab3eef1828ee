#pragma once
#include "engine/core/Component.h"

// Removes its object a while after its first frame (effects, hazards).
class DestroySelf : public eng::Cloneable<DestroySelf> {
public:
    float timer = 2.0f;

    void Update() override;
};
