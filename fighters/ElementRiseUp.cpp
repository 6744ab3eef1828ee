/*
 * Sets its own place and angle once, in Start, from the player's position and `pos`; with no
 * player it stays at zero size where it was spawned.
 */
#include "fighters/ElementRiseUp.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "fighters/ProjectileTrace.h"

void ElementRiseUp::Start() {
    eng::Transform& transform = GetTransform();
    transform.localScale = glm::vec3(0.0f);
    eng::Object* player = GetWorld().FindWithTag("Player");
    if (!player) return;
    const glm::vec3 p = player->GetTransform().Position();
    // With pos 1 and the player at x 5, the spike stands at x 3 with 20 taken off its angle. An
    // equal x counts as the right side.
    const bool throwerOnTheLeft = pos < p.x;
    transform.SetAngle(transform.Angle() + (throwerOnTheLeft ? -kLean : kLean));
    transform.SetPosition({p.x + (throwerOnTheLeft ? -kBeside : kBeside), 0.0f, 0.0f});
    TraceLaunch(GetObject(), glm::vec2(0.0f));
}
