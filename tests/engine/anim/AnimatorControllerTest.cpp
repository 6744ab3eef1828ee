/*
 * Checks that controller files load into the expected data and that a bad one is refused with a
 * message naming the file and the JSON path. The first test feeds inline documents to the reader;
 * the others go through AnimationLibrary, which reads fixture files and shares what it has loaded.
 * The last one plays the sample fighter through a whole attack, with Figure receiving the posed
 * values and Recorder noting the hooks. That makes it the check that files, animator, clips and
 * behaviours fit together.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Animatable.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestKit.h"

namespace {

using animtest::AnimWorld;
using animtest::Recorder;
using animtest::StateOf;

// Each case holds one mistake. The path counts from zero, so /states/1/name is the name of the
// second state.
TEST(AnimatorControllerData, RejectsBadDocumentsNamingFileAndJsonPath) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"states": []})", "/states: a controller needs at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name: state \"A\" is defined twice"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B"}]}]})",
         "/states/0/transitions/0/to: no state named \"B\""},
        {R"({"parameters": [{"name": "go", "type": "trigger"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [["og", "If"]]}]}]})",
         "/states/0/transitions/0/conditions/0/0: no parameter named \"og\""},
        {R"({"parameters": [{"name": "on", "type": "bool"}],
             "states": [{"name": "A"}], "anyState": [{"to": "A", "conditions": [["on", "Greater", 1]]}]})",
         "/anyState/0/conditions/0/1: Greater does not apply to parameter \"on\""},
        {R"({"parameters": [{"name": "n", "type": "int"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [["n", "Equals"]]}]}]})",
         "/states/0/transitions/0/conditions/0: needs a threshold"},
        {R"({"parameters": [{"name": "n", "type": "int"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [["n", "Equals", 1.5]]}]}]})",
         "/states/0/transitions/0/conditions/0/2: expected a whole number"},
        {R"({"parameters": [{"name": "x", "type": "vector"}], "states": [{"name": "A"}]})",
         "/parameters/0/type: expected one of \"trigger\", \"bool\", \"float\", \"int\""},
        {R"({"states": [{"name": "A", "clip": "walk"}]})", "/states/0/clip: no clip named \"walk\""},
        {R"({"states": [{"name": "A", "clip": "walk"}], "clips": {"walk": {"curves": [{"target": "Transform"}]}}})",
         "/clips/walk/curves/0/property: missing"},
        {R"({"states": [{"name": "A"}], "clips": {"idle": {"loop": 1}}})", "/clips/idle/loop: expected true or false"},
        {R"({"states": [{"name": "A", "speed": "fast"}]})", "/states/0/speed: expected a number"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "/defaultState: no state named \"B\""},
        {R"({"states": [{"name": "A", "trasitions": []}]})", "/states/0/trasitions: unknown key"},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "Recorder", "fields": {"loud": true}}]}]})",
         "/states/0/behaviours/0/fields: Recorder: unknown field \"loud\""},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "Recorder", "fields": {"label": 3}}]}]})",
         "/states/0/behaviours/0/fields: Recorder: field \"label\" cannot take 3"},
    };
    // The last two cases need Recorder to be registered, because behaviour fields are checked
    // against the class while the controller loads.
    animtest::AnimWorld registersTheRecorder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            const eng::JsonDocument document(c.json, "anim/bad.json");
            eng::AnimatorController::FromJson(document.Root(), "bad", nullptr);
            // The misspelt "trasitions" passes FromJson and is caught only here, as a key nobody
            // read.
            document.CheckAllRead();
            ADD_FAILURE() << "read without an error";
        } catch (const eng::JsonError& error) {
            EXPECT_EQ(error.what(), std::string("anim/bad.json: ") + c.error);
        }
    }
}

struct AnimationLibraryFiles : ::testing::Test {
    // Declared before the library, which is constructed from it.
    eng::ResourceStore store{INKBLADE_TEST_FIXTURES};
    eng::AnimationLibrary library{store};
};

TEST_F(AnimationLibraryFiles, LoadsAControllerWithInlineAndFileClipsOnce) {
    auto fighter = library.Controller("fighter");
    ASSERT_TRUE(fighter);
    // Compares pointers: the second request returns the controller already loaded instead of a new
    // one.
    EXPECT_EQ(fighter, library.Controller("fighter"));
    EXPECT_EQ(fighter->States()[fighter->DefaultState()].name, "Idle");
    const auto& attack = fighter->States()[fighter->FindState("Attack1")];
    // Stops the test before a negative index, a state without a clip, reaches Clips().
    ASSERT_GE(attack.clip, 0);
    const auto& clip = *fighter->Clips()[attack.clip];
    EXPECT_EQ(clip.name, "attack1");
    EXPECT_FLOAT_EQ(clip.length, 0.5f);
    EXPECT_EQ(fighter->Clips()[attack.clip], library.Clip("attack1")) << "file clips are shared";
    // Attack2 plays the same clip: bound once in the controller, not loaded twice.
    EXPECT_EQ(fighter->States()[fighter->FindState("Attack2")].clip, attack.clip);
}

TEST_F(AnimationLibraryFiles, AFailedControllerThrowsItsFileAndPath) {
    try {
        library.Controller("broken");
        ADD_FAILURE();
    } catch (const eng::JsonError& error) {
        EXPECT_STREQ(error.what(),
                     "anim/broken.json: /states/0/transitions/0/conditions/0/0: no parameter named \"atack\"");
    }
    // Takes in what is logged while the path is refused, apart from the exception checked below.
    eng::LogCapture refusedPath;
    // A name that climbs out of the animation folder raises the same kind of error as a broken
    // file.
    EXPECT_THROW(library.Controller("../secrets"), eng::JsonError);
}

// Stands in for the stickman figure that the sample clips pose.
class Figure : public eng::Cloneable<Figure>, public eng::Animatable {
public:
    std::map<std::string, float> values;
    std::string_view AnimatableType() const override { return "Stickman"; }
    // Returns false for a property it does not have. Accepted values are kept under their full
    // name, so the test can read the last pose written.
    bool SetAnimatedValue(std::string_view property, float value) override {
        if (property.substr(0, 5) != "bone." && property != "color.a") return false;
        values[std::string(property)] = value;
        return true;
    }
};

TEST_F(AnimationLibraryFiles, TheSampleFighterAttacksWithALiveHitboxThenReturnsToIdle) {
    // The world comes first because it registers Recorder, which the sample controller's
    // behaviours use.
    AnimWorld w;
    auto* root = w.world.CreateObject("Fighter");
    // Builds Fighter / Weapon / Hitbox, the hierarchy in which the attack clip finds the object it
    // switches on and off.
    auto* hitbox = w.world.CreateObject("Hitbox", w.world.CreateObject("Weapon", root));
    auto* figure = root->AddComponent<Figure>();
    auto* animator = root->AddComponent<eng::Animator>();
    eng::LogCapture log;
    animator->SetController(library.Controller("fighter"));
    // Behaviours can be looked up as soon as the controller is set, before any state has been
    // entered.
    EXPECT_EQ(animator->GetBehaviour<Recorder>()->label, "idle");
    EXPECT_EQ(animator->GetBehaviour<Recorder>("Attack1")->volume, 0.5f);
    EXPECT_EQ(animator->GetBehaviour<Recorder>("Run"), nullptr);
    // This frame only enters Idle, so the trigger below is tested against a state that is already
    // running.
    w.Frames(1);
    animator->SetTrigger("attack");
    w.Frames(1);
    EXPECT_EQ(StateOf(*animator), "Attack1");
    // The frame that entered Attack1 did not advance its clock: 9 / 60 = 0.15 s.
    w.Frames(9);  // 0.15 s into the swing
    EXPECT_TRUE(hitbox->ActiveSelf());
    EXPECT_NEAR(figure->values["bone.armR.angle"], -90.0f, 1e-3f);
    // 21 frames since the entry, 21 / 60 = 0.35 s: the hitbox is off again although the swing
    // still runs.
    w.Frames(12);  // 0.35 s
    EXPECT_FALSE(hitbox->ActiveSelf());
    // 31 frames since the entry, about 0.517 s. Stopping at exactly 30 would leave the result to
    // float rounding.
    w.Frames(10);  // past its length of 0.5 s
    EXPECT_EQ(StateOf(*animator), "Idle");
    std::vector<std::string> changes;
    // Update lines depend on the number of frames stepped; without them only the order of enters
    // and exits is compared.
    for (const auto& line : Recorder::Log())
        if (line.find(" update ") == std::string::npos) changes.push_back(line);
    EXPECT_EQ(changes, (std::vector<std::string>{"Fighter enter Idle", "Fighter exit Idle",
                                                         "Fighter enter Attack1", "Fighter exit Attack1",
                                                         "Fighter enter Idle"}));
    // Nothing was logged, such as a clip target that could not be found. The text after << is
    // evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

}  // namespace
