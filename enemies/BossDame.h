#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// The boss's hurt state: leaving it clears the count of hits taken since the last time.
class BossDame : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
