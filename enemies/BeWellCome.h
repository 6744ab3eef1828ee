#pragma once
#include "core/GM_CORE.h"
#include "engine/anim/StateMachineBehaviour.h"

// The boss's entrance: while its state runs the game watches (the player stands still, the
// spawner waits); when it ends the camera follows the player again, the game goes back to
// the status it had, and the boss may move.
class BeWellCome : public eng::StateMachineBehaviour {
public:
    GM_CORE::GameStatus temp = GM_CORE::GameStatus::BeforeGameStart;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
