/*
 * Resets the trigger on each update, so repeated requests leave nothing pending.
 */
#include "fighters/Weaponchange.h"

#include "engine/anim/Animator.h"

void Weaponchange::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    animator.ResetTrigger("changewea");
}
