/*
 * Turns the packaged sound list into Sound values, kept in list order, loading each clip along the
 * way. The first bad entry throws at the JSON value to blame, so a caller gets the whole list or
 * nothing.
 */
#include "scenes/SoundDefinitions.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/JsonReader.h"
#include "engine/platform/ResourceStore.h"

namespace {

constexpr const char* kSoundList = "Sounds/sounds.json";

}  // namespace

std::vector<Sound> LoadSoundDefinitions(const eng::ResourceStore& resources) {
    const eng::JsonDocument document = eng::JsonDocument::Load(resources, kSoundList);
    std::vector<Sound> sounds;
    for (const eng::JsonValue& entry : document.Root().Elements()) {
        Sound sound;
        const eng::JsonValue name = entry.Required("name");
        sound.name = name.As<std::string>();
        for (const Sound& earlier : sounds)
            if (earlier.name == sound.name) name.Fail("a second sound named \"" + sound.name + "\"");
        sound.volume = entry.Optional("volume", sound.volume);
        sound.pitch = entry.Optional("pitch", sound.pitch);
        sound.loop = entry.Optional("loop", sound.loop);
        sound.playOnAwake = entry.Optional("playOnAwake", sound.playOnAwake);
        const eng::JsonValue file = entry.Required("file");
        const std::string relative = "Sounds/" + file.As<std::string>();
        const std::optional<std::filesystem::path> path = resources.ResolvePath(relative);
        std::error_code error;
        // The error_code overload returns false when the file query itself fails, so that case
        // also ends in the JSON error at "file" instead of a filesystem exception.
        if (!path || !std::filesystem::is_regular_file(*path, error)) file.Fail("no sound file " + relative);
        // Loading takes the pitch, so "pitch" has to be read before this.
        sound.clip = eng::AudioClip::Load(path->string(), sound.pitch);
        sounds.push_back(std::move(sound));
    }
    document.CheckAllRead();
    return sounds;
}
