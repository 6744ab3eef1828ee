#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// Shakes the stage camera as the state begins: put it on the state in which a heavy blow
// lands, after the wind-up's own state.
class BeCameraShake : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
