/*
 * Feeds JSON text to ReadDataJson and checks the typed values, the log and the error that come
 * out. Two kinds of trouble are kept apart: a field of the wrong type keeps its default and logs a
 * warning with its path while the load stays ok, whereas broken syntax, or a non-object where a
 * whole record is expected, fails the load with an error and an empty value. The second argument
 * names the document and stands at the head of the messages. A LogCapture has to exist before the
 * read to catch its lines.
 */
#include "data/GameDataJson.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// Keys are matched by the exact field name, so AchiementDatas has to be spelled as in the struct.
// Unknown keys appear at the top, inside gameData and inside a row, to show that each level skips
// them.
const char* const kDocument = R"({
  "playInfo": {"myData": {"gold": 123}, "whatever": [1, 2, 3]},
  "gameData": {
    "LevelUps": [
      {"Level": 1, "Stats": [5, 2, 10, 10], "comment": "ignored"},
      {"Stats": [1.5, 2, 3, 4]}
    ],
    "AchiementDatas": [
      {"id": 0, "level": 2, "type": "KILL", "kind": 10, "target": 5, "gold": 300},
      {"id": 1, "type": "ITEM"}
    ],
    "Unknown": {"nested": true}
  }
})";

TEST(GameDataJson, FillsFieldsByNameKeepingDefaultsAndOrder) {
    eng::LogCapture log;
    const auto load = ReadDataJson<GameDataCore>(kDocument, "Data/gameData");
    ASSERT_TRUE(load.ok()) << load.error;
    const GameData& data = load.value.gameData;

    ASSERT_EQ(data.LevelUps.size(), 2u);
    EXPECT_EQ(data.LevelUps[0].Level, 1);
    // Whole numbers in the JSON are accepted for a float list.
    EXPECT_EQ(data.LevelUps[0].Stats, (std::vector<float>{5, 2, 10, 10}));
    EXPECT_EQ(data.LevelUps[1].Level, 0);  // missing key
    EXPECT_EQ(data.LevelUps[1].Stats, (std::vector<float>{1.5f, 2, 3, 4}));

    ASSERT_EQ(data.AchiementDatas.size(), 2u);
    const AchimentData& boss = data.AchiementDatas[0];
    EXPECT_EQ(boss.level, 2);
    EXPECT_EQ(boss.type, "KILL");
    EXPECT_EQ(boss.kind, 10);
    EXPECT_EQ(boss.target, 5);
    EXPECT_EQ(boss.gold, 300);
    EXPECT_EQ(data.AchiementDatas[1].id, 1);
    EXPECT_EQ(data.AchiementDatas[1].target, 0);

    // Missing tables are empty, and neither playInfo nor unknown keys make any noise.
    EXPECT_TRUE(data.ShopItems.empty());
    EXPECT_TRUE(data.ColorDatas.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameDataJson, EmptyDocumentObjectGivesEmptyTables) {
    // An object without keys is a valid document, unlike empty text, which the bad documents below
    // include.
    const auto load = ReadDataJson<GameDataCore>("{}", "Data/gameData");
    ASSERT_TRUE(load.ok());
    EXPECT_TRUE(load.value.gameData.LevelUps.empty());
    EXPECT_TRUE(load.value.gameData.ColorDatas.empty());
}

TEST(GameDataJson, WrongTypedValueKeepsDefaultAndWarnsWithPath) {
    eng::LogCapture log;
    // Each faulty value breaks a different rule: text for a number, a number for text, a number
    // above the int limit of 2147483647, one bad element in a list, and an object in place of an
    // array.
    const auto load = ReadDataJson<GameDataCore>(R"({"gameData": {
        "ShopItems": [{"Item": "Hat 1", "Cost": "300"}, {"Item": 7, "Cost": 4000000000}],
        "LevelUps": [{"Level": 3, "Stats": [1, "two", 3, 4]}],
        "ColorDatas": {"colorCode": "FF0000"}
    }})", "Data/gameData");
    ASSERT_TRUE(load.ok()) << load.error;
    const GameData& data = load.value.gameData;

    ASSERT_EQ(data.ShopItems.size(), 2u);
    // The good name survives beside the bad cost: a fault costs its own field and not the whole
    // row.
    EXPECT_EQ(data.ShopItems[0].Item, "Hat 1");
    EXPECT_EQ(data.ShopItems[0].Cost, 0);
    EXPECT_EQ(data.ShopItems[1].Item, "");
    EXPECT_EQ(data.ShopItems[1].Cost, 0);  // out of int range is not silently truncated
    // A bad element drops its whole list, so no stat slides into another's place.
    ASSERT_EQ(data.LevelUps.size(), 1u);
    EXPECT_EQ(data.LevelUps[0].Level, 3);
    EXPECT_TRUE(data.LevelUps[0].Stats.empty());
    EXPECT_TRUE(data.ColorDatas.empty());

    // Indexes in a path count from zero, so ShopItems/0 is the first item.
    EXPECT_TRUE(log.Contains("Data/gameData: /gameData/ShopItems/0/Cost: expected a whole number; kept the default"));
    EXPECT_TRUE(log.Contains("/gameData/ShopItems/1/Item: expected a string"));
    EXPECT_TRUE(log.Contains("/gameData/ShopItems/1/Cost: expected a whole number in range"));
    // The warning gives both the element at fault and the list that was dropped because of it.
    EXPECT_TRUE(log.Contains(
        "Data/gameData: /gameData/LevelUps/0/Stats/1: expected a number; /gameData/LevelUps/0/Stats keeps its default"));
    EXPECT_TRUE(log.Contains("/gameData/ColorDatas: expected an array"));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, eng::LogLevel::Warning);
}

