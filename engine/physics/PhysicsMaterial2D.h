#pragma once

namespace eng {

// Surface of a collider. Fighters use zero friction so that they slide down walls instead
// of sticking to them.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

}  // namespace eng
