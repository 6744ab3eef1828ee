/*
 * Records a projectile's name, planar position and launch velocity, and returns before building
 * the record when tracing is off.
 */
#include "fighters/ProjectileTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Trace.h"

void TraceLaunch(const eng::Object& projectile, glm::vec2 velocity) {
    if (!eng::Trace::Enabled()) return;
    const glm::vec3 at = projectile.GetTransform().Position();
    eng::Trace::Emit("projectile_launched", {{"template", projectile.Name()},
                                             {"position", {at.x, at.y}},
                                             {"velocity", {velocity.x, velocity.y}}});
}
