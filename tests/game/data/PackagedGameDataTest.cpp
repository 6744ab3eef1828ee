/*
 * Loads the shipped Data/gameData.json once for the whole suite and checks rules its rows must
 * keep together: complete, rising level rows, a full grid of achievement tiers, distinct opaque
 * colours and named shop items. The suite set-up parses the file into one static GameData, which
 * the fixture tests then read without changing, so their order does not matter. The final test
 * needs no file and parses a one-row literal instead, tying a colour's text to its components.
 */
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "data/GameDataJson.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"

namespace {

// Checks the shipped tables for the faults that would break the game quietly.
class PackagedGameData : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream file(std::string(INKBLADE_SOURCE_ASSETS) + "/Data/gameData.json", std::ios::binary);
        ASSERT_TRUE(file) << "assets/Data/gameData.json is missing";
        std::stringstream text;
        text << file.rdbuf();
        // Captures before the read starts, because a load can succeed and still log; the assertion
        // below turns such a line into a failure.
        eng::LogCapture log;
        auto load = ReadDataJson<GameDataCore>(text.str(), "Data/gameData");
        ASSERT_TRUE(load.ok()) << load.error;
        ASSERT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        s_data = std::move(load.value.gameData);
    }

    // Static because SetUpTestSuite runs before a fixture object exists.
    static GameData s_data;
};

GameData PackagedGameData::s_data;

TEST_F(PackagedGameData, LevelUpRowsCoverEveryLevelWithRisingStats) {
    const auto& rows = s_data.LevelUps;
    ASSERT_EQ(rows.size(), 99u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        // Row i holds level i + 1, so the 99 rows end with level 99 at index 98.
        EXPECT_EQ(rows[i].Level, static_cast<int>(i) + 1);
        ASSERT_EQ(rows[i].Stats.size(), 4u);
        for (std::size_t s = 0; s < 4; ++s) {
            EXPECT_GE(rows[i].Stats[s], 0.0f);
            if (i > 0) {
                EXPECT_GE(rows[i].Stats[s], rows[i - 1].Stats[s]) << "stat " << s;
            }
        }
    }
    // Level 99 must be far stronger than level 1, not just a little.
    for (std::size_t s = 0; s < 4; ++s) EXPECT_GE(rows.back().Stats[s], 10 * rows.front().Stats[s]);
}

TEST_F(PackagedGameData, AchievementsCoverEveryKindAtEveryTier) {
    const std::set<std::pair<std::string, int>> kinds = {
        {"ITEM", 0}, {"ITEM", 1}, {"ITEM", 2}, {"ITEM", 3}, {"KILL", 0}, {"KILL", 1},
        {"KILL", 2}, {"KILL", 10}, {"KILL", 11}, {"KILL", 12}, {"KILL", 13}, {"KILL", 99}};
    std::set<std::tuple<std::string, int, int>> seen;
    const auto& rows = s_data.AchiementDatas;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AchimentData& row = rows[i];
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(row.id, static_cast<int>(i));  // the screen moves rows by id
        EXPECT_TRUE(kinds.count({row.type, row.kind})) << row.type << " " << row.kind;
        EXPECT_GE(row.level, 0);
        EXPECT_LE(row.level, 2);
        EXPECT_GT(row.target, 0);
        EXPECT_GT(row.gold, 0);
        EXPECT_LE(row.gold, 6000);  // a larger reward pays nothing
        EXPECT_TRUE(seen.insert({row.type, row.kind, row.level}).second) << "duplicate tier";
    }
    // 12 kinds at levels 0, 1 and 2 make 36 distinct triples. Unknown kinds, other levels and
    // repeats are rejected above, so a count of 36 means no tier is absent.
    EXPECT_EQ(seen.size(), kinds.size() * 3);

    // Higher tiers ask more and pay more.
    for (const AchimentData& row : rows) {
        for (const AchimentData& other : rows) {
            // Keeps just the next tier of the same kind, such as level 0 against level 1.
            // Searching all rows means the tiers need not be adjacent.
            if (other.type != row.type || other.kind != row.kind || other.level != row.level + 1) continue;
            EXPECT_GT(other.target, row.target) << row.type << " " << row.kind;
            EXPECT_GT(other.gold, row.gold) << row.type << " " << row.kind;
        }
    }
}

TEST_F(PackagedGameData, ColourThemesParseAsOpaqueColours) {
    ASSERT_GE(s_data.ColorDatas.size(), 10u);
    std::set<std::string> codes;
    for (const ColorData& row : s_data.ColorDatas) {
        // The table stores the code without the '#' that is put in front here.
        const auto color = eng::ParseHtmlColor("#" + row.colorCode);
        ASSERT_TRUE(color) << row.colorCode;
        EXPECT_EQ(color->a, 1.0f) << row.colorCode;
        EXPECT_TRUE(codes.insert(row.colorCode).second) << "duplicate " << row.colorCode;
    }
}

TEST_F(PackagedGameData, ShopPricesAreNamedAndNotNegative) {
    ASSERT_FALSE(s_data.ShopItems.empty());
    for (const ShopItem& item : s_data.ShopItems) {
        EXPECT_FALSE(item.Item.empty());
        // A price of zero is accepted.
        EXPECT_GE(item.Cost, 0) << item.Item;
    }
}

TEST(ColorData, HexCodeBecomesPureRed) {
    const auto load = ReadDataJson<GameDataCore>(R"({"gameData": {"ColorDatas": [{"colorCode": "FF0000"}]}})",
                                                 "Data/gameData");
    ASSERT_EQ(load.value.gameData.ColorDatas.size(), 1u);
    EXPECT_EQ(eng::ParseHtmlColor("#" + load.value.gameData.ColorDatas[0].colorCode), (eng::Color{1, 0, 0, 1}));
}

}  // namespace
