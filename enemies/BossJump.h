#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// The boss's leap at the player, taken only from the ground; on landing it attacks.
class BossJump : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
