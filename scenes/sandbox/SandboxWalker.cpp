/*
 * Moves a figure by setting its body's velocity from the input, with jumps allowed only on the
 * ground. Update records a jump press and FixedUpdate uses it up, so a press is not lost in a
 * frame that runs no physics step.
 */
#include "scenes/sandbox/SandboxWalker.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

void SandboxWalker::Update() {
    if (auto* input = GetWorld().GetSystem<eng::Input>())
        if (input->GetActionDown("jump")) m_jumpQueued = true;
}

bool SandboxWalker::OnGround() const {
    const auto* physics = GetWorld().GetSystem<eng::PhysicsWorld>();
    if (!physics) return false;
    const glm::vec2 feet(GetTransform().Position());
    // The probe starts slightly above the feet and ends groundProbe below them, 0.2 in all at the
    // default.
    const auto hit = physics->Linecast(feet + glm::vec2(0.0f, 0.05f), feet - glm::vec2(0.0f, groundProbe));
    return hit && &hit->collider->GetObject() != &GetObject();
}

void SandboxWalker::FixedUpdate() {
    auto* body = GetObject().GetComponent<eng::Rigidbody2D>();
    auto* input = GetWorld().GetSystem<eng::Input>();
    if (!body || !input) return;
    const float axis = input->GetAxis("move");
    const bool grounded = OnGround();
    glm::vec2 velocity = body->Velocity();
    velocity.x = axis * runSpeed;
    if (m_jumpQueued && grounded) velocity.y = jumpSpeed;
    // Cleared even when no jump happened, so a press in mid-air does not fire on landing.
    m_jumpQueued = false;
    body->SetVelocity(velocity);
    if (std::abs(axis) > 0.01f) {
        glm::vec3& scale = GetTransform().localScale;
        // Taking the absolute value first stops the figure flipping on each step: 1.5 or -1.5
        // becomes -1.5 when moving left. Near zero input the last facing stays.
        scale.x = std::abs(scale.x) * (axis < 0.0f ? -1.0f : 1.0f);
    }
    if (auto* animator = GetObject().GetComponent<eng::Animator>()) {
        animator->SetFloat("hspeed", std::abs(velocity.x));
        animator->SetFloat("vspeed", velocity.y);
        animator->SetBool("onground", grounded);
    }
}
