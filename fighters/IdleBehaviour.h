#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Back at rest, the pending attack and jump presses are dropped.
class IdleBehaviour : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
