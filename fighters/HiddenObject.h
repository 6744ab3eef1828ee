#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Hides the owner when its state ends.
class HiddenObject : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
