/*
 * Starts the leap on entry if "onground" is set, then sets the "attack" trigger on updates that
 * find that flag set.
 */
#include "enemies/BossJump.h"

#include "enemies/BehaviourOwner.h"
#include "enemies/JumpToPlay.h"

void BossJump::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (!animator.GetBool("onground")) return;
    if (JumpToPlay* leap = OwnerOf<JumpToPlay>(animator)) leap->JumptoObject();
}

void BossJump::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (animator.GetBool("onground")) animator.SetTrigger("attack");
}
