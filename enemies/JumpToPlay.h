#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
class Rigidbody2D;
}  // namespace eng

// Throws its owner in a ballistic arc that lands a little short of the player, on the
// owner's side (the leap of the boss jump state).
class JumpToPlay : public eng::Cloneable<JumpToPlay> {
public:
    static constexpr float kLandShort = 3.0f;
    // The shortest leap: a target already at the landing point still gets a hop.
    static constexpr float kMinLeap = 0.5f;
    // A landing higher than this share of the aim line's rise over the leap is out of reach:
    // the speed would be more than twice a level leap's.
    static constexpr float kReachable = 0.25f;

    eng::Ref<eng::Rigidbody2D> myrb;
    float initialAngle = 45.0f;  // degrees above the horizontal
    eng::Ref<eng::Object> Target;

    void Start() override;
    void JumptoObject();

    // The launch velocity for a leap of horizontal distance d toward `dir` (+1 right, -1
    // left), starting h above the landing point (negative: the landing point is higher),
    // under gravity g, at `angleDegrees`. Every leap covers at least kMinLeap; a landing
    // point the angle cannot reach (too high, or so high that the speed would be more than twice
    // a level leap's) gets the leap of a level landing, so the body
    // always gets a finite speed; nothing when even that has none (a flat or vertical angle,
    // no gravity).
    static std::optional<glm::vec2> LaunchVelocity(float g, float d, float h, float angleDegrees, float dir);
};
