#pragma once
#include "engine/core/Component.h"

// A spike that comes up out of the ground beside the player, on the side its thrower stood
// (`pos`, the thrower's x, written on the template), leaning toward the player. It starts
// with no size: its animation grows it.
class ElementRiseUp : public eng::Cloneable<ElementRiseUp> {
public:
    static constexpr float kBeside = 2.0f;
    static constexpr float kLean = 20.0f;

    float pos = 0.0f;

    void Start() override;
};
