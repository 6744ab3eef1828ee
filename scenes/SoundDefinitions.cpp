#include "scenes/SoundDefinitions.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/ResourceStore.h"

std::vector<Sound> LoadSoundDefinitions(const eng::ResourceStore& resources) {
    std::vector<Sound> sounds;
    const std::optional<std::string> text = resources.LoadText("Sounds/sounds.json");
    if (!text) return sounds;
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) {
        eng::Log::Error("Sounds/sounds.json: not a list of sounds");
        return sounds;
    }
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object()) continue;
        Sound sound;
        sound.name = entry.value("name", sound.name);
        sound.volume = entry.value("volume", sound.volume);
        sound.pitch = entry.value("pitch", sound.pitch);
        sound.loop = entry.value("loop", sound.loop);
        sound.playOnAwake = entry.value("playOnAwake", sound.playOnAwake);
        if (auto path = resources.ResolvePath("Sounds/" + entry.value("file", std::string())))
            sound.clip = eng::AudioClip::Load(path->string(), sound.pitch);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}
