#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody2D;
}

// The boss's slide: a dash along its facing at `slideSpeed`, kept by the body's own motion.
class BossSlide : public eng::StateMachineBehaviour {
public:
    float slideSpeed = 0.0f;
    eng::Ref<eng::Rigidbody2D> myrb;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;
};
