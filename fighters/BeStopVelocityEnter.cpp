/*
 * Zeroes both velocity components once on state entry; an owner without a Rigidbody2D is left as
 * it is.
 */
#include "fighters/BeStopVelocityEnter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

void BeStopVelocityEnter::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (auto* body = animator.GetObject().GetComponent<eng::Rigidbody2D>()) body->SetVelocity({0.0f, 0.0f});
}
