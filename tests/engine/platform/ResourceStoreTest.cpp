/*
 * Checks how resource names turn into files under an assets root, and how that root is chosen. The
 * fixture builds a small assets folder with a file beside it, and its tests load texts, list
 * sprites and try paths that lead out. The ResourceStoreRoot tests need no fixture: they hand
 * FindRoot a made-up directory layout, or let it find the real assets of this build.
 */
#include "engine/platform/ResourceStore.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using platform_test::TempDir;
using platform_test::WriteText;

// assets/ is the store's root; secret.txt sits beside it, where no resource may reach.
class ResourceStoreTest : public ::testing::Test {
protected:
    // The store is built before any file exists, so these tests also rely on it looking at the
    // disk at each call and not just when constructed.
    ResourceStoreTest() : m_root(m_dir.Path() / "assets"), m_store(m_root) {
        WriteText(m_root / "Data/gameData.json", "{\"json\": true}");
        WriteText(m_root / "Data/notes.txt", "plain notes");
        WriteText(m_root / "Data/both.json", "json wins");
        WriteText(m_root / "Data/both.txt", "txt loses");
        WriteText(m_root / "Data/table.csv", "a,b");
        WriteText(m_dir.Path() / "secret.txt", "outside");
    }

    // The order of these members matters: m_root is computed from m_dir and m_store from m_root,
    // and members are initialised in the order of declaration.
    TempDir m_dir;
    std::filesystem::path m_root;
    eng::ResourceStore m_store;
};

TEST_F(ResourceStoreTest, TextIsFoundWithOrWithoutItsExtension) {
    // A name without extension finds a .json or .txt file, and .json wins when both exist. A full
    // file name works for other types too, as with table.csv.
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"Data/gameData", "{\"json\": true}"},
        {"Data/gameData.json", "{\"json\": true}"},
        {"Data/notes", "plain notes"},
        {"Data/notes.txt", "plain notes"},
        {"Data/both", "json wins"},
        {"Data/table.csv", "a,b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(m_store.LoadText(c.path), c.text);
    }
}

TEST_F(ResourceStoreTest, MissingTextIsNothingWithAWarning) {
    // An absent file, a folder, and a name for which there is only a .csv, an extension that is
    // not tried.
    for (const char* path : {"Data/missing", "Data", "Data/table"}) {
        SCOPED_TRACE(path);
        eng::LogCapture log;
        EXPECT_EQ(m_store.LoadText(path), std::nullopt);
        EXPECT_TRUE(log.Contains(path));
    }
}

TEST_F(ResourceStoreTest, SpritesAreThePicturesOfTheFolderInNumberAwareNameOrder) {
    const auto folder = m_root / "Sprites/UI/glowUI";
    // The content is a plain x, so the listing has to go by name and file type without decoding
    // anything. Capital .PNG counts as a picture, .png.bak does not.
    for (const char* name : {"glow10.png", "glow2.png", "glow1.svg", "glow3.PNG", "glow0.png",
                             "readme.txt", "glow4.png.bak"}) {
        WriteText(folder / name, "x");
    }
    // Three entries that must stay out: a folder named like a picture, a link whose target is
    // missing, and a picture one level further down.
    std::filesystem::create_directories(folder / "nested.png");
    std::filesystem::create_symlink(folder / "gone.png", folder / "broken.png");
    WriteText(folder / "deeper/glow5.png", "x");

    std::vector<std::string> names;
    for (const auto& path : m_store.ListSprites("Sprites/UI/glowUI")) {
        EXPECT_EQ(path.parent_path(), folder);
        names.push_back(path.filename().string());
    }
    // Digits compare as numbers; in plain text order glow10 would come before glow2.
    EXPECT_EQ(names, (std::vector<std::string>{"glow0.png", "glow1.svg", "glow2.png", "glow3.PNG",
                                               "glow10.png"}));

    eng::LogCapture log;
    EXPECT_TRUE(m_store.ListSprites("Sprites/none").empty());
    EXPECT_TRUE(log.Contains("Sprites/none"));
}