// The error is only the beginning of the expected message, since the parser's own reason follows
// the position.
struct BadDocument {
    const char* text;
    const char* error;
};

class GameDataJsonBadDocument : public testing::TestWithParam<BadDocument> {};

TEST_P(GameDataJsonBadDocument, FailsWithOneLineNamingFileAndPosition) {
    const auto load = ReadDataJson<GameDataCore>(GetParam().text, "Data/gameData");
    EXPECT_FALSE(load.ok());
    // A search backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the expected text.
    EXPECT_EQ(load.error.rfind(GetParam().error, 0), 0u) << load.error;
    EXPECT_EQ(load.error.find('\n'), std::string::npos) << load.error;
    EXPECT_TRUE(load.value.gameData.LevelUps.empty());
}

// Lines and columns count from 1. In the second case four spaces, the quoted key, a colon, a space
// and the bracket fill columns 1 to 17, so the stray brace is at 18. The Cyrillic case would
// report 25 instead of 19 if bytes were counted. Text that ends too early is reported one past its
// last character: 29 characters give column 30.
INSTANTIATE_TEST_SUITE_P(Cases, GameDataJsonBadDocument, testing::Values(
    BadDocument{"", "Data/gameData: parse error at line 1, column 1: "},
    BadDocument{"{\n  \"gameData\": {\n    \"LevelUps\": [},\n}", "Data/gameData: parse error at line 3, column 18: "},
    // Columns count characters, not bytes: the Cyrillic letters take two bytes each.
    BadDocument{"{\"name\": \"готовы\" @}", "Data/gameData: parse error at line 1, column 19: "},
    BadDocument{"{\"gameData\": {}}\n\n  x", "Data/gameData: parse error at line 3, column 3: "},
    BadDocument{"{\"gameData\": {\"LevelUps\": []}", "Data/gameData: parse error at line 1, column 30: "},
    BadDocument{"[1, 2]", "Data/gameData: /: expected an object"}));

TEST(GameDataJson, ParseErrorKeepsTheParserReason) {
    const auto load = ReadDataJson<GameDataCore>("{\"gameData\": tru}", "Data/gameData");
    // The reason stays readable for whoever edits the data, while the library's exception tag is
    // stripped from it.
    EXPECT_NE(load.error.find("invalid literal"), std::string::npos) << load.error;
    EXPECT_EQ(load.error.find("json.exception"), std::string::npos) << load.error;
}

