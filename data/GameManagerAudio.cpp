/*
 * Plays, pauses and sets the volume of sounds looked up by part of their name. Awake claims the
 * shared instance, gives each listed sound its own audio source and then applies the saved volume
 * settings. The by-name calls go through Find, which logs and traces a miss, so an unknown name
 * does nothing or returns a neutral value.
 */
#include "data/GameManagerAudio.h"

#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

eng::InstanceSlot<GameManagerAudio> GameManagerAudio::instance;

void GameManagerAudio::Awake() {
    // A registry in a newly loaded scene gives way to the one that came through the load.
    if (!instance.Offer(*this)) {
        GetWorld().Destroy(&GetObject());
        return;
    }
    GetWorld().SurviveSceneLoads(GetObject());
    for (Sound& sound : sounds) {
        sound.source = std::make_shared<eng::AudioSource>();
        sound.source->SetClip(sound.clip);
        sound.source->SetVolume(sound.volume);
        sound.source->SetPitch(sound.pitch);
        sound.source->SetLoop(sound.loop);
        if (sound.playOnAwake) sound.source->Play();
    }
    // Comes after the loop because it needs the sources; it replaces the unscaled volumes set
    // there.
    ApplyVolumes(GameSettings::Get(GetWorld(), GameSettings::kMusicVolume),
                 GameSettings::Get(GetWorld(), GameSettings::kSfxVolume));
}

// Starts from the sound's own volume, not the source's current one, so repeated calls do not
// compound: a loop at 0.5 with music at 40 plays at 0.2.
void GameManagerAudio::ApplyVolumes(int music, int effects) {
    for (Sound& sound : sounds)
        if (sound.source) sound.source->SetVolume(sound.volume * static_cast<float>(sound.loop ? music : effects) / 100.0f);
}

// The first sound whose name contains the request: "SwordHit" finds SwordHit1, list order
// decides between several.
Sound* GameManagerAudio::Find(const std::string& name) {
    for (Sound& sound : sounds)
        if (sound.name.find(name) != std::string::npos && sound.source) return &sound;
    eng::Log::Warning("Sound: " + name + "Missing");
    eng::Trace::Emit("sound_missing", {{"name", name}});
    return nullptr;
}

void GameManagerAudio::Play(const std::string& name) {
    if (Sound* sound = Find(name)) {
        sound->source->Play();
        eng::Trace::Emit("sound_played", {{"name", sound->name}});
    }
}

void GameManagerAudio::Pause(const std::string& name) {
    if (Sound* sound = Find(name)) sound->source->Pause();
}

// Sets the source directly, without the settings' scale, and lasts until the next ApplyVolumes.
void GameManagerAudio::ControlVolum(const std::string& name, float vol) {
    if (Sound* sound = Find(name)) sound->source->SetVolume(vol);
}

// Gives the source's current volume, including the settings' scale or a ControlVolum change.
float GameManagerAudio::DefaultValue(const std::string& name) {
    Sound* sound = Find(name);
    return sound ? sound->source->Volume() : 0.0f;
}

bool GameManagerAudio::IsPlaying(const std::string& name) {
    const Sound* sound = Find(name);
    return sound && sound->source->IsPlaying();
}
