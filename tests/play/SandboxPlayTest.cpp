/*
 * Drives the sandbox scene through injected key events and fixed frame counts, then checks the
 * outcome through the animation trace, the player's position and whether the zone label can be
 * found. The fixture builds the world and loads the scene before the test body; from there one run
 * carries all the checks, so each depends on the key presses and frames before it.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineSystems.h"
#include "engine/input/Input.h"
#include "scenes/GameScenes.h"
#include "scenes/InputBindings.h"
#include "tests/game/GameTestWorld.h"

namespace {

// The sandbox played headless with scripted keys, as a player would: run right into the
// zone, jump on the way, land, stand.
class SandboxPlay : public ::testing::Test {
protected:
    void SetUp() override {
        eng::InstallEngineSystems(t.world, t.Services().Resources());
        InstallInputBindings(t.world, t.Services());
        t.world.SetService<eng::AnimationLibrary>(&library);
        RegisterGameScenes(t.world, t.Services().Resources());
        t.world.LoadSceneNow("Sandbox");
        input = t.world.GetSystem<eng::Input>();
    }
    std::vector<std::string> StatesEntered() const {
        std::vector<std::string> states;
        for (const auto& line : t.Events("anim_state")) states.push_back(line["state"]);
        return states;
    }

    game_test::GameTestWorld t;
    // Must stay declared after t, since its initializer uses t's resources.
    eng::AnimationLibrary library{t.Services().Resources()};
    eng::Input* input = nullptr;
};

TEST_F(SandboxPlay, RunJumpFallLandAndTheZoneLabelFollowsThePlayer) {
    eng::Object* player = t.world.Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(t.Services().Debug()) << "a developer's scene turns the developer keys on";
    t.Frames(5);
    EXPECT_EQ(t.world.Find("ZoneLabel"), nullptr) << "hidden while nobody is in the zone";
    const float startX = player->GetTransform().Position().x;
    input->InjectKey(SDL_SCANCODE_RIGHT, true);
    t.Frames(30);
    input->InjectKey(SDL_SCANCODE_SPACE, true);
    t.Frames(2);
    input->InjectKey(SDL_SCANCODE_SPACE, false);
    // With the two frames before it, this leaves 60 frames from take-off with right still held:
    // the jump, fall and landing must all fit, or the second Run is missing from the trace.
    t.Frames(58);
    input->InjectKey(SDL_SCANCODE_RIGHT, false);
    t.Frames(40);

    // Landing while the key is still held runs on; letting go stands.
    const std::vector<std::string> expected{"Idle", "Run", "Jump", "Fall", "Idle", "Run", "Idle"};
    // Compared before left is pressed, as running back would add states to the list.
    EXPECT_EQ(StatesEntered(), expected);
    EXPECT_GT(player->GetTransform().Position().x, startX + 8.0f) << "the stickman ran right";
    EXPECT_NEAR(player->GetTransform().Position().y, 0.0f, 0.05f) << "and stands on the ground";
    // Also proves the label exists, which the null checks alone would not.
    EXPECT_NE(t.world.Find("ZoneLabel"), nullptr) << "shown while the stickman stands in the zone";

    input->InjectKey(SDL_SCANCODE_LEFT, true);
    t.Frames(40);
    EXPECT_EQ(t.world.Find("ZoneLabel"), nullptr) << "hidden again once it has left";
}

}  // namespace
