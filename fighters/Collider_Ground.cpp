/*
 * Switches contact between the platform's solid box and the player's box off when the player
 * enters the trigger and back on when it leaves, both by way of PassThrough. Start looks the
 * player up by object name and makes the platform's own two colliders ignore each other.
 */
#include "fighters/Collider_Ground.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

void Collider_Ground::Start() {
    if (eng::Object* player = GetWorld().Find(kPlayerName)) playerCollider = player->GetComponent<eng::BoxCollider2D>();
    eng::PhysicsWorld* physics = GetWorld().GetSystem<eng::PhysicsWorld>();
    if (physics && platformCollider && platformTrigger) physics->IgnoreCollision(*platformCollider, *platformTrigger);
}

void Collider_Ground::OnTriggerEnter2D(eng::Collider2D& other) { PassThrough(other, true); }

void Collider_Ground::OnTriggerExit2D(eng::Collider2D& other) { PassThrough(other, false); }

void Collider_Ground::PassThrough(eng::Collider2D& other, bool pass) {
    // Matched by object name, so other bodies in the zone still collide with the platform.
    if (other.GetObject().Name() != kPlayerName) return;
    // The player may be born after the platform's first run, or born again after a death.
    if (!playerCollider) playerCollider = other.GetObject().GetComponent<eng::BoxCollider2D>();
    eng::PhysicsWorld* physics = GetWorld().GetSystem<eng::PhysicsWorld>();
    if (physics && platformCollider && playerCollider) physics->IgnoreCollision(*platformCollider, *playerCollider, pass);
}
