#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// The jump state: a spring on a real take-off, a thump on a hard landing.
class JumpBehaviour : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
