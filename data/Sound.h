#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

// One named sound of the registry, as packaged data describes it.
struct Sound {
    std::string name = "New Audio";
    eng::AudioClip clip;
    float volume = 0.7f;
    float pitch = 1.0f;
    bool loop = false;
    // Starts as soon as the registry does: the menu music.
    bool playOnAwake = false;
    // Made when the registry starts; shared so the registry's copies play the same source.
    std::shared_ptr<eng::AudioSource> source;
};
