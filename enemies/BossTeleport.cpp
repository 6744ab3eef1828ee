/*
 * Calls the boss's Teleport when the state is left, not on entry.
 */
#include "enemies/BossTeleport.h"

#include "enemies/BehaviourOwner.h"
#include "enemies/Boss.h"

void BossTeleport::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (Boss* boss = OwnerOf<Boss>(animator)) boss->Teleport();
}
