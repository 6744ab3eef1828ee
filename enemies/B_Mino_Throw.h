#pragma once
#include <glm/glm.hpp>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// A throw from a fixed point beside the thrower, `timedelay` seconds into the state (the
// wind-up), then again every ten seconds should the state last that long.
class B_Mino_Throw : public eng::StateMachineBehaviour {
public:
    static constexpr float kRepeat = 10.0f;

    eng::Ref<eng::Object> prefabsThrow;
    float timedelay = 0.0f;
    glm::vec2 pos{0.0f};
    float timetemp = 0.0f;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;
};
