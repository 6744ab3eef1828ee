#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// An enemy's walk: each frame it walks the way it faces (backwards while it waits between
// attacks), and it stands still once the state is left.
class Enemy_Move : public eng::StateMachineBehaviour {
public:
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
