/*
 * Sets up a whole game world for a benchmark, from services and settings to a loaded scene, and
 * lets the caller advance it by a chosen number of equal frames. The folder's name comes from the
 * caller, so two stages alive at once need different names.
 */
#pragma once
#include <filesystem>

#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineSystems.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Display.h"
#include "scenes/GameScenes.h"

// The stage scene "Main" as the game runs it headless: every engine system, nothing drawn,
// its save and settings in a folder of its own that goes with it.
struct BenchStage {
    std::filesystem::path folder;
    eng::AppServices services;
    eng::AnimationLibrary library{services.Resources()};
    eng::Display display;
    // Declared last and so destroyed first, while the services, library and display it was given
    // pointers to still exist.
    eng::World world;

    explicit BenchStage(const std::string& name, int level = 0)
        : folder(std::filesystem::temp_directory_path() / name), services(Options(folder, level)) {
        display.headless = true;
        display.drawThisFrame = false;
        world.SetService<eng::AppServices>(&services);
        world.SetService<eng::AnimationLibrary>(&library);
        world.SetService<eng::Display>(&display);
        eng::InstallEngineSystems(world, services.Resources());
        RegisterGameScenes(world, services.Resources());
        world.LoadSceneNow("Main");
    }
    ~BenchStage() {
        // Given an error code, remove_all reports a failed deletion there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) world.Frame(seconds);
    }

private:
    static eng::AppOptions Options(const std::filesystem::path& folder, int level) {
        eng::AppOptions options;
        options.dataDir = folder / "data";
        options.configDir = folder / "config";
        options.level = level;
        return options;
    }
};
