/*
 * Sets the animator's object to the configured tag on state entry; nothing here restores the
 * previous tag.
 */
#include "fighters/BeChangeTag.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

void BeChangeTag::DeclareFields(eng::BehaviourFields& fields) { fields.Add("newtag", newtag); }

void BeChangeTag::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    animator.GetObject().SetTag(newtag);
}
