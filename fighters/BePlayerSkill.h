#pragma once
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

// The skill: spends its mana as it starts and shows the cost.
class BePlayerSkill : public eng::StateMachineBehaviour {
public:
    int manaCost = 0;
    std::string nameTrigger;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;
};
