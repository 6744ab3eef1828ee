#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// The fan of souls: one soul every `timedelay` seconds, soul k of n sent to hover at the
// angle 120°·k/n (from behind the boss, over its head, to ahead of it), each farther out;
// once all are out the state is asked to end with `animBack`.
class BossThrowBack : public eng::StateMachineBehaviour {
public:
    eng::Ref<eng::Object> prefabsThrow;
    float timedelay = 0.0f;
    glm::vec2 arrowFroce{0.0f};
    float countArrow = 0.0f;
    bool arrowVertical = false;
    bool usedCount = false;
    std::string animBack;
    float countime = 0.0f;
    float time = 0.0f;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;

    // Soul k of n: its hover offset for a thrower whose x scale is s.
    static glm::vec3 HoverOffset(float k, float n, float s);
};
