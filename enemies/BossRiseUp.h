#pragma once
#include <string>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// Spikes out of the ground beside the player: `countRiseUp` of them, one every `timedelay`
// seconds, each on the side where the boss stood; then the state is asked to end.
class BossRiseUp : public eng::StateMachineBehaviour {
public:
    eng::Ref<eng::Object> prefabsRiseUp;
    float timedelay = 0.0f;
    int countRiseUp = 0;
    std::string animBack;
    int countime = 0;
    float time = 0.0f;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;
};
