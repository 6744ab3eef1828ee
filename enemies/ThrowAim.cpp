/*
 * Computes a volley arrow's velocity and stores it in the projectile's Arrow; a projectile without
 * one is left unchanged.
 */
#include "enemies/ThrowAim.h"

#include "engine/core/Object.h"
#include "fighters/Arrow.h"

glm::vec2 VolleyVelocity(glm::vec2 force, float s, int k, bool alongX) {
    const float step = static_cast<float>(k);
    // Force (4, 2), s = -1 and k = 3 give (-7, 2) along x, otherwise (-4, 5).
    return alongX ? glm::vec2(force.x * s + s * step, force.y) : glm::vec2(force.x * s, force.y + step);
}

void AimVolleyArrow(eng::Object& projectile, glm::vec2 force, float s, int k, bool alongX) {
    if (auto* arrow = projectile.GetComponent<Arrow>()) arrow->forceAngle = VolleyVelocity(force, s, k, alongX);
}
