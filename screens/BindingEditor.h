#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/input/ActionBindings.h"

// The player's own bindings, in the config folder: each action it names replaces the packaged one.
inline constexpr const char* kPlayerBindingsFile = "bindings.json";

// One line of the controls list: a button action, or one side (-1, +1) of an axis action.
// Lines of one group are pressed in the same place (the fight, the menus), so no input may
// serve two of them; inputs are shared freely across groups (Space jumps and confirms).
struct BindingRow {
    std::string action;
    int side = 0;
    std::string label;
    std::string group;
};

// The rules of rebinding: a key or a pad button put on a line replaces the line's first
// input of that device; an input another line of the group holds is swapped with the one it
// replaces, and refused when it is that line's only input. No change leaves a line without
// an input, so "confirm" and "back" always have one.
class BindingEditor {
public:
    enum class Device { Key, Pad };
    struct Outcome {
        bool changed = false;
        std::string message;  // the clash, for the player to see; empty when there was none
    };

    BindingEditor(eng::ActionBindings defaults, eng::ActionBindings current, std::vector<BindingRow> rows);

    const eng::ActionBindings& Bindings() const { return m_current; }
    const std::vector<BindingRow>& Rows() const { return m_rows; }
    // The input a line shows for a device: its first one, or nothing.
    std::optional<eng::BoundInput> Shown(const BindingRow& row, Device device) const;
    // `input` is a key or a pad button; its side is taken from the line.
    Outcome Bind(const BindingRow& row, eng::BoundInput input);
    void ResetToDefaults() { m_current = m_defaults; }
    // Every line has an input: what the loaded bindings are checked against.
    bool EveryRowBound() const;
    // The player's bindings file: the actions that differ from the defaults.
    std::string PlayerFileText() const;
    // How an input reads on a button: the key's name on the player's layout, or the pad button.
    static std::string Describe(const eng::BoundInput& input);

private:
    std::vector<eng::BoundInput> Inputs(const BindingRow& row) const;
    void Store(const BindingRow& row, const std::vector<eng::BoundInput>& inputs);

    eng::ActionBindings m_defaults;
    eng::ActionBindings m_current;
    std::vector<BindingRow> m_rows;
};
