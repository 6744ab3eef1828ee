#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Clears a weapon change request while its state runs.
class Weaponchange : public eng::StateMachineBehaviour {
public:
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
