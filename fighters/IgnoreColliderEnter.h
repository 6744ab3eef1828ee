#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Moves the owner onto the pass-through layer.
class IgnoreColliderEnter : public eng::StateMachineBehaviour {
public:
    static constexpr int kPassThroughLayer = 15;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
