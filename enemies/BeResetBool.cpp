/*
 * Raises the owning Boss's nextstage flag, which Boss::Update consumes to draw another row.
 */
#include "enemies/BeResetBool.h"

#include "enemies/BehaviourOwner.h"
#include "enemies/Boss.h"

void BeResetBool::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (Boss* boss = OwnerOf<Boss>(animator)) boss->nextstage = true;
}
