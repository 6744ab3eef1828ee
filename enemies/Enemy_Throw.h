#pragma once
#include <glm/glm.hpp>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// An enemy's throw: entering the state orders one projectile from the enemy's spawner point
// `timedelay` seconds later; in volley mode (`isArrow`) each following frame orders one more
// arrow, each k units per second faster along x (`arrowVertical`) or along y, until
// `countArrow` have followed the first. The launch velocity and the damage are written onto
// the projectile's template as each is ordered, and each copy takes what the template holds
// when its own wait ends: a `timedelay` under one frame gives each arrow its own.
class Enemy_Throw : public eng::StateMachineBehaviour {
public:
    eng::Ref<eng::Object> prefabsThrow;
    float timedelay = 0.0f;
    bool isArrow = false;
    glm::vec2 arrowFroce{0.0f};
    int countArrow = 0;
    bool arrowVertical = false;
    int countime = 0;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void DeclareFields(eng::BehaviourFields& fields) override;

private:
    // Writes the k-th arrow's velocity (k = 0 the first) and the thrower's damage onto the
    // template, then orders the launch.
    void Order(eng::Animator& animator, int k);
};
