/*
 * Zeroes the owning boss's damecount whenever the hurt state is left.
 */
#include "enemies/BossDame.h"

#include "enemies/BehaviourOwner.h"
#include "enemies/Boss.h"

void BossDame::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (Boss* boss = OwnerOf<Boss>(animator)) boss->damecount = 0;
}
