/*
 * Passes the configured name to the audio manager on state entry, and does nothing when no manager
 * exists.
 */
#include "fighters/BePlaySound.h"

#include "data/GameManagerAudio.h"

void BePlaySound::DeclareFields(eng::BehaviourFields& fields) { fields.Add("namePlay", namePlay); }

void BePlaySound::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&) {
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play(namePlay);
}
