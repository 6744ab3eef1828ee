#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GM_CORE.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineSystems.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "scenes/InputBindings.h"
#include "scenes/MainScene.h"
#include "tests/game/GameTestWorld.h"

namespace {

constexpr int kMaxFrames = 60 * 60 * 6;  // six minutes of play: a first level takes far less

// The milestones of the last attempt at the stage, as the trace tells them, in order (after
// a game over the bot retries, and the stage starts afresh).
std::vector<std::string> Milestones(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> seen;
    std::string last;
    for (const nlohmann::json& line : trace) {
        const std::string event = line["event"];
        std::string milestone;
        if (event == "scene_loaded") seen.clear();
        if (event == "wave_started" && line["wave"] != 4) milestone = "wave";  // the fourth calls the boss
        if (event == "status_changed") {
            const std::string status = line["status"];
            if (status == "BornBoss") milestone = "boss called";
            if (status == "BeforeGameStart" && last == "BossBattle") milestone = "boss down";
            last = status;
        }
        if (event == "boss_entrance_begun") milestone = "entrance";
        if (event == "boss_entrance_ended") milestone = "entrance over";
        if (event == "gate_opened") milestone = "gate";
        if (event == "door_taken") milestone = "door";
        if (!milestone.empty()) seen.push_back(milestone);
    }
    return seen;
}

int Deaths(const std::vector<nlohmann::json>& trace) {
    int deaths = 0;
    for (const nlohmann::json& line : trace)
        if (line["event"] == "status_changed" && line["status"] == "GameOver") ++deaths;
    return deaths;
}

// The stage on map level 0, played by the bot from its first frame until it takes the door.
std::vector<nlohmann::json> PlayFirstLevel(std::uint32_t seed, bool& tookTheDoor) {
    eng::Trace::SetFrame(0);
    game_test::GameTestWorld stage;
    // As the game runs headless: every engine system, the HUD laid out on a 1280×720 screen
    // that the bot's pointer presses.
    eng::Display display;
    display.headless = true;
    display.drawThisFrame = false;
    stage.world.SetService<eng::Display>(&display);
    eng::AnimationLibrary animations(stage.Services().Resources());
    stage.world.SetService<eng::AnimationLibrary>(&animations);
    eng::InstallEngineSystems(stage.world, stage.Services().Resources());
    InstallInputBindings(stage.world, stage.Services());
    stage.world.GetRandom().Seed(seed);
    stage.Services().SetAutoplay(true);
    stage.world.RegisterScene("Main", BuildMainScene);
    stage.world.LoadSceneNow("Main");
    GM_CORE::Instance()->CurrentGameLevel = 0;  // before the spawner's first frame reads it
    tookTheDoor = false;
    for (int frame = 0; frame < kMaxFrames && !tookTheDoor; ++frame) {
        stage.Frames(1);
        tookTheDoor = !stage.Events("door_taken").empty();
    }
    return stage.trace;
}

// Three seeds, each a different draw of waves, drops and boss moves: the bot takes map level
// 0 from the first wave to the door, boss included. One test a seed, so each game has its own
// time limit and the three run side by side (a game under the sanitizers takes over a minute).
class AutoplayFirstLevel : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(AutoplayFirstLevel, TheBotClearsIt) {
    const std::vector<std::string> fight = {"wave", "wave", "wave", "boss called", "entrance", "entrance over",
                                            "boss down", "gate", "door"};
    const std::uint32_t seed = GetParam();
    bool tookTheDoor = false;
    const std::vector<nlohmann::json> trace = PlayFirstLevel(seed, tookTheDoor);
    EXPECT_TRUE(tookTheDoor) << "seed " << seed << ", " << Deaths(trace) << " deaths";
    EXPECT_EQ(Milestones(trace), fight) << "seed " << seed << ", " << Deaths(trace) << " deaths";
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayFirstLevel, ::testing::Values(1u, 7u, 12u));

}  // namespace
