/*
 * Builds AppServices from explicit data, config and asset folders and checks that its preferences,
 * paths and resources use them.
 */
#include "engine/platform/AppServices.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

TEST(AppServices, CommandLineFoldersDecideWhereEverythingLives) {
    platform_test::TempDir dir;
    eng::AppServices services({dir.Path() / "data", dir.Path() / "config", dir.Path() / "assets", false, false, std::nullopt});

    // Setting one value must put the file on disk at once: it is checked while services is still
    // alive and without a separate save.
    services.Preferences().SetInt("day", 3);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "config/preferences.json"));
    EXPECT_EQ(services.Paths().DataDir(), dir.Path() / "data");
    EXPECT_EQ(services.Resources().Root(), dir.Path() / "assets");
    EXPECT_FALSE(services.VersionText().empty());
}

}  // namespace
