#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// On the camera's shake state: a player who has turned screen shake off (preference
// "ScreenShake" 0) gets the still camera back before the shake moves the view.
class ScreenShakeSetting : public eng::StateMachineBehaviour {
public:
    static constexpr const char* kPreference = "ScreenShake";
    static constexpr const char* kStillState = "Still";

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
