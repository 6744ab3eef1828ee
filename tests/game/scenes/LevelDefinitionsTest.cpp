/*
 * Writes small level folders to a temporary directory, loads them and compares each level with the
 * complaint expected of it. GoodLevel gives a level that passes, KnownTemplate decides which
 * fighters exist, and Levels puts the files on disk and returns a store rooted there. A faulty
 * level keeps its slot and carries the reason in `unavailable`, while a faulty order list throws.
 * The last test puts the packaged levels through the same loader.
 */
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/ResourceStore.h"
#include "scenes/LevelDefinitions.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

// A playable level over two kinds, for the faults below to break one place of.
nlohmann::json GoodLevel() {
    // Two kinds are listed, so a wave may hold up to two counts. Wave2 gives one and Wave3 starts
    // with 0: both are allowed, since only the last count of a wave must not be 0.
    return nlohmann::json::parse(R"({
        "name": "Test Fields",
        "timeBorn": 2,
        "typeEnemy": [{"prefabsEnemy": "EnemyStick"}, {"prefabsEnemy": "EnemySpear"}],
        "typeBoss": {"prefabsEnemy": "BossKnight"},
        "Wave1": [3, 1], "Wave2": [2], "Wave3": [0, 4]
    })");
}

// Accepts exactly the names GoodLevel uses, so a misspelt or an empty name is refused.
bool KnownTemplate(const std::string& name) {
    return name == "EnemyStick" || name == "EnemySpear" || name == "BossKnight";
}

// Writes Levels/ with the order list and the given files (name, text) into `dir`.
eng::ResourceStore Levels(const platform_test::TempDir& dir, const nlohmann::json& order,
                          const std::vector<std::pair<std::string, std::string>>& files) {
    // The folder must exist first, because an ofstream creates files but no directories. A name in
    // `order` without an entry in `files` is listed but never written, which is how a missing
    // level is made.
    std::filesystem::create_directories(dir.Path() / "Levels");
    std::ofstream(dir.Path() / "Levels" / "order.json") << order.dump();
    for (const auto& [name, text] : files) std::ofstream(dir.Path() / "Levels" / name) << text;
    return eng::ResourceStore(dir.Path());
}

TEST(LevelDefinitions, EachFaultRefusesItsLevelWithOneLineNamingTheField) {
    const struct {
        const char* pointer;
        const char* value;  // JSON text put at `pointer`; null removes the key
        const char* line;
    } cases[] = {
        {"/Wave1", "[]", "Levels/b.json: /Wave1: empty wave (it would never end)"},
        {"/Wave2", "[2, 0]", "Levels/b.json: /Wave2/1: the last count is 0 (the wave would never end)"},
        {"/Wave3", "[1, 1, 1]", "Levels/b.json: /Wave3: counts for 3 kinds, typeEnemy has 2"},
        {"/Wave1", "[-2, 1]", "Levels/b.json: /Wave1/0: negative count"},
        {"/typeEnemy/1/prefabsEnemy", R"("EnemyGaint")",
         "Levels/b.json: /typeEnemy/1/prefabsEnemy: no template named \"EnemyGaint\""},
        {"/typeBoss/prefabsEnemy", nullptr, "Levels/b.json: /typeBoss/prefabsEnemy: no template named \"\""},
        {"/Wave1", "[1, 2.5]", "Levels/b.json: /Wave1/1: expected a whole number"},
        {"/boss", "{}", "Levels/b.json: /boss: unknown key"},
        {"/timeBorn", R"("soon")", "Levels/b.json: /timeBorn: expected a number"},
    };
    // The broken level stands between two good ones, so a fault that spread to a neighbour or
    // shifted the numbering would show at index 0 or 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        nlohmann::json broken = GoodLevel();
        const nlohmann::json::json_pointer at(c.pointer);
        // Assigning through a pointer creates a key that is not there, which is how /boss becomes
        // an unknown one. Removal goes through the parent: for /typeBoss/prefabsEnemy, typeBoss
        // stays as an empty object and the loader reports the name as "".
        if (c.value) broken[at] = nlohmann::json::parse(c.value);
        else broken[at.parent_pointer()].erase(at.back());

        platform_test::TempDir dir;
        const eng::ResourceStore resources = Levels(dir, {"a.json", "b.json", "c.json"},
                                                    {{"a.json", GoodLevel().dump()}, {"b.json", broken.dump()},
                                                     {"c.json", GoodLevel().dump()}});
        eng::LogCapture log;
        const std::vector<CreateLevelMap> levels = LoadLevelDefinitions(resources, KnownTemplate);
        // A refused level still counts as an entry; stopping here also protects the indexing
        // below.
        ASSERT_EQ(levels.size(), 3u);
        EXPECT_EQ(levels[1].unavailable, c.line);
        EXPECT_TRUE(log.Contains(c.line));
        for (int i : {0, 2}) {
            EXPECT_EQ(levels[i].unavailable, "") << "level " << i;
            EXPECT_EQ(levels[i].name, "Test Fields");
        }
    }
}

