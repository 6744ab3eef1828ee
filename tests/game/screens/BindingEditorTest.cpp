/*
 * Exercises the binding editor without a screen: bindings are parsed from JSON text, an input is
 * bound to a row, and the rows are read back as text. Each row is an action with a side and a
 * group, so the move axis makes two rows. Taking an input from another row of the same group is
 * either settled between the two rows or refused, so that none ends up empty. The player's changes
 * are then written as a file that overrides the defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/ActionBindingsJson.h"
#include "screens/BindingEditor.h"

namespace {

// A text that does not parse fails the check with the reader's message, and the empty set returned
// instead avoids reading an empty optional.
eng::ActionBindings Read(const std::string& text) {
    std::string error;
    auto bindings = eng::ReadActionBindings(text, "test", error);
    EXPECT_TRUE(bindings) << error;
    return bindings.value_or(eng::ActionBindings{});
}

// Space and pad a serve both jump and confirm, which is allowed because their rows are in
// different groups. Pause has no pad button and skill has nothing but one; the transfer and
// refusal cases rest on that.
const char* const kDefaults = R"({
 "attack": ["key X", "pad x"],
 "jump": ["key Space", "pad a"],
 "move": ["-key Left", "-key A", "+key Right", "+key D", "stick leftx"],
 "confirm": ["key Return", "key Space", "pad a"],
 "back": ["key Escape", "pad b"],
 "pause": ["key P"],
 "skill": ["pad y"]
})";

const std::vector<BindingRow> kRows = {
    {"attack", 0, "Attack", "fight"}, {"jump", 0, "Jump", "fight"},       {"move", -1, "Run left", "fight"},
    {"move", 1, "Run right", "fight"}, {"confirm", 0, "Confirm", "menu"}, {"back", 0, "Back", "menu"},
    {"pause", 0, "Pause", "fight"},    {"skill", 0, "Skill", "fight"},
};

// The side is 0 because a pressed key has no direction of its own. Bound to "Run left", the Right
// key reads back as "-key Right", so the side comes from the row.
eng::BoundInput Key(SDL_Scancode key) { return {eng::BoundInput::Device::Key, key, 0}; }
eng::BoundInput Pad(SDL_GameControllerButton button) { return {eng::BoundInput::Device::PadButton, button, 0}; }

const BindingRow& RowOf(const std::string& label) {
    for (const BindingRow& row : kRows)
        if (row.label == label) return row;
    throw std::runtime_error("no row " + label);
}

// The inputs of one line, as their text, for comparing.
std::string Line(const BindingEditor& editor, const std::string& label) {
    // Only inputs on the row's side are listed: "Run left" starts as "-key Left, -key A". The
    // stick belongs to neither side and appears in no line.
    const BindingRow& row = RowOf(label);
    std::string text;
    for (const eng::BoundInput& input : editor.Bindings().Find(row.action)->inputs)
        if (input.side == row.side) text += (text.empty() ? "" : ", ") + eng::ActionBindings::Text(input);
    return text;
}

TEST(BindingEditor, BindingSwapsOrRefusesButNeverLeavesALineEmpty) {
    struct Case {
        std::string name;
        std::string line;
        eng::BoundInput input;
        bool changed;
        std::string after;        // the line's inputs afterwards
        std::string otherLine;    // the line the clash was with, if any
        std::string otherAfter;
        bool message;
    };
    // When Attack takes Space, its old key X goes to Jump in the place Space had, giving "key X,
    // pad a". Pause has no pad button to give back, so it can take x from Attack, which still has
    // key X, but not y from Skill, which would be left with nothing. In the last case A replaces
    // Left and its old second entry goes, leaving one input.
    const std::vector<Case> cases = {
        {"a free key replaces the first key", "Attack", Key(SDL_SCANCODE_K), true, "key K, pad x", "", "", false},
        {"a free pad button replaces the pad button", "Attack", Pad(SDL_CONTROLLER_BUTTON_START), true, "key X, pad start", "", "", false},
        {"a key of another line swaps with it", "Attack", Key(SDL_SCANCODE_SPACE), true, "key Space, pad x", "Jump",
         "key X, pad a", true},
        {"the other side of an axis is another line", "Run left", Key(SDL_SCANCODE_RIGHT), true, "-key Right, -key A",
         "Run right", "+key Left, +key D", true},
        {"a key shared across groups is no clash", "Jump", Key(SDL_SCANCODE_RETURN), true, "key Return, pad a", "Confirm",
         "key Return, key Space, pad a", false},
        {"a line without a pad button takes one from a line with two inputs", "Pause", Pad(SDL_CONTROLLER_BUTTON_X), true,
         "pad x, key P", "Attack", "key X", true},
        {"nor from a line that has nothing else", "Pause", Pad(SDL_CONTROLLER_BUTTON_Y), false, "key P", "Skill", "pad y", true},
        {"the same key again changes nothing", "Jump", Key(SDL_SCANCODE_SPACE), false, "key Space, pad a", "", "", false},
        {"a second key of the line moves to the front once", "Run left", Key(SDL_SCANCODE_A), true, "-key A", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BindingEditor editor(Read(kDefaults), Read(kDefaults), kRows);
        const BindingEditor::Outcome outcome = editor.Bind(RowOf(c.line), c.input);
        EXPECT_EQ(outcome.changed, c.changed);
        EXPECT_EQ(!outcome.message.empty(), c.message) << outcome.message;
        EXPECT_EQ(Line(editor, c.line), c.after);
        if (!c.otherLine.empty()) { EXPECT_EQ(Line(editor, c.otherLine), c.otherAfter); }
        // Holds for refused binds as well as for accepted ones.
        EXPECT_TRUE(editor.EveryRowBound());
        const auto& move = editor.Bindings().Find("move")->inputs;
        EXPECT_EQ(std::count_if(move.begin(), move.end(), [](const eng::BoundInput& i) { return i.device == eng::BoundInput::Device::Stick; }), 1)
            << "the axis keeps its stick";
    }
}

TEST(BindingEditor, ThePlayersFileHoldsOnlyWhatDiffersAndResetGoesBack) {
    BindingEditor editor(Read(kDefaults), Read(kDefaults), kRows);
    EXPECT_EQ(editor.PlayerFileText(), "{}\n");
    editor.Bind(RowOf("Attack"), Key(SDL_SCANCODE_SPACE));
    const eng::ActionBindings saved = Read(editor.PlayerFileText());
    // The swap changed both attack and jump, so the file holds two actions although only one row
    // was bound.
    EXPECT_EQ(saved.Actions().size(), 2u) << editor.PlayerFileText();
    // Laying the saved actions over fresh defaults must give the editor's whole set, including the
    // actions the file leaves out.
    eng::ActionBindings loaded = Read(kDefaults);
    loaded.Override(saved);
    EXPECT_TRUE(loaded == editor.Bindings()) << "the file reads back as what the player set";
    editor.ResetToDefaults();
    EXPECT_EQ(editor.PlayerFileText(), "{}\n");
}

}  // namespace
