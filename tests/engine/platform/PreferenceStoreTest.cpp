/*
 * Checks that the preference store keeps its values in a JSON file that survives restarts, damage
 * and unusual file systems. Most tests work on a preferences.json in a fresh temporary folder,
 * change it through one store and open a second store on the same path to see what really reached
 * the disk. Where a warning is expected, the LogCapture is created before the store, because
 * opening the file may already log.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using platform_test::ReadText;
using platform_test::TempDir;
using platform_test::WriteText;

TEST(PreferenceStore, EverySetReachesTheFileWithoutAnExplicitSave) {
    TempDir dir;
    const auto file = dir.Path() / "preferences.json";
    {
        // The inner scope ends this store before the file is opened again, so the values below can
        // come from the file alone.
        eng::PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("day"));
        EXPECT_EQ(store.GetInt("day", 7), 7);
        store.SetInt("day", 31);
        store.SetInt("BGchoise", -2);
        store.SetString("Language", "VN");
        store.SetString("gone", "soon");
        store.DeleteKey("gone");
        // No Save(): a crash right here must not lose the values.
    }
    eng::PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("day"), 31);
    // The fallback 5 differs from the stored -2, so a lost value could not pass unnoticed.
    EXPECT_EQ(reopened.GetInt("BGchoise", 5), -2);
    EXPECT_EQ(reopened.GetString("Language"), "VN");
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_TRUE(nlohmann::json::accept(ReadText(file)));
}

TEST(PreferenceStore, KeyHoldsOneTypeAndTheOtherReadGivesTheFallback) {
    TempDir dir;
    eng::PreferenceStore store(dir.Path() / "preferences.json");
    store.SetInt("number", 5);
    store.SetString("text", "12");
    // Neither read converts: 5 does not turn into text, and the text 12 is not parsed as a number.
    EXPECT_EQ(store.GetString("number", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("text", 9), 9);

    store.SetString("number", "now text");  // a set replaces the key's type
    EXPECT_TRUE(store.HasKey("number"));
    EXPECT_EQ(store.GetInt("number", -1), -1);
    EXPECT_EQ(store.GetString("number"), "now text");
}

TEST(PreferenceStore, DamagedFileGivesDefaultsOneWarningAndIsKeptAside) {
    // Five kinds of damage: JSON cut short, valid JSON that is not an object, an empty file, a
    // bare JSON string, and bytes that are not text.
    const char* const damaged[] = {"{\"day\": 3,", "[1, 2]", "", "\"just text\"", "\x89PNG\r\n"};
    for (const std::string content : damaged) {
        SCOPED_TRACE(content);
        TempDir dir;
        const auto file = dir.Path() / "preferences.json";
        WriteText(file, content);

        eng::LogCapture log;
        eng::PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("day"));
        // Exactly one line, and checked with ASSERT because the next line indexes into the list.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Warning);
        EXPECT_TRUE(log.Contains(file.string()));

        store.SetInt("day", 4);
        // The old content has to survive byte for byte under the .bad name once a new value is
        // set, while the original path holds a fresh, readable file.
        EXPECT_EQ(ReadText(dir.Path() / "preferences.json.bad"), content);
        EXPECT_EQ(eng::PreferenceStore(file).GetInt("day"), 4);
    }
}

TEST(PreferenceStore, ValuesOfOtherTypesInTheFileAreIgnoredNotTruncated) {
    TempDir dir;
    const auto file = dir.Path() / "preferences.json";
    // Of these, day and Language have usable types. A ratio of 0.5 must not become 0, and huge, at
    // 10000000000, lies beyond the 32-bit limit of 2147483647 and must not wrap.
    WriteText(file, R"({"day": 12, "ratio": 0.5, "huge": 10000000000, "flag": true, "Language": "RU"})");

    eng::LogCapture log;
    eng::PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("day"), 12);
    EXPECT_EQ(store.GetString("Language"), "RU");
    EXPECT_EQ(store.GetInt("ratio", -1), -1);
    EXPECT_EQ(store.GetInt("huge", -1), -1);
    EXPECT_FALSE(store.HasKey("flag"));
    EXPECT_TRUE(log.Contains("huge"));
}

TEST(PreferenceStore, BrokenUtf8TextIsStoredWithoutLosingTheFile) {
    TempDir dir;
    const auto file = dir.Path() / "preferences.json";
    eng::PreferenceStore store(file);
    store.SetInt("day", 2);
    // The byte 0xFF cannot occur in UTF-8, and nlohmann's dump throws on such text by default. One
    // bad string must not cost the other keys, so day is checked as well; for name it is enough
    // that the key exists.
    store.SetString("name", "bad \xff byte");

    eng::PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("day"), 2);
    EXPECT_TRUE(reopened.HasKey("name"));
}

TEST(PreferenceStore, AFileKeptElsewhereThroughALinkStaysThere) {
    TempDir dir;
    WriteText(dir.Path() / "synced" / "settings.json", R"({"day": 3})");
    // The link target is relative to the folder of the link. Replacing the file by a rename onto
    // the link's own path would turn the link into a plain file and leave the synced copy at 3.
    std::filesystem::create_symlink("synced/settings.json", dir.Path() / "preferences.json");
    eng::PreferenceStore store(dir.Path() / "preferences.json");
    store.SetInt("day", 4);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "preferences.json"));
    EXPECT_EQ(eng::PreferenceStore(dir.Path() / "synced" / "settings.json").GetInt("day"), 4);
}

TEST(PreferenceStore, FailedWriteIsReportedAndKeepsTheValueInMemory) {
    TempDir dir;
    eng::LogCapture log;
    // The parent folder does not exist and the store does not create it, so each write fails while
    // the value stays readable in memory.
    eng::PreferenceStore store(dir.Path() / "no such folder" / "preferences.json");
    store.SetInt("day", 9);
    EXPECT_EQ(store.GetInt("day"), 9);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("Preferences not saved"));
}

// A settings file the game cannot read (a pipe, a folder) is left exactly as it is: the store
// opens at once, warns once and keeps the values in memory.
TEST(PreferenceStore, AFileOutOfReachIsLeftAloneAndTheValuesLiveInMemory) {
    // Each case makes the obstacle at the settings path, and still tells whether it is there
    // unchanged afterwards. The lambdas capture nothing, so they convert to plain function
    // pointers.
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
        bool (*still)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         [](const std::filesystem::path& p) { return std::filesystem::is_fifo(p); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         [](const std::filesystem::path& p) { return std::filesystem::is_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.Path() / "preferences.json";
        c.make(file);
        eng::LogCapture log;
        // Opening a pipe for reading normally blocks until someone writes to it, so a store that
        // simply opened the path would hang here.
        eng::PreferenceStore store(file);
        store.SetInt("day", 5);
        store.SetString("Language", "RU");
        EXPECT_EQ(store.GetInt("day"), 5);
        // One line in total, for the opening and both sets together: later writes do not repeat
        // the warning.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(c.still(file));
        // The empty braces become the end iterator, so this counts the folder's entries. A second
        // one would be a .bad copy or a leftover temporary.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "nothing moved aside";
    }
}

}  // namespace
