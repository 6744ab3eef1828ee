/*
 * Moves a projectile through its phases, with time counting down the first two. The phases are
 * separate tests in order, so a change of phase already acts in the same frame.
 */
#include "fighters/SoulFindTarget.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/ProjectileTrace.h"

glm::quat SoulFindTarget::LookRotation(const glm::vec3& direction) {
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

void SoulFindTarget::Start() {
    myrb = GetObject().GetComponent<eng::Rigidbody2D>();
    const glm::vec3 at = GetTransform().Position();
    // Turns the offset into a world position, once; z stays the offset's own.
    Target += glm::vec3(at.x, at.y, 0.0f);
    time = waitTime;
}

void SoulFindTarget::Update() {
    eng::World& world = GetWorld();
    const float deltaTime = world.GetTime().DeltaTime();
    eng::Transform& transform = GetTransform();
    if (type <= 1) time -= deltaTime;
    // Covers a hundredth of the remaining way per frame: 10 units away it moves 0.1, then ever
    // less.
    if (time > 0.0f && type == 0) transform.SetPosition(glm::mix(transform.Position(), Target, kHoverFactor));
    if (type == 0 && time <= 0.0f) {
        time = kAimTime;
        type = 1;
    }
    if (type == 1 && time > 0.0f) {
        // With no player found, the last Target stays in use.
        if (eng::Object* player = world.FindWithTag("Player")) Target = player->GetTransform().Position();
        const glm::vec3 toTarget = Target - transform.Position();
        // Straight above or below (or on it) there is no right axis to turn to: hold still.
        if (glm::length(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), toTarget)) > 0.0f) {
            // A long frame of 0.5 s would give 1.5 and turn past the player; the clamp stops at 1.
            const float fraction = std::clamp(kTurnRate * deltaTime, 0.0f, 1.0f);
            transform.SetRotation(glm::slerp(transform.Rotation(), LookRotation(toTarget), fraction));
        }
    } else if (type == 1) {
        type = 2;
    }
    if (type != 2) return;
    const glm::vec3 right = transform.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec2 velocity = glm::vec2(right) * (direct * kLaunchSpeed);
    if (myrb) myrb->SetVelocity(velocity);
    world.Destroy(&GetObject(), kFlightLife);
    // No branch matches 3, so the launch happens once.
    type = 3;
    TraceLaunch(GetObject(), velocity);
}
