/*
 * Runs each table row as its own test: copy the packaged assets to a temporary directory, damage
 * one file in the copy, then register the scenes and load Main from it. The run passes when a
 * JsonError comes out whose text equals the row's expected line in full. The packaged files are
 * only read, so one row's fault cannot reach the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"
#include "engine/platform/ResourceStore.h"
#include "scenes/GameScenes.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/StageTestWorld.h"

namespace {

// One fault put into a copy of the packaged assets: `value` (JSON text) replaces what is at
// `pointer` in `file`, or the whole file when `pointer` is null; a null `value` removes the key.
struct BrokenFile {
    // Relative to the assets root, and in these rows also the start of the expected error.
    const char* file;
    const char* pointer;
    // Parsed as JSON when a pointer is given, so a string carries its own quotes: R"("heavy")"
    // becomes a string while "1" becomes a number.
    const char* value;
    const char* error;  // the one line the game then stops with
};

// Rewrites one file in one of three ways. With a null pointer the value becomes the raw text,
// which need not be valid JSON. With both given, the value at the pointer is set. With a null
// value the key is erased from its parent: for /movementSpeed the parent is the document root and
// back() is "movementSpeed".
void Break(const std::filesystem::path& assets, const BrokenFile& fault) {
    const std::filesystem::path file = assets / fault.file;
    std::string text = fault.value ? fault.value : "";
    if (fault.pointer) {
        std::ifstream in(file);
        nlohmann::json document = nlohmann::json::parse(in);
        const nlohmann::json::json_pointer at(fault.pointer);
        // Assigning through a pointer also adds a key that is not there yet, which is how the
        // unknown-key rows such as /body/mass get theirs.
        if (fault.value)
            document[at] = nlohmann::json::parse(fault.value);
        else
            document[at.parent_pointer()].erase(at.back());
        text = document.dump(2);
    }
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the scene reads it.
    std::ofstream(file, std::ios::trunc) << text;
}

class BrokenAssetFiles : public testing::TestWithParam<BrokenFile> {};

// The game assembles its scenes from these files; every fault stops the build with one line
// that tells the author which file, where in it, and what is wrong.
TEST_P(BrokenAssetFiles, StopTheSceneWithOneLineNamingTheFileAndThePlace) {
    // Declared before the stage, so it is destroyed after the world that was built from its files.
    platform_test::TempDir dir;
    const std::filesystem::path assets = dir.Path() / "assets";
    std::filesystem::copy(eng::ResourceStore::FindRoot(), assets, std::filesystem::copy_options::recursive);
    Break(assets, GetParam());

    stage_test::StageTestWorld stage(assets);
    // Both registering and loading sit inside the try, because a fault may surface in either; the
    // failure below is reached only when neither throws.
    try {
        RegisterGameScenes(stage.world, stage.Services().Resources());
        stage.world.LoadSceneNow("Main");
        ADD_FAILURE() << "the scene was built";
    } catch (const eng::JsonError& error) {
        // Wrapping one side in std::string compares the characters; two char pointers would be
        // compared by address.
        EXPECT_EQ(error.what(), std::string(GetParam().error));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenAssetFiles, testing::Values(
    BrokenFile{"Fighters/player.json", "/body/gravityScale", R"("heavy")",
               "Fighters/player.json: /body/gravityScale: expected a number"},
    BrokenFile{"Fighters/player.json", "/body/layer", R"("Playr")",
               "Fighters/player.json: /body/layer: unknown layer \"Playr\" (Data/layers.json lists the layers)"},
    BrokenFile{"Fighters/player.json", "/body/mass", "1", "Fighters/player.json: /body/mass: unknown key"},
    BrokenFile{"Fighters/player.json", "/movementSpeed", nullptr, "Fighters/player.json: /movementSpeed: missing"},
    BrokenFile{"Fighters/swordsman.json", "/weapon/size", "[1.4]", "Fighters/swordsman.json: /weapon/size: expected [x, y]"},
    BrokenFile{"Fighters/Particles/runDust.json", "/rat", "3", "Fighters/Particles/runDust.json: /rat: unknown key"},
    BrokenFile{"Stage/stage.json", "/platforms/list/2/x", R"("0")",
               "Stage/stage.json: /platforms/list/2/x: expected a number"},
    BrokenFile{"Stage/themes.json", "/colorBG/1", R"("#zz")",
               "Stage/themes.json: /colorBG/1: expected a colour such as \"#FF8800\""},
    BrokenFile{"Data/layers.json", "/collide/0/1", R"("Grond")",
               "Data/layers.json: /collide/0/1: unknown layer \"Grond\" (Data/layers.json lists the layers)"},
    BrokenFile{"Data/layers.json", nullptr, "{\n  \"layers\": {\n", "Data/layers.json: parse error at line 3, column 1: "
               "syntax error while parsing object key - unexpected end of input; expected string literal"},
    BrokenFile{"Sounds/sounds.json", "/3/file", R"("Nope.wav")", "Sounds/sounds.json: /3/file: no sound file Sounds/Nope.wav"},
    BrokenFile{"anim/swordsman.json", "/anyState/0/to", R"("Daed")",
               "anim/swordsman.json: /anyState/0/to: no state named \"Daed\""},
    BrokenFile{"UI/hud.json", "/buttons/skill/onGround", "0", "UI/hud.json: /buttons/skill/onGround: expected true or false"},
    BrokenFile{"UI/master.json", "/dialog/ok/labl", R"("OK")", "UI/master.json: /dialog/ok/labl: unknown key"},
    BrokenFile{"Levels/order.json", "/2", "7", "Levels/order.json: /2: expected a string"},
    BrokenFile{"Scenes/scenes.json", nullptr, R"({"first": "Menus"})", "Scenes/scenes.json: /first: no scene named \"Menus\""}));

}  // namespace
