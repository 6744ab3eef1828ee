#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody2D;
}

// A soul: it drifts to its hover point (an offset from where it appears, written on the
// template by the thrower), turns to face the player for a second, then shoots off along
// its right axis, scaled by the thrower's facing, and is gone 2.5 s later.
class SoulFindTarget : public eng::Cloneable<SoulFindTarget> {
public:
    static constexpr float kHoverFactor = 0.01f;
    static constexpr float kAimTime = 1.0f;
    static constexpr float kTurnRate = 3.0f;
    static constexpr float kLaunchSpeed = 30.0f;
    static constexpr float kFlightLife = 2.5f;

    eng::Ref<eng::Rigidbody2D> myrb;
    glm::vec3 Target{0.0f};
    float waitTime = 1.0f;
    float direct = 1.0f;
    float time = 0.0f;
    bool destroy = false;
    int type = 0;  // 0 hover, 1 aim, 2 launch, 3 flying

    // The rotation that points the soul's forward (z) axis along `direction` with its up
    // axis toward world up: forward z, right = up × forward (a left-handed look). `direction`
    // must not be zero or vertical.
    static glm::quat LookRotation(const glm::vec3& direction);

    void Start() override;
    void Update() override;
};
