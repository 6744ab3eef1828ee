#pragma once
#include <string>

namespace eng {
class World;
}

// The player's own settings in the preference store, with their defaults and ranges. The
// settings panel writes them; each place that they change reads them when it acts.
class GameSettings {
public:
    static constexpr const char* kScreenShake = "ScreenShake";  // 1 on, 0 off
    static constexpr const char* kPadRumble = "PadRumble";      // 1 on, 0 off
    static constexpr const char* kMusicVolume = "MusicVolume";  // 0..100
    static constexpr const char* kSfxVolume = "SfxVolume";      // 0..100
    static constexpr const char* kFullscreen = "fullscreen";    // the host's: 1 fills the screen

    // The stored value, clamped to the key's range; the default (1 for the switches, 100 for
    // the volumes, 0 for fullscreen) when the key is unset or there is no store.
    static int Get(const eng::World& world, const char* key);
    // Stores the value, clamped, and traces "setting_changed".
    static void Set(eng::World& world, const char* key, int value);
    static void Set(eng::World& world, const char* key, const std::string& value);
    // A pad rumble of `strength` 0..1 for `seconds`, unless the player turned it off.
    static void Rumble(eng::World& world, float strength, float seconds);
};
