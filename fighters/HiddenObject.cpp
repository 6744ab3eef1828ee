/*
 * Deactivates the animator's object on state exit; nothing in this class reactivates it.
 */
#include "fighters/HiddenObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

void HiddenObject::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    animator.GetObject().SetActive(false);
}
