#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/ResourceStore.h"
#include "scenes/SoundDefinitions.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

std::vector<Sound> LoadList(const platform_test::TempDir& dir, const char* json) {
    std::filesystem::create_directories(dir.Path() / "Sounds");
    std::ofstream(dir.Path() / "Sounds" / "sounds.json") << json;
    return LoadSoundDefinitions(eng::ResourceStore(dir.Path()));
}

TEST(SoundDefinitions, AWrongTypedValueKeepsItsDefaultAndTheRestLoads) {
    platform_test::TempDir dir;
    eng::LogCapture log;
    const std::vector<Sound> sounds = LoadList(dir, R"([
        {"name": "CoinHit", "volume": "loud", "pitch": 1.5, "loop": 1, "file": 7},
        {"name": 12, "volume": 0.4, "playOnAwake": "yes"},
        {"name": "LightLoop", "loop": true, "playOnAwake": true}
    ])");
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0].name, "CoinHit");
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(sounds[0].pitch, 1.5f);
    EXPECT_FALSE(sounds[0].loop) << "a number is not a flag";
    EXPECT_EQ(sounds[1].name, "New Audio");
    EXPECT_FLOAT_EQ(sounds[1].volume, 0.4f);
    EXPECT_FALSE(sounds[1].playOnAwake);
    EXPECT_TRUE(sounds[2].loop);
    EXPECT_TRUE(sounds[2].playOnAwake);
    EXPECT_TRUE(log.Contains("Sounds/sounds.json: [0].volume: wrong type; kept the default"));
    EXPECT_TRUE(log.Contains("[0].loop"));
    EXPECT_TRUE(log.Contains("[0].file"));
    EXPECT_TRUE(log.Contains("[1].name"));
    EXPECT_TRUE(log.Contains("[1].playOnAwake"));
}

TEST(SoundDefinitions, AListThatIsNotAnArrayGivesNoSoundsAndOneError) {
    platform_test::TempDir dir;
    eng::LogCapture log;
    EXPECT_TRUE(LoadList(dir, R"({"name": "CoinHit"})").empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Error);
}

}  // namespace
