#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "core/GM_CORE.h"
#include "data/PlayInfoCodec.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineSystems.h"
#include "engine/core/Log.h"
#include "fighters/Player.h"
#include "scenes/GameScenes.h"
#include "tests/game/GameTestWorld.h"

namespace {

namespace fs = std::filesystem;

// A save the game cannot reach (no permission, a device error, not a file) may still hold the
// player's progress: a whole run, through scene changes and a death that each save, leaves it
// exactly as it was, with nothing moved aside, and says so in one warning.
TEST(SaveOutOfReach, ARunThroughScenesAndADeathLeavesItAsItWas) {
    struct Case {
        const char* name;
        bool needsNonRoot;
        // Puts the out-of-reach thing at the save path; the good save is already there.
        std::function<void(const fs::path&)> make;
        std::function<void(const fs::path&)> undo;
    };
    const Case cases[] = {
        {"no permission", true, [](const fs::path& p) { ::chmod(p.c_str(), 0); },
         [](const fs::path& p) { ::chmod(p.c_str(), 0644); }},
        {"a device error", false,
         [](const fs::path& p) {
             fs::rename(p, p.string() + ".kept");
             fs::create_symlink("/proc/self/mem", p);
         },
         [](const fs::path& p) {
             EXPECT_EQ(fs::read_symlink(p), "/proc/self/mem");
             fs::remove(p);
             fs::rename(p.string() + ".kept", p);
         }},
        {"a folder", false,
         [](const fs::path& p) {
             fs::rename(p, p.string() + ".kept");
             fs::create_directory(p);
         },
         [](const fs::path& p) {
             EXPECT_TRUE(fs::is_directory(p));
             fs::remove(p);
             fs::rename(p.string() + ".kept", p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root reads whatever the mode says
        game_test::GameTestWorld t;
        eng::InstallEngineSystems(t.world, t.Services().Resources());
        eng::AnimationLibrary library(t.Services().Resources());
        t.world.SetService<eng::AnimationLibrary>(&library);
        const fs::path save = t.DataDir() / "kzyumy0u";
        PlayInfo progress;
        progress.MyData.gold = 4321;
        progress.MyData.levelMap = 9;
        progress.MyData.version = "0.0.1-old";  // a start would rewrite it at once if it could
        const auto bytes = EncodePlayInfo(progress);
        platform_test::WriteText(save, std::string(bytes.begin(), bytes.end()));
        c.make(save);

        eng::LogCapture log;
        RegisterGameScenes(t.world, t.Services().Resources());
        t.world.LoadSceneNow("Menu");
        t.Frames(5);
        t.world.LoadSceneNow("MenuSelect");
        t.Frames(5);
        t.world.LoadSceneNow("Main");
        t.Frames(30);
        Player* player = t.world.FindComponent<Player>();
        ASSERT_NE(player, nullptr);
        player->health = 0.0f;
        t.Frames(120);
        ASSERT_EQ(GM_CORE::Instance()->CurrentStatus(), GM_CORE::GameStatus::GameOver);

        std::size_t warnings = 0;
        for (const auto& line : log.Lines()) warnings += line.text.find(save.string()) != std::string::npos;
        EXPECT_EQ(warnings, 1u) << "one warning for the whole run";
        EXPECT_TRUE(t.Events("save_written").empty());
        c.undo(save);
        EXPECT_EQ(platform_test::ReadText(save), std::string(bytes.begin(), bytes.end()));
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(t.DataDir())) ++entries;
        EXPECT_EQ(entries, 1u) << "nothing moved aside, no temporary left";
    }
}

}  // namespace
