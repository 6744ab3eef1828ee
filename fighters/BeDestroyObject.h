#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// Removes the owner, leaving a column of effects where it stood.
class BeDestroyObject : public eng::StateMachineBehaviour {
public:
    // Scene code fills the template on the template's animator.
    eng::Ref<eng::Object> prefabsEffect;
    int countPrefabs = 0;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;
};
