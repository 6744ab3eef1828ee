#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// The slide: evasion and dash while it runs, a trail left where it began.
class SlideBehaviour : public eng::StateMachineBehaviour {
public:
    // An object template: scene code fills it on the template's animator.
    eng::Ref<eng::Object> dasheffect;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
