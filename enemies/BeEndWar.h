#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// The end of the fight: when this state is left the map level panel opens.
class BeEndWar : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
