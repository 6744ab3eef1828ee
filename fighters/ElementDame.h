#pragma once
#include "engine/core/Component.h"

// On a hazard or projectile collider: what it takes from the player it touches.
class ElementDame : public eng::Cloneable<ElementDame> {
public:
    float damage = 0.0f;
};
