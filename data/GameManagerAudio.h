#pragma once
#include <string>
#include <vector>

#include "data/Sound.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

// The game's one sound player: every effect and music loop by name. Its object survives
// scene loads so music carries on through scene changes; a registry in a newly loaded
// scene removes its own object.
class GameManagerAudio : public eng::Cloneable<GameManagerAudio> {
public:
    static GameManagerAudio* Instance() { return instance.Get(); }

    std::vector<Sound> sounds;

    void Play(const std::string& name);
    void Pause(const std::string& name);
    void ControlVolum(const std::string& name, float vol);
    float DefaultValue(const std::string& name);
    // Whether the sound found by `name` is playing now (not paused, not finished).
    bool IsPlaying(const std::string& name);
    // Scales every sound's own volume by the music volume (the looping sounds) or the
    // effects volume (all others), 0..100 each.
    void ApplyVolumes(int music, int effects);

    void Awake() override;

private:
    Sound* Find(const std::string& name);
    static eng::InstanceSlot<GameManagerAudio> instance;
};
