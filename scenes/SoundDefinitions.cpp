#include "scenes/SoundDefinitions.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/ResourceStore.h"

namespace {

constexpr const char* kSoundList = "Sounds/sounds.json";

bool Fits(const nlohmann::json& value, const std::string&) { return value.is_string(); }
bool Fits(const nlohmann::json& value, const float&) { return value.is_number(); }
bool Fits(const nlohmann::json& value, const bool&) { return value.is_boolean(); }

// A value of the wrong type keeps the field's default with a warning, as in every other
// packaged data file, instead of stopping the whole scene.
template <class T>
void Read(const nlohmann::json& entry, std::size_t index, const char* key, T& field) {
    const auto it = entry.find(key);
    if (it == entry.end()) return;
    if (Fits(*it, field)) {
        field = it->get<T>();
        return;
    }
    eng::Log::Warning(std::string(kSoundList) + ": [" + std::to_string(index) + "]." + key +
                      ": wrong type; kept the default");
}

}  // namespace

std::vector<Sound> LoadSoundDefinitions(const eng::ResourceStore& resources) {
    std::vector<Sound> sounds;
    const std::optional<std::string> text = resources.LoadText(kSoundList);
    if (!text) return sounds;
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) {
        eng::Log::Error(std::string(kSoundList) + ": not a list of sounds");
        return sounds;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        if (!entry.is_object()) continue;
        Sound sound;
        std::string file;
        Read(entry, i, "name", sound.name);
        Read(entry, i, "volume", sound.volume);
        Read(entry, i, "pitch", sound.pitch);
        Read(entry, i, "loop", sound.loop);
        Read(entry, i, "playOnAwake", sound.playOnAwake);
        Read(entry, i, "file", file);
        if (auto path = resources.ResolvePath("Sounds/" + file))
            sound.clip = eng::AudioClip::Load(path->string(), sound.pitch);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}
