/*
 * Drives the installed bindings through a real input system: a key is injected, a frame runs, and
 * the action or axis is read back. BindingsWorld holds the test world and the input pointer that
 * Install fills in, so a player's file is written before Install and keys are pressed after it.
 * The log is captured around Install because the number of warnings is part of the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "scenes/InputBindings.h"
#include "tests/game/GameTestWorld.h"

namespace {

// The game's input as it starts: the packaged bindings and whatever the player's config
// folder holds.
struct BindingsWorld {
    // The world takes over the input system; `input` is a plain pointer to it that stays null
    // until this has run, and KeyPresses dereferences it.
    void Install() {
        input = t.world.AddSystem(std::make_unique<eng::Input>());
        InstallInputBindings(t.world, t.Services());
    }
    void WritePlayerFile(const std::string& text) {
        std::filesystem::create_directories(t.ConfigDir());
        std::ofstream(t.ConfigDir() / "bindings.json") << text;
    }
    // The release gets a frame of its own, so the next call starts with the key up. Escape needs
    // this: the table presses it twice in a row, for pause and then for back.
    bool KeyPresses(SDL_Scancode key, const char* action) {
        input->InjectKey(key, true);
        t.Frames(1);
        const bool pressed = input->GetActionDown(action);
        input->InjectKey(key, false);
        t.Frames(1);
        return pressed;
    }

    game_test::GameTestWorld t;
    eng::Input* input = nullptr;
};

TEST(GameBindings, PackagedKeysAreTheControlsTable) {
    BindingsWorld w;
    eng::LogCapture log;
    w.Install();
    const struct {
        SDL_Scancode key;
        const char* action;
    } table[] = {
        {SDL_SCANCODE_X, "attack"},      {SDL_SCANCODE_SPACE, "jump"},   {SDL_SCANCODE_Z, "slide"},
        {SDL_SCANCODE_C, "skill"},       {SDL_SCANCODE_ESCAPE, "pause"}, {SDL_SCANCODE_ESCAPE, "back"},
        {SDL_SCANCODE_RETURN, "confirm"}, {SDL_SCANCODE_UP, "up"},       {SDL_SCANCODE_T, "debug-kill"},
        {SDL_SCANCODE_Y, "debug-hit"},
    };
    for (const auto& row : table) EXPECT_TRUE(w.KeyPresses(row.key, row.action)) << row.action;
    w.input->InjectKey(SDL_SCANCODE_A, true);
    w.t.Frames(1);
    EXPECT_EQ(w.input->GetAxisRaw("move"), -1.0f);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
}

TEST(GameBindings, ThePlayersFileReplacesOnlyTheActionsItNames) {
    BindingsWorld w;
    // The list given for jump replaces the packaged one as a whole, so Space stops jumping, while
    // attack, which is not named, keeps X.
    w.WritePlayerFile(R"({"jump": ["key W", "pad a"]})");
    eng::LogCapture log;
    w.Install();
    EXPECT_TRUE(w.KeyPresses(SDL_SCANCODE_W, "jump"));
    EXPECT_FALSE(w.KeyPresses(SDL_SCANCODE_SPACE, "jump"));
    EXPECT_TRUE(w.KeyPresses(SDL_SCANCODE_X, "attack"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameBindings, ADamagedPlayersFilePlaysTheDefaultsWithOneWarning) {
    // The first text is 10 characters long, so the parser fails at column 11, just past its end.
    // The second has a good entry for jump before the bad one for attack, which shows that one
    // fault drops the whole file.
    const struct {
        const char* what;
        std::string text;  // empty: a folder stands where the file should be
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"jump\": [", "parse error at line 1, column 11"},
        {"unknown key", R"({"jump": ["key W"], "attack": ["key Spacebar"]})", "/attack: unknown key 'Spacebar'"},
        {"a folder", "", "not a regular file"},
    };
    for (const auto& c : cases) {
        BindingsWorld fresh;
        if (c.text.empty()) std::filesystem::create_directories(fresh.t.ConfigDir() / "bindings.json");
        else fresh.WritePlayerFile(c.text);
        eng::LogCapture log;
        fresh.Install();
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("bindings.json: " + std::string(c.reason)), std::string::npos)
            << log.Lines()[0].text;
        EXPECT_TRUE(fresh.KeyPresses(SDL_SCANCODE_SPACE, "jump")) << c.what << ": nothing of the file is kept";
        EXPECT_FALSE(fresh.KeyPresses(SDL_SCANCODE_W, "jump")) << c.what;
    }
}

}  // namespace
