#pragma once
#include <array>

#include <glm/glm.hpp>

namespace eng {

class Collider2D;
class Object;
class Rigidbody2D;

// What a solid contact tells one side when it begins. Each side gets its own view: for the
// receiver, `collider` is the collider it met and `ownCollider` its own.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* ownCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the other side's body; null for a collider of its own
    glm::vec2 normal{0.0f};            // unit, pointing from the other collider toward ours
    std::array<glm::vec2, 2> points{};
    int pointCount = 0;
    glm::vec2 relativeVelocity{0.0f};  // the other side's velocity minus ours, at the contact

    Object& OtherObject() const;
};

}  // namespace eng
