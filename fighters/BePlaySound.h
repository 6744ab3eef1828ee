/*
 * Holds the sound name that DeclareFields registers as "namePlay" and OnStateEnter plays at each
 * entry.
 */
#pragma once
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

// Plays a sound.
class BePlaySound : public eng::StateMachineBehaviour {
public:
    std::string namePlay;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;
};
