/*
 * Starts the chosen track unless the audio manager already reports it as playing.
 */
#include "screens/MenuMusic.h"

#include "data/GameManagerAudio.h"

void MenuMusic::Start() {
    GameManagerAudio* audio = GameManagerAudio::Instance();
    if (audio && !audio->IsPlaying(music)) audio->Play(music);
}
