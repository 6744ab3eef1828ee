/*
 * Loads an effect preset and a figure's skeleton through a world whose services point at a
 * temporary assets folder. That folder holds one copied file of each kind under a new name, so the
 * name asked for shows which folder was read. The new names must load, and names that exist just
 * in the checkout must throw.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/JsonReader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Skeleton.h"
#include "engine/render/Stickman.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

// A world that draws nothing (as the headless stage tests run) still takes its effects and
// figures from the app's assets folder, so --assets reaches them too.
TEST(AssetsRootTest, EffectsAndFiguresComeFromTheAppsAssetsFolder) {
    platform_test::TempDir dir;
    const std::filesystem::path assets = dir.Path() / "assets";
    std::filesystem::create_directories(assets / "Particles");
    std::filesystem::create_directories(assets / "Skeletons");
    std::filesystem::copy_file(std::filesystem::path(INKBLADE_SOURCE_ASSETS) / "Particles/dust.json",
                               assets / "Particles/onlyHere.json");
    std::filesystem::copy_file(std::filesystem::path(INKBLADE_SOURCE_ASSETS) / "Skeletons/humanoid.json",
                               assets / "Skeletons/onlyHere.json");
    eng::AppOptions options;
    options.dataDir = dir.Path() / "data";
    options.configDir = dir.Path() / "config";
    options.assetsRoot = assets;
    eng::AppServices services(options);
    eng::World world;
    // The world is given a plain pointer. Since services is declared before world, it is destroyed
    // after it and outlives the use.
    world.SetService<eng::AppServices>(&services);

    eng::Object* object = world.CreateObject("figure");
    auto* effect = object->AddComponent<eng::ParticleSystem>();
    EXPECT_NO_THROW(effect->LoadPreset("Particles/onlyHere.json"));
    EXPECT_EQ(effect->settings.maxParticles, 16);
    EXPECT_THROW(effect->LoadPreset("Particles/snow.json"), eng::JsonError) << "the checkout's own presets are not read";

    auto* figure = object->AddComponent<eng::Stickman>();
    figure->SetSkeleton("Skeletons/onlyHere.json");
    EXPECT_NE(figure->GetSkeleton(), nullptr);
    // Setting a missing skeleton is not expected to throw. The error is awaited from GetSkeleton,
    // the call that needs the file's contents.
    figure->SetSkeleton("Skeletons/humanoid.json");
    EXPECT_THROW(figure->GetSkeleton(), eng::JsonError) << "nor its skeletons";
}

}  // namespace
