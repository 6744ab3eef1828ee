#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audio_test::SoundPath;

nlohmann::json ReadSoundList() {
    std::ifstream in(SoundPath("sounds.json"));
    return nlohmann::json::parse(in);
}

// The first sound whose name contains `request`, as the game looks sounds up.
std::string FirstMatch(const nlohmann::json& sounds, const std::string& request) {
    for (const auto& sound : sounds) {
        const std::string name = sound.at("name");
        if (name.find(request) != std::string::npos) return name;
    }
    return "";
}

TEST(SoundAssets, EveryListedFileLoads) {
    audio_test::AudioDriverScope driver("dummy");
    eng::AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    eng::LogCapture log;
    const nlohmann::json sounds = ReadSoundList();
    ASSERT_FALSE(sounds.empty());
    for (const auto& sound : sounds) {
        const std::string name = sound.at("name");
        const float volume = sound.value("volume", 0.7f);
        EXPECT_GT(volume, 0.0f) << name;
        EXPECT_LE(volume, 1.0f) << name;
        const eng::AudioClip clip =
            eng::AudioClip::Load(SoundPath(sound.at("file")), sound.value("pitch", 1.0f));
        EXPECT_GT(clip.Frames(), 0) << name;
    }
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

TEST(SoundAssets, NamesTheGamePlaysAreFoundFirst) {
    const nlohmann::json sounds = ReadSoundList();
    const struct { const char* request; const char* found; } cases[] = {
        {"StartGame", "StartGame"},     {"DrinkPotion", "DrinkPotion"},
        {"CoinHit", "CoinHit"},         {"ScrollHit", "ScrollHit"},
        {"AchiGold", "AchiGold"},       {"LightLoop", "LightLoop"},
        {"SwordHit1", "SwordHit1"},     {"SwordHit2", "SwordHit2"},
        {"SwordHit3", "SwordHit3"},     {"SwordHitCrit", "SwordHitCrit"},
        {"PlayJump", "PlayJump"},       {"PlayLand", "PlayLand"},
        {"PlayDash01", "PlayDash01"},   {"Explosion", "Explosion"},
        {"SwordHit", "SwordHit1"},      {"Crit", "SwordHitCrit"},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstMatch(sounds, c.request), c.found) << c.request;
}

TEST(SoundAssets, MusicLoopsAndEffectsDoNot) {
    for (const auto& sound : ReadSoundList()) {
        const std::string name = sound.at("name");
        const bool music = name.find("Loop") != std::string::npos;
        EXPECT_EQ(sound.value("loop", false), music) << name;
    }
}

}  // namespace
