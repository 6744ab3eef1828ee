/*
 * Looks for the tagged object each frame until one turns up, then asks the physics world to ignore
 * the pair of colliders.
 */
#include "fighters/IgnoreCollider.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

void IgnoreCollider::Update() {
    if (Target) return;
    eng::Object* found = GetWorld().FindWithTag(name);
    if (!found) return;
    // Setting Target ends the search, even if either object has no collider.
    Target = found;
    other = found->GetComponent<eng::Collider2D>();
    eng::Collider2D* own = GetObject().GetComponent<eng::Collider2D>();
    eng::PhysicsWorld* physics = GetWorld().GetSystem<eng::PhysicsWorld>();
    if (physics && own && other) physics->IgnoreCollision(*own, *other);
}
