#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Returns the owner to the layer it started on.
class RevertColliderExit : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
