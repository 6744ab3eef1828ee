#pragma once
#include <glm/glm.hpp>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// A boss's throw: one projectile per visit, `timedelay` seconds after the state begins; in
// volley mode `countArrow` more arrows follow, ordered on the next frames, arrow k leaving k
// units per second faster along y (or along x for `arrowVertical`); a thrown blade is an
// arrow here too. An arrow takes the velocity the template holds when its own wait ends,
// so a volley spreads only when that wait is at most a frame. Counting mode (`usedCount`)
// refreshes the template's damage every `timedelay` seconds up to `countArrow` steps and
// launches nothing.
class BossThrow : public eng::StateMachineBehaviour {
public:
    eng::Ref<eng::Object> prefabsThrow;
    float timedelay = 0.0f;
    bool isArrow = false;
    glm::vec2 arrowFroce{0.0f};
    int countArrow = 0;
    bool arrowVertical = false;
    bool usedCount = false;
    int countime = 0;
    float time = 0.0f;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;

private:
    // Writes the thrower's values onto the template for arrow k (0 the first) and orders it.
    void Launch(eng::Animator& animator, int k);
    void RefreshDamage(eng::Animator& animator);
};
