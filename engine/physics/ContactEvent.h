#pragma once
#include <array>

#include <box2d/b2_math.h>

#include "engine/core/Handle.h"

namespace eng {

// One contact change as Box2D reported it, kept by collider handles until it is delivered.
struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    Handle a;
    Handle b;
    // The objects of the colliders' bodies when the contact changed: a collider switched off
    // has left its body by the time its exit is delivered.
    Handle bodyObjectA;
    Handle bodyObjectB;
    // Solid contacts only: the world manifold (normal from a toward b) and b's velocity
    // relative to a's at the first point.
    b2Vec2 normal{0.0f, 0.0f};
    std::array<b2Vec2, 2> points{};
    int pointCount = 0;
    b2Vec2 relativeVelocity{0.0f, 0.0f};
};

}  // namespace eng
