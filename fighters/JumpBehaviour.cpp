/*
 * Plays the jump sounds by comparing the animator's vertical speed with two thresholds as the
 * state begins and ends.
 */
#include "fighters/JumpBehaviour.h"

#include "data/GameManagerAudio.h"
#include "engine/anim/Animator.h"

namespace {
// Vertical speeds beyond these mark a real take-off and a hard landing.
constexpr float kTakeOffSpeed = 6.0f;
constexpr float kLandingSpeed = -6.0f;

void Play(const char* name) {
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play(name);
}
}  // namespace

void JumpBehaviour::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (animator.GetFloat("vspeed") > kTakeOffSpeed) Play("PlayJump");
}

void JumpBehaviour::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    // Falling at -8 is not enough: leaving the state in mid-air, with onground still false, makes
    // no thump.
    if (animator.GetFloat("vspeed") < kLandingSpeed && animator.GetBool("onground")) Play("PlayLand");
}
