#include "enemies/BeCameraShake.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

void BeCameraShake::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    // The camera's own state machine plays the shake, and leaves it out when shaking is off.
    if (eng::Object* camera = animator.GetObject().GetWorld().FindWithTag("MainCamera"))
        if (auto* shaker = camera->GetComponent<eng::Animator>()) shaker->SetTrigger("camerashake");
}
