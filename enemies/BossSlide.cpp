/*
 * Sets the horizontal speed once on entry, keeping the vertical speed so that falling is
 * undisturbed. Exit clears the "slide" trigger, so a leftover request cannot start another slide.
 */
#include "enemies/BossSlide.h"

#include "enemies/BehaviourOwner.h"
#include "engine/physics/Rigidbody2D.h"

void BossSlide::DeclareFields(eng::BehaviourFields& fields) { fields.Add("slideSpeed", slideSpeed); }

void BossSlide::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    myrb = OwnerOf<eng::Rigidbody2D>(animator);
    if (eng::Rigidbody2D* body = myrb.Get())
        body->SetVelocity({OwnerScaleX(animator) * slideSpeed, body->Velocity().y});
}

void BossSlide::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    animator.ResetTrigger("slide");
}
