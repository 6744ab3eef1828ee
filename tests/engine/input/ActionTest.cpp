/*
 * Checks the path from a device event to a named action, and the bindings that connect the two.
 * The input tests send, press or inject something, run a frame and then read the action, because
 * new input reaches the actions only in a frame. The binding tests parse inputs from text, print
 * them back, merge sets and read them from JSON, and hold each listed refusal to its reason.
 */
#include <gtest/gtest.h>

#include "engine/input/ActionBindingsJson.h"
#include "tests/engine/input/InputTestSupport.h"

namespace {

using input_test::InputWorld;
using input_test::KeyEvent;

TEST(InputActions, OneKeyServesEveryActionBoundToIt) {
    InputWorld w;
    w.Send(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    w.Frame();
    EXPECT_TRUE(w.input->GetActionDown("pause")) << "the stage reads it as pause";
    EXPECT_TRUE(w.input->GetActionDown("back")) << "a menu reads it as back";
    EXPECT_FALSE(w.input->GetActionDown("jump"));
    EXPECT_FALSE(w.input->GetActionDown("move")) << "an axis is no button";
    EXPECT_FALSE(w.input->GetActionDown("nothing"));
}

TEST(InputActions, ARebindingTakesHeldKeysAsHeldWithoutANewPress) {
    InputWorld w;
    w.Send(KeyEvent(SDL_SCANCODE_X, true));
    w.Frame();
    ASSERT_TRUE(w.input->GetActionDown("attack"));

    eng::ActionBindings swapped = input_test::TestBindings();
    std::string error;
    ASSERT_TRUE(swapped.Set("attack", {"key C"}, error)) << error;
    ASSERT_TRUE(swapped.Set("jump", {"key X"}, error)) << error;
    w.input->SetBindings(swapped);
    // X has been down all along, so jump is held at once, yet neither action reports an edge: no
    // key went down or up.
    w.Frame();
    EXPECT_FALSE(w.input->GetAction("attack"));
    EXPECT_FALSE(w.input->GetActionUp("attack")) << "no edge from the swap itself";
    EXPECT_TRUE(w.input->GetAction("jump"));
    EXPECT_FALSE(w.input->GetActionDown("jump"));

    // Both changes arrive in one frame, and each must give its edge under the new bindings: X now
    // ends jump and C starts attack.
    w.Send(KeyEvent(SDL_SCANCODE_X, false));
    w.Send(KeyEvent(SDL_SCANCODE_C, true));
    w.Frame();
    EXPECT_TRUE(w.input->GetActionUp("jump"));
    EXPECT_TRUE(w.input->GetActionDown("attack"));
}

TEST(InputActions, PressAndInjectGoThroughTheSameActions) {
    InputWorld w;
    EXPECT_TRUE(w.input->PressAction("jump"));
    EXPECT_FALSE(w.input->GetAction("jump")) << "it waits for the frame";
    w.Frame();
    EXPECT_TRUE(w.input->GetActionDown("jump"));
    w.Frame();
    EXPECT_TRUE(w.input->GetActionUp("jump")) << "a press lasts one frame";
    EXPECT_FALSE(w.input->GetAction("jump"));

    int presses = 0;
    for (int i = 0; i < 3; ++i) {
        // Each round presses while the press of the round before is still in force, so it must
        // count as a new one rather than as one long hold.
        w.input->PressAction("attack");
        w.Frame();
        presses += w.input->GetActionDown("attack") ? 1 : 0;
    }
    EXPECT_EQ(presses, 3) << "a press every frame is a press every frame";

    // An injected axis value stays, unlike a press, which ends by itself; setting it back to 0 is
    // up to the caller.
    EXPECT_TRUE(w.input->InjectAction("move", -0.5f));
    w.Frame();
    EXPECT_EQ(w.input->GetAxis("move"), -0.5f);
    EXPECT_EQ(w.input->GetAxisRaw("move"), -0.5f);
    w.Frame();
    EXPECT_EQ(w.input->GetAxis("move"), -0.5f) << "held until it is injected again";
    w.input->InjectAction("move", 0.0f);
    w.Frame();
    EXPECT_EQ(w.input->GetAxis("move"), 0.0f);

    EXPECT_FALSE(w.input->PressAction("fly")) << "an unknown action is refused";
}

TEST(InputActions, KeyNamesForHelpTexts) {
    InputWorld w;
    const std::vector<std::string> names = w.input->ActionKeyNames("move");
    ASSERT_EQ(names.size(), 4u) << "keys only, not the pad";
    EXPECT_EQ(names[0], eng::Input::KeyName(SDL_SCANCODE_LEFT));
    EXPECT_TRUE(w.input->ActionKeyNames("fly").empty());
}

TEST(ActionBindings, InputsReadBackFromTheirText) {
    eng::ActionBindings bindings;
    std::string error;
    // Covers a side with a key name, a number after '#', names with a space in them, a pad button,
    // a stick, and a '#' with no number behind it.
    const std::vector<std::string> texts = {"-key Left Shift", "+key #100", "+key Keypad 7", "-pad dpleft", "stick lefty",
                                            "+key #"};
    ASSERT_TRUE(bindings.Set("lean", texts, error)) << error;
    const eng::ActionBindings::Action* lean = bindings.Find("lean");
    ASSERT_NE(lean, nullptr);
    EXPECT_TRUE(lean->axis);
    ASSERT_EQ(lean->inputs.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(eng::ActionBindings::Text(lean->inputs[i]), texts[i]);
    EXPECT_EQ(lean->inputs[1].code, 100);
    EXPECT_EQ(lean->inputs[4].code, 1) << "lefty";
}

TEST(ActionBindings, BadInputsAreRefusedWithTheirReason) {
    const struct {
        std::vector<std::string> inputs;
        const char* error;
    } cases[] = {
        {{"key Spacebar"}, "unknown key 'Spacebar'"},
        {{"key"}, "unknown key ''"},
        {{"pad turbo"}, "unknown pad button 'turbo'"},
        {{"stick rightx"}, "'stick' takes leftx or lefty, not 'rightx'"},
        {{"+stick leftx"}, "a stick has no side: '+stick leftx'"},
        {{"mouse left"}, "'mouse left' is not key NAME, pad BUTTON or stick AXIS"},
        {{"key X", "+key C"}, "'key X' in the axis 'act' needs a side: '+key X' or '-key X'"},
        {{"stick leftx", "pad a"}, "'pad a' in the axis 'act' needs a side"},
    };
    for (const auto& c : cases) {
        eng::ActionBindings bindings;
        std::string error;
        EXPECT_FALSE(bindings.Set("act", c.inputs, error)) << c.error;
        // rfind from position 0 finds only a match at the very start, so the listed text may be a
        // prefix and the real message may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        // A refused Set leaves no half-built action behind.
        EXPECT_EQ(bindings.Find("act"), nullptr);
    }
    eng::ActionBindings bindings;
    std::string error;
    EXPECT_FALSE(bindings.Set("two words", {}, error));
    EXPECT_TRUE(bindings.Set("unbound", {}, error)) << "an action may have no input";
}

TEST(ActionBindings, AnOverrideReplacesOnlyTheActionsItNames) {
    eng::ActionBindings defaults = input_test::TestBindings();
    eng::ActionBindings own;
    std::string error;
    own.Set("jump", {"key W", "key Up"}, error);
    own.Set("dance", {"key F"}, error);
    eng::ActionBindings merged = defaults;
    merged.Override(own);
    // jump takes the new list whole: the default inputs are replaced, not added to.
    EXPECT_EQ(*merged.Find("jump"), *own.Find("jump"));
    EXPECT_EQ(*merged.Find("attack"), *defaults.Find("attack"));
    EXPECT_NE(merged.Find("dance"), nullptr);
    // One more, for dance; jump was there already and keeps its single entry.
    EXPECT_EQ(merged.Actions().size(), defaults.Actions().size() + 1);
}

TEST(ActionBindingsJson, ReadsActionsAndNamesThePlaceOfAFault) {
    std::string error;
    const std::optional<eng::ActionBindings> good =
        eng::ReadActionBindings(R"({"jump": ["key Space", "pad a"], "move": ["-key A", "+key D", "stick leftx"]})",
                                "b.json", error);
    ASSERT_TRUE(good) << error;
    // Whether an action is an axis follows from its inputs: jump's have no side, move's have sides
    // and a stick.
    EXPECT_FALSE(good->Find("jump")->axis);
    EXPECT_TRUE(good->Find("move")->axis);

    const struct {
        const char* text;
        // Each message starts with the file name passed in, then the place. The cut-off text is 21
        // characters long, so its error is at column 22, just past the end. A wrong type is placed
        // down to the element, /jump/1 for the second one, while an unknown key is placed at its
        // action only.
        const char* error;
    } cases[] = {
        {"{\"jump\": [\"key Space\"", "b.json: parse error at line 1, column 22"},
        {"[]", "b.json: /: expected an object"},
        {R"({"jump": "key Space"})", "b.json: /jump: expected an array"},
        {R"({"jump": ["key Space", 32]})", "b.json: /jump/1: expected a string"},
        {R"({"jump": ["key Spacebar"]})", "b.json: /jump: unknown key 'Spacebar'"},
        {R"({"two words": []})", "b.json: /two words: 'two words' is not an action name"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(eng::ReadActionBindings(c.text, "b.json", error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

}  // namespace
