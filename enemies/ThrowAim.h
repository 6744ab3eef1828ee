#pragma once
#include <glm/glm.hpp>

namespace eng {
class Object;
}

// What a throw writes onto a projectile's template before ordering a copy.

// The k-th arrow of a volley (k = 0 the first): (force.x × s, force.y), and k units per
// second more along x in the facing direction (`alongX`) or along y. `s` is the thrower's
// x scale, whose sign is its facing.
glm::vec2 VolleyVelocity(glm::vec2 force, float s, int k, bool alongX);
// Writes that velocity into the template's Arrow.
void AimVolleyArrow(eng::Object& projectile, glm::vec2 force, float s, int k, bool alongX);
