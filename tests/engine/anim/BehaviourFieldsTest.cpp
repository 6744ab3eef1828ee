/*
 * Checks how JSON values reach the fields a behaviour declares. DeclareFields ties each JSON name
 * to a member or to a reader function, and Configure writes the values through those ties and
 * returns a list of problems. One test feeds every kind its accepted form; the other feeds one bad
 * value at a time to a fresh object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/StateMachineBehaviour.h"

namespace {

// Every field kind a behaviour may declare, with a custom reader standing in for an
// object template found by name.
class Launcher : public eng::StateMachineBehaviour {
public:
    bool isArrow = false;
    int countArrow = 0;
    float timedelay = 0.0f;
    std::string animBack;
    glm::vec2 arrowForce{0.0f};
    glm::vec3 offset{0.0f};
    eng::Color tint;
    std::string prefab;

    void DeclareFields(eng::BehaviourFields& fields) override {
        fields.Add("isArrow", isArrow);
        fields.Add("countArrow", countArrow);
        fields.Add("timedelay", timedelay);
        fields.Add("animBack", animBack);
        fields.Add("arrowForce", arrowForce);
        fields.Add("offset", offset);
        fields.Add("tint", tint);
        // Returning false is how a reader refuses a value, which Configure then reports. Both
        // checks come before the assignment, so a refused value leaves prefab untouched.
        fields.Add("prefab", [this](const nlohmann::json& value) {
            if (!value.is_string() || value.get<std::string>().empty()) return false;
            prefab = "template:" + value.get<std::string>();
            return true;
        });
    }
};

TEST(BehaviourFields, EveryKindReadsItsJsonForm) {
    Launcher launcher;
    const auto problems = launcher.Configure(nlohmann::json::parse(R"({
      "isArrow": true, "countArrow": 3, "timedelay": 0.25, "animBack": "back",
      "arrowForce": [6, 2.5], "offset": [0, -0.5, 1], "tint": "#0CBAF1", "prefab": "Arrow"
    })"));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(launcher.isArrow);
    EXPECT_EQ(launcher.countArrow, 3);
    EXPECT_FLOAT_EQ(launcher.timedelay, 0.25f);
    EXPECT_EQ(launcher.animBack, "back");
    EXPECT_EQ(launcher.arrowForce, glm::vec2(6, 2.5f));
    EXPECT_EQ(launcher.offset, glm::vec3(0, -0.5f, 1));
    // Blue is the last hex pair: F1 is 241, scaled to 241 / 255.
    EXPECT_NEAR(launcher.tint.b, 241 / 255.0f, 1e-6f);
    EXPECT_EQ(launcher.prefab, "template:Arrow");

    // A colour may also be four numbers, alpha last. The fields absent here are not reported.
    EXPECT_TRUE(launcher.Configure(nlohmann::json::parse(R"({"tint": [0.5, 0.25, 1, 0.5]})")).empty());
    EXPECT_EQ(launcher.tint, (eng::Color{0.5f, 0.25f, 1, 0.5f}));
}

TEST(BehaviourFields, ValuesOfTheWrongFormLeaveTheFieldAndAreReported) {
    // Each text breaks one field only, so exactly one problem is due: 1.5 is no whole number,
    // "#12345" is a digit short, and a colour array of three lacks alpha.
    const char* cases[] = {
        R"({"isArrow": 1})",         R"({"countArrow": 1.5})",  R"({"timedelay": "0.2"})",
        R"({"animBack": null})",     R"({"arrowForce": [1]})",  R"({"offset": [1, 2, "z"]})",
        R"({"tint": "#12345"})",     R"({"tint": [1, 1, 1]})",  R"({"prefab": ""})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Launcher launcher;
        const Launcher before = launcher;
        const auto problems = launcher.Configure(nlohmann::json::parse(text));
        // Stops the test before problems[0] could index an empty list.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("cannot take"), std::string::npos) << problems[0];
        EXPECT_EQ(launcher.countArrow, before.countArrow);
        EXPECT_EQ(launcher.tint, before.tint);
        EXPECT_EQ(launcher.arrowForce, before.arrowForce);
        EXPECT_EQ(launcher.prefab, before.prefab);
    }
}

}  // namespace
