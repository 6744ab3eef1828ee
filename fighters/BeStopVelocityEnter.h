#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Stops the owner's body dead.
class BeStopVelocityEnter : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
