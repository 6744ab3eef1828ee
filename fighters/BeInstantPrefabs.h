#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// Spawns an effect at the fighter's spawn point.
class BeInstantPrefabs : public eng::StateMachineBehaviour {
public:
    // Scene code fills the template on the template's animator.
    eng::Ref<eng::Object> prefabsInstant;
    bool isParticle = false;
    eng::Color c = eng::Color::White();
    bool isChild = false;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;
};
