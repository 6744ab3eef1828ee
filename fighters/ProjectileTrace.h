#pragma once
#include <glm/glm.hpp>

namespace eng {
class Object;
}

// The trace's "projectile_launched" line: which template left, from where, how fast.
void TraceLaunch(const eng::Object& projectile, glm::vec2 velocity);
