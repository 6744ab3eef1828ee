#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Ends a boss's attack cycle: when the action's last state is left, the next cycle may begin.
class BeResetBool : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
