#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// An attack state of a boss: the boss turns to the player as the attack begins.
class BossAttack : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
