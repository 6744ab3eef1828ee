/*
 * On state entry, sends the animator to the still state if the preference is 0; an unset
 * preference counts as 1, so shake stays on.
 */
#include "core/ScreenShakeSetting.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"

void ScreenShakeSetting::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    eng::AppServices* services = animator.GetWorld().GetService<eng::AppServices>();
    if (services && services->Preferences().GetInt(kPreference, 1) == 0) animator.Play(kStillState);
}
