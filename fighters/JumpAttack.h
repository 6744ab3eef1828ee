#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// An attack in the air, remembered until the fighter lands.
class JumpAttack : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
