/*
 * Checks how the data and config folders are chosen from environment variables, home defaults and
 * explicit folders, and when they are made on disk. The AppPaths tests point the environment or
 * the setters at a temporary folder. A path taken from a variable or from the home default gets an
 * inkblade folder added, while a folder given through a setter is used exactly as it is.
 */
#include "engine/platform/AppPaths.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using platform_test::ScopedEnv;
using platform_test::TempDir;

TEST(XdgBaseDir, OnlyAnAbsoluteValueReplacesTheDefault) {
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {nullptr, "/home/p/.local/share"},
        {"", "/home/p/.local/share"},
        {"relative/dir", "/home/p/.local/share"},
        {"./dot", "/home/p/.local/share"},
        {"/srv/xdg", "/srv/xdg"},
    };
    for (const auto& c : cases) {
        // The null case stands for an unset variable and gets a name here, so a failure report
        // tells it from the empty string.
        SCOPED_TRACE(c.value ? c.value : "unset");
        EXPECT_EQ(eng::XdgBaseDir(c.value, "/home/p", ".local/share"), c.expected);
    }
}

TEST(AppPaths, FoldersComeFromTheEnvironmentAndAreMadeOnlyWhenAskedFor) {
    TempDir dir;
    const auto home = dir.Path() / "home";
    ScopedEnv setHome("HOME", home.string());
    ScopedEnv setData("XDG_DATA_HOME", (dir.Path() / "xdg data").string());
    // A relative value does not count, so ConfigDir below has to land under HOME.
    ScopedEnv setConfig("XDG_CONFIG_HOME", "relative");

    eng::AppPaths paths;
    // Constructing AppPaths must leave the disk alone; a folder appears once its getter is called.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "xdg data"));
    EXPECT_FALSE(std::filesystem::exists(home));

    EXPECT_EQ(paths.DataDir(), dir.Path() / "xdg data/inkblade");
    EXPECT_TRUE(std::filesystem::is_directory(paths.DataDir()));
    // Asking for the data folder must not make the config one, which would bring the home folder
    // into being.
    EXPECT_FALSE(std::filesystem::exists(home));

    EXPECT_EQ(paths.ConfigDir(), home / ".config/inkblade");
    EXPECT_TRUE(std::filesystem::is_directory(home / ".config/inkblade"));
}

TEST(AppPaths, UnsetVariablesMeanTheHomeDefaults) {
    TempDir dir;
    ScopedEnv setHome("HOME", dir.Path().string());
    ScopedEnv unsetData("XDG_DATA_HOME", std::nullopt);
    ScopedEnv emptyConfig("XDG_CONFIG_HOME", "");

    eng::AppPaths paths;
    EXPECT_EQ(paths.DataDir(), dir.Path() / ".local/share/inkblade");
    EXPECT_EQ(paths.ConfigDir(), dir.Path() / ".config/inkblade");
}

TEST(AppPaths, CommandLineFoldersReplaceTheDefaultsAndGetTheirParents) {
    TempDir dir;
    eng::AppPaths paths;
    paths.SetDataDir(dir.Path() / "a/b/data");
    paths.SetConfigDir(dir.Path() / "c/config");
    EXPECT_EQ(paths.DataDir(), dir.Path() / "a/b/data");
    EXPECT_EQ(paths.ConfigDir(), dir.Path() / "c/config");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "a/b/data"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "c/config"));
}

TEST(HomeDir, ARelativeOrEmptyHomeFallsBackToTheAccountsFolder) {
    for (const char* home : {"", "relative/home"}) {
        SCOPED_TRACE(home);
        ScopedEnv setHome("HOME", home);
        // Only absoluteness can be checked, because the fallback depends on the account that runs
        // the test.
        EXPECT_TRUE(eng::HomeDir().is_absolute());
    }
}

}  // namespace