// A level file that went missing, or is not JSON, keeps its place: a saved level number
// still names the same map.
TEST(LevelDefinitions, AMissingOrUnreadableFileKeepsEveryOtherLevelsNumber) {
    platform_test::TempDir dir;
    // gone.json is listed but not written, and torn.json breaks off after its first key, so the
    // failures sit at index 1 and 3 with good levels around them.
    const eng::ResourceStore resources =
        Levels(dir, {"one.json", "gone.json", "three.json", "torn.json", "five.json"},
               {{"one.json", GoodLevel().dump()}, {"three.json", GoodLevel().dump()}, {"torn.json", "{\"name\": "},
                {"five.json", GoodLevel().dump()}});
    eng::LogCapture log;
    const std::vector<CreateLevelMap> levels = LoadLevelDefinitions(resources, KnownTemplate);
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[1].unavailable, "Levels/gone.json: not found");
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // check that leaves the rest of the parser's wording open.
    EXPECT_EQ(levels[3].unavailable.rfind("Levels/torn.json: parse error at line 1", 0), 0u) << levels[3].unavailable;
    for (int i : {0, 2, 4}) EXPECT_EQ(levels[i].unavailable, "") << "level " << i;
    // Shows that the level after both failures was really filled in, not just left without a
    // complaint.
    EXPECT_EQ(levels[4].Wave3, (std::vector<int>{0, 4}));
    EXPECT_TRUE(log.Contains("Levels/gone.json: not found"));
}

TEST(LevelDefinitions, TheOrderListItselfMustNameFilesInTheLevelFolder) {
    // An object instead of an array, an entry that is not a string, and a path that leads out of
    // the level folder. No level files are written, but a missing one does not throw, so the
    // exception comes from the list itself.
    for (const char* order : {R"({"levels": []})", R"(["level01.json", 3])", R"(["../Data/gameData.json"])"}) {
        SCOPED_TRACE(order);
        platform_test::TempDir dir;
        const eng::ResourceStore resources = Levels(dir, nlohmann::json::parse(order), {});
        EXPECT_THROW(LoadLevelDefinitions(resources, KnownTemplate), eng::JsonError);
    }
}

TEST(LevelDefinitions, PackagedFighterTemplatesAreThoseTheRosterLists) {
    platform_test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Fighters");
    std::ofstream(dir.Path() / "Fighters" / "roster.json") << R"({"templates": ["EnemyStick", "BossKnight"]})";
    // This file lies in the folder but is not in the roster, so being on disk is not enough to
    // count as a template. Names must also match in full and in case: "enemystick" is refused
    // although "EnemyStick" is listed.
    std::ofstream(dir.Path() / "Fighters" / "EnemySpear.json") << "{}";
    const eng::ResourceStore resources(dir.Path());
    const TemplateExists exists = PackagedFighterTemplates(resources);
    EXPECT_TRUE(exists("EnemyStick"));
    EXPECT_TRUE(exists("BossKnight"));
    for (const char* name : {"EnemySpear", "", "roster", "enemystick"}) EXPECT_FALSE(exists(name)) << name << " is not built";
}

// Every packaged level is listed, readable and can be played to its end.
TEST(LevelDefinitions, EveryPackagedLevelPassesTheCheck) {
    const eng::ResourceStore resources(eng::ResourceStore::FindRoot());
    eng::LogCapture log;
    const std::vector<CreateLevelMap> levels = LoadLevelDefinitions(resources, PackagedFighterTemplates(resources));
    ASSERT_FALSE(levels.empty());
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].unavailable, "") << "level " << i;

    const std::optional<std::string> order = resources.LoadText(kLevelOrderFile);
    ASSERT_TRUE(order);
    const auto names = nlohmann::json::parse(*order);
    // The set drops duplicates, so equal sizes mean that no name occurs twice.
    std::set<std::string> listed(names.begin(), names.end());
    EXPECT_EQ(listed.size(), names.size()) << "a level listed twice";
    // Checks the other direction, from the folder to the list: a level file that nobody listed
    // would otherwise go unnoticed. The order list lies in the same folder and is skipped.
    for (const auto& entry : std::filesystem::directory_iterator(*resources.ResolvePath("Levels"))) {
        const std::string file = entry.path().filename().string();
        if (file == "order.json") continue;
        EXPECT_EQ(listed.count(file), 1u) << file << " is not in the order list";
    }
}

}  // namespace
