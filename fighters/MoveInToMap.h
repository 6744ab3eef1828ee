#pragma once
#include "engine/core/Component.h"

// Below the stage: whatever falls in is put back at the origin, except projectiles and
// hazards, which are removed.
class MoveInToMap : public eng::Cloneable<MoveInToMap> {
public:
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};
