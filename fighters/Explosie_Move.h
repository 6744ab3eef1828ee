#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
class Rigidbody2D;
}  // namespace eng

// A bomb lobbed at the player at `initialAngle` and bursting on the first thing it touches:
// the camera shakes, "Explosion" plays, the blast effect (whose collider does the hurting)
// takes the bomb's place.
class Explosie_Move : public eng::Cloneable<Explosie_Move> {
public:
    eng::Ref<eng::Rigidbody2D> myrb;
    float initialAngle = 45.0f;
    eng::Ref<eng::Object> prefabsEffect;
    eng::Ref<eng::Object> Target;

    // The launch speed along the throw for a target `d` away and `y0` below, under gravity g.
    // The fall is taken twice as strong as g, so a bomb whose body falls at twice the
    // gravity setting lands on its target. A target too high for the angle is aimed at as
    // though it stood level with the bomb; with no distance (d = 0) there is nothing to aim
    // at and the bomb is dropped (speed 0). The answer is always a finite number.
    static float LaunchSpeed(float g, float angleDegrees, float d, float y0);

    void Start() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

private:
    bool m_burst = false;
};
