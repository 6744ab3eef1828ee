#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace audio_test {

// The effects the engine tests play: any short sound of the game will do.
inline std::string SoundPath(const std::string& file) {
    return std::string(INKBLADE_SOURCE_ASSETS) + "/Sounds/" + file;
}

// Points SDL at another audio driver for the scope, then puts the old value back.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) m_old = old;
        Set(driver);
    }
    ~AudioDriverScope() { m_old ? Set(m_old->c_str()) : Set(nullptr); }
    AudioDriverScope(const AudioDriverScope&) = delete;
    AudioDriverScope& operator=(const AudioDriverScope&) = delete;

    static void Set(const char* driver) {
        driver ? setenv("SDL_AUDIODRIVER", driver, 1) : unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> m_old;
};

}  // namespace audio_test
