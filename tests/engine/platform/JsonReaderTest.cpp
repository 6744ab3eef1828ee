/*
 * Runs JsonDocument and JsonValue over short texts and checks the values, the exact error lines
 * and the collected warnings. Reading goes from the root through Required and Optional, which
 * reach ReadJson when a Body is wanted. CheckAllRead comes last, because it reports the keys that
 * no reader has asked for. A strict document throws a JsonError at a fault, while a lenient one
 * keeps defaults and records warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/JsonReader.h"

namespace {

using eng::JsonDocument;
using eng::JsonError;
using eng::JsonRules;
using eng::JsonValue;

// A small record read the way game code reads its own: a required name, optional rest.
struct Body {
    std::string name;
    float mass = 1.0f;
    glm::vec2 size{1.0f, 2.0f};
    std::vector<int> layers;
};

// Picked by overload when a Body is read, directly or as an element of a list. The values already
// in body serve as defaults, so an absent key leaves its field as it was. Asking for a key also
// makes it known to CheckAllRead, so a new field must be read here or strict documents that hold
// it are refused.
void ReadJson(const JsonValue& value, Body& body) {
    body.name = value.Required<std::string>("name");
    body.mass = value.Optional("mass", body.mass);
    body.size = value.Optional("size", body.size);
    body.layers = value.Optional("layers", body.layers);
}

// What reading `text` as a strict document says: "" when it reads, else the error line.
std::string StrictError(const std::string& text) {
    try {
        const JsonDocument document(text, "Fighters/player.json");
        document.Root().Required("player").Required<Body>("body");
        // Has to follow the reads: whatever has not been asked for by now counts as unknown, like
        // the misspelt "mas" in the cases below.
        document.CheckAllRead();
        return "";
    } catch (const JsonError& error) {
        return error.what();
    }
}

struct BrokenFile {
    const char* text;
    const char* error;
};

class JsonReaderBrokenFile : public testing::TestWithParam<BrokenFile> {};

// Places in parse errors count from 1. In the case with "[}", the third line has four spaces, the
// quoted key, a colon, a space and "[", which take 13 columns, so the stray "}" stands at column
// 14.
TEST_P(JsonReaderBrokenFile, NamesFileAndPlaceOnOneLine) {
    EXPECT_EQ(StrictError(GetParam().text), GetParam().error);
}

// The first row is valid and expects an empty string, which shows that the later errors come from
// what those rows change. 4000000000 is a whole number but lies above 2147483647, the largest
// 32-bit int, so it gets the range message. In the escaped key "/" turns into "~1" and "~" into
// "~0", which makes "a/b~" read "a~1b~0".
INSTANTIATE_TEST_SUITE_P(Cases, JsonReaderBrokenFile, testing::Values(
    BrokenFile{R"({"player": {"body": {"name": "a", "mass": 2, "size": [1, 1], "layers": [1]}}})", ""},
    BrokenFile{R"({"player": {"body": {"name": "a", "mass": "2"}}})",
               "Fighters/player.json: /player/body/mass: expected a number"},
    BrokenFile{R"({"player": {"body": {"mass": 2}}})", "Fighters/player.json: /player/body/name: missing"},
    BrokenFile{R"({"player": {"body": {"name": "a", "mas": 2}}})", "Fighters/player.json: /player/body/mas: unknown key"},
    BrokenFile{R"({"player": {"body": {"name": "a"}}, "extra": 1})", "Fighters/player.json: /extra: unknown key"},
    BrokenFile{R"({"player": {"body": {"name": "a", "size": [1]}}})",
               "Fighters/player.json: /player/body/size: expected [x, y]"},
    BrokenFile{R"({"player": {"body": {"name": "a", "size": [1, "2"]}}})",
               "Fighters/player.json: /player/body/size/1: expected a number"},
    BrokenFile{R"({"player": {"body": {"name": "a", "layers": [1, 2.5]}}})",
               "Fighters/player.json: /player/body/layers/1: expected a whole number"},
    BrokenFile{R"({"player": {"body": {"name": "a", "layers": [4000000000]}}})",
               "Fighters/player.json: /player/body/layers/0: expected a whole number in range"},
    BrokenFile{R"({"player": {"body": []}})", "Fighters/player.json: /player/body: expected an object"},
    BrokenFile{R"([])", "Fighters/player.json: /: expected an object"},
    // Keys with "/" or "~" are escaped as JSON pointers write them.
    BrokenFile{R"({"player": {"body": {"name": "a", "a/b~": 1}}})", "Fighters/player.json: /player/body/a~1b~0: unknown key"},
    BrokenFile{"{\n  \"player\": {\n    \"body\": [},\n}", "Fighters/player.json: parse error at line 3, column 14: "
                                                        "syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
    // Columns count characters: the Cyrillic letters take two bytes each.
    BrokenFile{"{\"name\": \"готовы\" @}", "Fighters/player.json: parse error at line 1, column 19: "
                                          "syntax error while parsing object - invalid literal; last read: '\"готовы\" @'; expected '}'"},
    BrokenFile{"", "Fighters/player.json: parse error at line 1, column 1: "
                   "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"}));

TEST(JsonReader, ValuesHandedOnWholeAreLeftToTheirReader) {
    const JsonDocument document(R"({"type": "Sparks", "fields": {"anything": [1, {"deep": true}]}})", "anim/test.json");
    EXPECT_EQ(document.Root().Required<std::string>("type"), "Sparks");
    // TakeWhole hands on the subtree and counts everything in it as read, so CheckAllRead accepts
    // "anything" and the nested "deep" although no one asked for them.
    EXPECT_TRUE(document.Root().Required("fields").TakeWhole().contains("anything"));
    EXPECT_NO_THROW(document.CheckAllRead());
}

TEST(JsonReader, ChoiceListsTheNames) {
    const JsonDocument document(R"({"space": "galaxy"})", "Particles/snow.json");
    try {
        document.Root().OptionalChoice("space", {"local", "world"}, 0);
        // Reached only if the unknown name was accepted without an exception.
        ADD_FAILURE();
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), R"(Particles/snow.json: /space: expected one of "local", "world")");
    }
    // The key is absent, so the default comes back. Choices are given as positions in the list of
    // names, and 1 means "add" here.
    EXPECT_EQ(document.Root().OptionalChoice("blend", {"alpha", "add"}, 1), 1);
}

TEST(JsonReader, LenientDocumentKeepsDefaultsAndWarnsOncePerValue) {
    const JsonDocument document(R"({"list": [{"name": "a", "mass": "x"}, {"name": "b", "mass": 3}],
                                    "stats": [1, "two"], "unknown": 1})",
                                "Data/gameData.json", JsonRules::Lenient);
    const JsonValue root = document.Root();
    // A wrong field costs only itself: the first element stays in the list with its name and the
    // mass that Body starts with.
    const std::vector<Body> list = root.Optional("list", std::vector<Body>{});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].mass, 1.0f);
    EXPECT_FLOAT_EQ(list[1].mass, 3.0f);
    // One bad element drops its whole list, so no entry slides into another's place.
    EXPECT_TRUE(root.Optional("stats", std::vector<int>{7}) == std::vector<int>{7});
    // The same faulty list is read a second time, which must not add a second warning.
    root.Optional("stats", std::vector<int>{});
    // The key "unknown" is still unread at this point. A lenient document neither throws for it
    // nor lists it among the warnings below.
    EXPECT_NO_THROW(document.CheckAllRead());
    // The whole vector is compared, so number and order count too. A bad field names only itself,
    // while a bad list element also names the list that falls back.
    EXPECT_EQ(document.Warnings(), (std::vector<std::string>{
        "Data/gameData.json: /list/0/mass: expected a number; kept the default",
        "Data/gameData.json: /stats/1: expected a whole number; /stats keeps its default"}));
}

}  // namespace
