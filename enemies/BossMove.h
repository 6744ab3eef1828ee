#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// The boss's walk: one step toward the player each frame; it stops when the walk ends.
class BossMove : public eng::StateMachineBehaviour {
public:
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
