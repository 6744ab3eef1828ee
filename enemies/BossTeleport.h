#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// The boss vanishes in this state and appears beside the player when it is left.
class BossTeleport : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
