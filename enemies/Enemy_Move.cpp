/*
 * Ties an enemy's walking to its animation state: each update passes the owner's signed x scale to
 * the Enemy's walk, and leaving the state zeroes the body's velocity.
 */
#include "enemies/Enemy_Move.h"

#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

void Enemy_Move::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    eng::Object& owner = animator.GetObject();
    if (auto* enemy = owner.GetComponent<Enemy>()) enemy->GotoPlay(owner.GetTransform().localScale.x);
}

void Enemy_Move::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (auto* body = animator.GetObject().GetComponent<eng::Rigidbody2D>()) body->SetVelocity({0.0f, 0.0f});
}