TEST_F(ResourceStoreTest, PathsThatLeaveTheRootAreRefused) {
    // Data/.. leads just to the root itself and is refused all the same. Absolute paths need
    // refusing because joining one to the root with std::filesystem drops the root.
    for (const char* path : {"../secret", "../secret.txt", "Data/../../secret", "..", "Data/..",
                             "/etc/passwd", "//etc/passwd"}) {
        SCOPED_TRACE(path);
        eng::LogCapture log;
        EXPECT_EQ(m_store.ResolvePath(path), std::nullopt);
        EXPECT_EQ(m_store.LoadText(path), std::nullopt);
        EXPECT_TRUE(m_store.ListSprites(path).empty());
        EXPECT_TRUE(log.Contains("refused"));
    }
    // Resolving does not ask whether the file exists: neither of these was created. Two dots at
    // the start of a longer name such as ..x are ordinary characters.
    EXPECT_EQ(m_store.ResolvePath("Sprites/UI/a.png"), m_root / "Sprites/UI/a.png");
    EXPECT_EQ(m_store.ResolvePath("Data/..x/file"), m_root / "Data/..x/file");
}

// Which assets folder a binary takes, by where it runs and which folders exist: an installed
// binary never reads the checkout, a build-tree binary prefers it, --assets beats all.
TEST(ResourceStoreRoot, TheSearchOrderDependsOnWhereTheBinaryRuns) {
    struct Case {
        const char* name;
        bool inBuildTree;
        std::vector<const char*> existing;
        const char* expected;
    };
    // The third and the last row expect a folder that does not exist: with no usable candidate an
    // installed binary still gets the path beside it, and an explicit root is taken unchecked.
    const std::vector<Case> cases = {
        {"installed: beside the binary first", false, {"usr/share/inkblade/assets", "prefix", "src/assets"}, "usr/share/inkblade/assets"},
        {"installed: then the compiled-in prefix", false, {"prefix", "src/assets"}, "prefix"},
        {"installed: never the checkout", false, {"src/assets"}, "usr/share/inkblade/assets"},
        {"build tree: the checkout first", true, {"usr/share/inkblade/assets", "prefix", "src/assets"}, "src/assets"},
        {"build tree: an install without a checkout", true, {"prefix"}, "prefix"},
        {"--assets over everything", false, {"mine", "usr/share/inkblade/assets", "src/assets"}, "mine"},
        {"--assets even when missing", true, {"src/assets"}, "mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const char* folder : c.existing) std::filesystem::create_directories(dir.Path() / folder);
        // Converted to std::string because comparing two char pointers would compare addresses.
        const bool asked = std::string(c.expected) == "mine";
        eng::ResourceStore::RootSearch search;
        search.explicitRoot = asked ? dir.Path() / "mine" : std::filesystem::path();
        // The build folder has a trailing slash here and none in buildDir, so the two have to be
        // recognised as the same place despite the spelling.
        search.executableDir = dir.Path() / (c.inBuildTree ? "src/out/debug/" : "usr/bin/");
        search.installedAssets = dir.Path() / "prefix";
        search.buildDir = dir.Path() / "src/out/debug";
        search.sourceAssets = dir.Path() / "src/assets";
        std::filesystem::create_directories(search.executableDir);
        EXPECT_EQ(eng::ResourceStore::FindRoot(search), dir.Path() / c.expected);
    }
}

TEST(ResourceStoreRoot, ThisBuildTreesTestsReadTheCheckout) {
    EXPECT_EQ(eng::ResourceStore::FindRoot("some/where"), "some/where");
    // Needs the real checkout: this test binary has to run from its build tree, and the game data
    // has to be there.
    const eng::ResourceStore packaged(eng::ResourceStore::FindRoot());
    EXPECT_EQ(packaged.Root(), INKBLADE_SOURCE_ASSETS);
    const auto text = packaged.LoadText("Data/gameData");
    ASSERT_TRUE(text.has_value());
    EXPECT_FALSE(text->empty());
}

}  // namespace