TEST(GameDataJson, LevelMapWithEnemyKindsAndWaves) {
    eng::LogCapture log;
    // Here the level is the document itself, so its paths start at the root with no gameData in
    // front.
    const auto load = ReadDataJson<CreateLevelMap>(R"({
        "name": "Bamboo Hills",
        "timeBorn": 1.5,
        "typeEnemy": [
            {"id": 0, "prefabsEnemy": "Enemy", "color": "#00FF00", "strength": 4, "speedMove": 6},
            {"id": 1, "prefabsEnemy": "EnemySpear", "skinWea": "Sprites/Weapons/spear1", "colorWea": "#FFFFFF80"}
        ],
        "typeBoss": {"prefabsEnemy": "BossKnight", "vitality": 120, "colorHat": "crimson"},
        "Wave1": [3, 2], "Wave2": [2, 0, 3]
    })", "Levels/level1");
    ASSERT_TRUE(load.ok()) << load.error;
    const CreateLevelMap& map = load.value;
    EXPECT_EQ(map.name, "Bamboo Hills");
    EXPECT_FLOAT_EQ(map.timeBorn, 1.5f);
    ASSERT_EQ(map.typeEnemy.size(), 2u);

    const EnemyStatus& stickman = map.typeEnemy[0];
    EXPECT_EQ(stickman.prefabsEnemy, "Enemy");
    // Six digits carry no alpha, so the colour is fully opaque.
    EXPECT_EQ(stickman.color, (eng::Color{0, 1, 0, 1}));
    EXPECT_EQ(stickman.colorHat, eng::Color::Clear());  // clear keeps the template's colouring
    EXPECT_EQ(stickman.strength, 4);
    EXPECT_EQ(stickman.speedMove, 6);
    // The entry has no speedAttack, so this is the default of the struct; the same goes for the
    // speedMove of 5 below.
    EXPECT_FLOAT_EQ(stickman.speedAttack, 2.0f);

    const EnemyStatus& spearman = map.typeEnemy[1];
    EXPECT_EQ(spearman.id, 1);
    EXPECT_EQ(spearman.skinWea, "Sprites/Weapons/spear1");
    // The last two of eight digits are the alpha, and hex 80 is 128.
    EXPECT_FLOAT_EQ(spearman.colorWea.a, 128.0f / 255.0f);
    EXPECT_EQ(spearman.speedMove, 5);

    EXPECT_EQ(map.typeBoss.prefabsEnemy, "BossKnight");
    EXPECT_EQ(map.typeBoss.vitality, 120);
    EXPECT_EQ(map.typeBoss.colorHat, eng::Color::Clear());  // "crimson" is no colour we know
    EXPECT_TRUE(log.Contains("Levels/level1: /typeBoss/colorHat: expected a colour"));

    EXPECT_EQ(map.Wave1, (std::vector<int>{3, 2}));
    EXPECT_EQ(map.Wave2, (std::vector<int>{2, 0, 3}));
    EXPECT_TRUE(map.Wave3.empty());
}

TEST(GameDataJson, ItemListKeepsDefaultsAndReadsVectors) {
    eng::LogCapture log;
    // The root may also be an array when the requested type is a vector.
    const auto load = ReadDataJson<std::vector<CreateItems>>(R"([
        {"index": 0, "name": "Straw Hat", "icon": "Sprites/Hats/0", "cost": 0, "costView": 0},
        {"index": 1, "posEffect": [0.5, 1.25, 45], "sizeEffect": [2, 0.5]},
        {"index": 2, "posEffect": [1, 2]}
    ])", "Items/hats");
    ASSERT_TRUE(load.ok()) << load.error;
    ASSERT_EQ(load.value.size(), 3u);
    EXPECT_EQ(load.value[0].name, "Straw Hat");
    // A zero written in the data must not be taken for a missing value, whose default would be
    // 9999.
    EXPECT_EQ(load.value[0].costView, 0);
    EXPECT_EQ(load.value[0].image, "");

    const CreateItems& plain = load.value[1];
    EXPECT_EQ(plain.name, "Stupid name");
    EXPECT_EQ(plain.cost, 9999);
    EXPECT_EQ(plain.costView, 9999);
    EXPECT_EQ(plain.posEffect, glm::vec3(0.5f, 1.25f, 45.0f));
    EXPECT_EQ(plain.sizeEffect, glm::vec2(2.0f, 0.5f));

    // Two numbers where three are needed leave the whole vector at its default instead of filling
    // x and y only.
    EXPECT_EQ(load.value[2].posEffect, glm::vec3(0.0f));
    EXPECT_TRUE(log.Contains("Items/hats: /2/posEffect: expected [x, y, z]"));
}

TEST(GameDataJson, ListDocumentWithNonObjectElementFails) {
    // An element that is no object fails the whole list, so the good first entry is not returned
    // either. The index in the path shows which one it was.
    const auto load = ReadDataJson<std::vector<EnemyStatus>>(R"([{"id": 3}, 5])", "Enemies/kinds");
    EXPECT_EQ(load.error, "Enemies/kinds: /1: expected an object");
    EXPECT_TRUE(load.value.empty());
}

}  // namespace
