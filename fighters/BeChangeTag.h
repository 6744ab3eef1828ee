/*
 * Holds the tag that DeclareFields registers as "newtag" and OnStateEnter applies to the object
 * owning the animator.
 */
#pragma once
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

// Retags the owner.
class BeChangeTag : public eng::StateMachineBehaviour {
public:
    std::string newtag;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;
};
