/*
 * Sets the layer on state entry only; this class does not restore it on exit.
 */
#include "fighters/IgnoreColliderEnter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

void IgnoreColliderEnter::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    animator.GetObject().SetLayer(kPassThroughLayer);
}
