/*
 * Checks the game's sound list and the files it names: that each entry loads, that lookups by
 * partial name find the intended sound, and that levels and looping suit music and effects. The
 * list is read anew in each test, and clips are decoded through a device on the dummy driver where
 * samples are needed. Entries may omit volume, pitch and loop, which then count as 0.7, 1 and
 * false.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
    // If the file cannot be opened, parse throws on the empty stream and the calling test fails.
    std::ifstream in(SoundPath("sounds.json"));
    return nlohmann::json::parse(in);
}

// The first sound whose name contains `request`, as the game looks sounds up.
std::string FirstMatch(const nlohmann::json& sounds, const std::string& request) {
    // List order decides between several matches, so moving entries in the list can change which
    // sound a short request plays.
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
        eng::AudioClip::FinishDecoding();
        EXPECT_GT(clip.Frames(), 0) << name;
    }
    // Any line logged while loading is a failure, even if the clip came out with frames.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

TEST(SoundAssets, NamesTheGamePlaysAreFoundFirst) {
    const nlohmann::json sounds = ReadSoundList();
    // Most requests are full names, which guards against an earlier entry containing them. The
    // last two are partial: "SwordHit" fits several sounds and must give SwordHit1, while "Crit"
    // must give SwordHitCrit.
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

// The first output channel of a decoded clip; the device mixes 16-bit samples.
std::vector<int> Samples(const eng::AudioClip& clip, const eng::AudioDevice& device) {
    eng::AudioClip::FinishDecoding();
    // This cast is valid only for 16-bit output, so a caller must check the device format first.
    const auto* data = reinterpret_cast<const std::int16_t*>(clip.Chunk()->abuf);
    std::vector<int> samples;
    // Channels are interleaved, so the step is one whole frame: with two channels this reads items
    // 0, 2, 4 and so on.
    for (int i = 0; i < clip.Frames(); ++i) samples.push_back(data[i * device.OutputChannels()]);
    return samples;
}

int Peak(const std::vector<int>& samples) {
    int peak = 0;
    // The samples are already int, so abs(-32768) gives 32768 without overflow.
    for (int s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// What a listener hears as clicks or imbalance: effects that do not start and end on
// silence, effects louder than the music.
TEST(SoundAssets, EffectsEndOnSilenceBelowTheMusic) {
    audio_test::AudioDriverScope driver("dummy");
    eng::AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    ASSERT_EQ(device.Format(), AUDIO_S16SYS);
    constexpr int kQuiet = 100;  // about -50 dBFS
    float loudestEffect = 0.0f;
    // Starts far above any 16-bit peak, so the first music entry replaces it.
    float quietestMusic = 1e9f;
    for (const auto& sound : ReadSoundList()) {
        const std::string name = sound.at("name");
        const std::vector<int> s = Samples(eng::AudioClip::Load(SoundPath(sound.at("file"))), device);
        // Guards front() and back() below, which are undefined on an empty vector.
        ASSERT_GT(s.size(), 1u) << name;
        // Loudness is the peak scaled by the listed volume: a peak of 20000 at 0.7 counts as
        // 14000.
        const float heard = Peak(s) * sound.value("volume", 0.7f);
        // Looping entries are the music. They skip the silence checks, since a loop runs from its
        // end straight into its start.
        if (sound.value("loop", false)) {
            quietestMusic = std::min(quietestMusic, heard);
            continue;
        }
        EXPECT_LE(std::abs(s.front()), kQuiet) << name;
        EXPECT_LE(std::abs(s.back()), kQuiet) << name;
        loudestEffect = std::max(loudestEffect, heard);
    }
    // Comparing the two extremes covers every pairing of effect and music.
    EXPECT_LT(loudestEffect, quietestMusic);
}

TEST(SoundAssets, MusicLoopsAndEffectsDoNot) {
    for (const auto& sound : ReadSoundList()) {
        const std::string name = sound.at("name");
        // "Loop" in the name marks music, and the loop flag must agree in both directions.
        const bool music = name.find("Loop") != std::string::npos;
        EXPECT_EQ(sound.value("loop", false), music) << name;
    }
}

}  // namespace
