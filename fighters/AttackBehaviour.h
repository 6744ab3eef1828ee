/*
 * Holds one clip name, which DeclareFields registers as "attackclip" and OnStateEnter reads each
 * time the state begins.
 */
#pragma once
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

// An attack state: the swing's sound.
class AttackBehaviour : public eng::StateMachineBehaviour {
public:
    std::string attackclip;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;
};
