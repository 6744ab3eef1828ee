/*
 * Writes a JSON sound list into a temporary folder, loads it through LoadSoundDefinitions and
 * checks either the parsed values or the exact error text. Each case has its own TempDir, so a
 * list written for one case cannot be read by the next. Faults arrive as eng::JsonError, whose
 * message gives the file, then the path of the value inside the JSON, then the reason.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/JsonReader.h"
#include "engine/platform/ResourceStore.h"
#include "scenes/SoundDefinitions.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

// The wav is empty, which is enough for an entry to refer to it. Both streams are temporaries, so
// each file is flushed and closed at the end of its own statement, before the load reads it.
std::vector<Sound> LoadList(const platform_test::TempDir& dir, const char* json) {
    std::filesystem::create_directories(dir.Path() / "Sounds");
    std::ofstream(dir.Path() / "Sounds" / "sounds.json") << json;
    std::ofstream(dir.Path() / "Sounds" / "CoinHit.wav") << "";
    return LoadSoundDefinitions(eng::ResourceStore(dir.Path()));
}

TEST(SoundDefinitions, LeftOutValuesKeepTheirDefaults) {
    platform_test::TempDir dir;
    const std::vector<Sound> sounds = LoadList(dir, R"([
        {"name": "CoinHit", "file": "CoinHit.wav", "pitch": 1.5},
        {"name": "LightLoop", "file": "CoinHit.wav", "loop": true, "playOnAwake": true, "volume": 0.4}
    ])");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].name, "CoinHit");
    // The first entry gives no volume, loop or playOnAwake, so these values come from the defaults
    // of Sound.
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(sounds[0].pitch, 1.5f);
    EXPECT_FALSE(sounds[0].loop);
    EXPECT_FALSE(sounds[0].playOnAwake);
    EXPECT_FLOAT_EQ(sounds[1].volume, 0.4f);
    EXPECT_TRUE(sounds[1].loop);
    EXPECT_TRUE(sounds[1].playOnAwake);
}

TEST(SoundDefinitions, AFaultInTheListIsOneLineNamingThePlace) {
    // Paths count entries from zero, so a repeated name is reported at /1, the later entry.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"name": "CoinHit"})", "Sounds/sounds.json: /: expected an array"},
        {R"([{"name": "CoinHit", "file": "CoinHit.wav", "volume": "loud"}])",
         "Sounds/sounds.json: /0/volume: expected a number"},
        {R"([{"name": "CoinHit", "file": "CoinHit.wav", "loop": 1}])", "Sounds/sounds.json: /0/loop: expected true or false"},
        {R"([{"file": "CoinHit.wav"}])", "Sounds/sounds.json: /0/name: missing"},
        {R"([{"name": "CoinHit", "file": "CoinHt.wav"}])", "Sounds/sounds.json: /0/file: no sound file Sounds/CoinHt.wav"},
        {R"([{"name": "CoinHit", "file": "CoinHit.wav"}, {"name": "CoinHit", "file": "CoinHit.wav"}])",
         "Sounds/sounds.json: /1/name: a second sound named \"CoinHit\""},
        {R"([{"name": "CoinHit", "file": "CoinHit.wav", "volum": 1}])", "Sounds/sounds.json: /0/volum: unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        platform_test::TempDir dir;
        try {
            LoadList(dir, c.json);
            ADD_FAILURE() << "read without an error";
        } catch (const eng::JsonError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

}  // namespace
