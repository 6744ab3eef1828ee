/*
 * Plays the configured clip through the audio manager on state entry; an empty clip name means a
 * silent attack.
 */
#include "fighters/AttackBehaviour.h"

#include "data/GameManagerAudio.h"

void AttackBehaviour::DeclareFields(eng::BehaviourFields& fields) { fields.Add("attackclip", attackclip); }

void AttackBehaviour::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&) {
    if (attackclip.empty()) return;
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play(attackclip);
}
