/*
 * Undoes a layer change when the state ends; an owner without a Characters component keeps the
 * layer it has.
 */
#include "fighters/RevertColliderExit.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "fighters/Characters.h"

void RevertColliderExit::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    eng::Object& owner = animator.GetObject();
    if (auto* fighter = owner.GetComponent<Characters>()) owner.SetLayer(fighter->defaultLayer);
}
