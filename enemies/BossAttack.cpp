/*
 * Turns the owning boss toward its target once, on state entry.
 */
#include "enemies/BossAttack.h"

#include "enemies/BehaviourOwner.h"
#include "enemies/Boss.h"

void BossAttack::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (Boss* boss = OwnerOf<Boss>(animator)) boss->LookAtTarget();
}
