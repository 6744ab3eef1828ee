/*
 * Edits a working copy of the action bindings, one line of the controls list at a time. Inputs
 * picks a line's inputs out of its action, and Store writes a changed list back beside those the
 * line does not own. Bind uses both to place a new input and settle a clash within the group. The
 * defaults stay untouched, to serve for resetting and for working out what the player's file must
 * contain.
 */
#include "screens/BindingEditor.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/GameManagerLanguage.h"
#include "data/LabelTexts.h"
#include "engine/input/Input.h"

namespace {

eng::BoundInput::Device DeviceOf(BindingEditor::Device device) {
    return device == BindingEditor::Device::Key ? eng::BoundInput::Device::Key : eng::BoundInput::Device::PadButton;
}

// Leaves the side out on purpose: one key on the two sides of an axis is still the same press.
bool SamePress(const eng::BoundInput& a, const eng::BoundInput& b) { return a.device == b.device && a.code == b.code; }

}  // namespace

BindingEditor::BindingEditor(eng::ActionBindings defaults, eng::ActionBindings current, std::vector<BindingRow> rows)
    : m_defaults(std::move(defaults)), m_current(std::move(current)), m_rows(std::move(rows)) {}

// Keeps the action's own order, which decides the input that Shown returns and Bind replaces.
// Stick inputs are left out, and an unknown action gives an empty list.
std::vector<eng::BoundInput> BindingEditor::Inputs(const BindingRow& row) const {
    std::vector<eng::BoundInput> inputs;
    if (const auto* action = m_current.Find(row.action))
        for (const eng::BoundInput& input : action->inputs)
            if (input.side == row.side && input.device != eng::BoundInput::Device::Stick) inputs.push_back(input);
    return inputs;
}

// Puts the line's inputs back in place of its old ones, keeping the action's other side and
// its stick.
void BindingEditor::Store(const BindingRow& row, const std::vector<eng::BoundInput>& inputs) {
    // The full list for the action is rebuilt, with the inputs this line does not own first,
    // because they would otherwise be missing from what is passed to Set.
    std::vector<std::string> texts;
    if (const auto* action = m_current.Find(row.action))
        for (const eng::BoundInput& input : action->inputs)
            if (input.side != row.side || input.device == eng::BoundInput::Device::Stick)
                texts.push_back(eng::ActionBindings::Text(input));
    for (const eng::BoundInput& input : inputs) texts.push_back(eng::ActionBindings::Text(input));
    std::string error;
    m_current.Set(row.action, texts, error);
}

std::optional<eng::BoundInput> BindingEditor::Shown(const BindingRow& row, Device device) const {
    for (const eng::BoundInput& input : Inputs(row))
        if (input.device == DeviceOf(device)) return input;
    return std::nullopt;
}

// Works on copies until the outcome is certain, so a refused input leaves the bindings unchanged.
// An accepted one may rewrite two lines: the one that held the input and the one that receives it.
BindingEditor::Outcome BindingEditor::Bind(const BindingRow& row, eng::BoundInput input) {
    if (input.device == eng::BoundInput::Device::Stick) return {};
    // Set before anything is stored, since Store and Inputs sort an action's inputs by side.
    input.side = row.side;
    std::vector<eng::BoundInput> mine = Inputs(row);
    const auto old = std::find_if(mine.begin(), mine.end(), [&](const eng::BoundInput& i) { return i.device == input.device; });
    // Pressing the input that is already shown counts as no change and gives no message.
    if (old != mine.end() && SamePress(*old, input)) return {};
    // Empty when the line has no input of this device yet; there is then nothing to offer in a
    // swap.
    const std::optional<eng::BoundInput> replaced = old != mine.end() ? std::optional(*old) : std::nullopt;

    Outcome outcome;
    for (const BindingRow& other : m_rows) {
        // Skips other groups and the line itself, but not the opposite side of the same action, so
        // left and right cannot share a key.
        if (other.group != row.group || (other.action == row.action && other.side == row.side)) continue;
        std::vector<eng::BoundInput> theirs = Inputs(other);
        const auto clash = std::find_if(theirs.begin(), theirs.end(), [&](const eng::BoundInput& i) { return SamePress(i, input); });
        if (clash == theirs.end()) continue;
        const std::string pressed = Describe(input);
        const std::string line = GameManagerLanguage::Shown(other.label);
        if (replaced) {
            // Only the code has to change, as both inputs are of the same device and the side must
            // remain the other line's. If one line has Space and another J, binding J to the first
            // gives Space to the second.
            clash->code = replaced->code;
            outcome.message = FillLabel(GameManagerLanguage::Localised("BIND_SWAPPED"), {pressed, line, Describe(*replaced)});
        } else if (theirs.size() > 1) {
            // With nothing to swap, the other line gives the input up, which it can afford because
            // it has another one.
            theirs.erase(clash);
            outcome.message = FillLabel(GameManagerLanguage::Localised("BIND_TAKEN"), {pressed, line});
        } else {
            // Returns before either Store call, so the other line keeps its only input.
            return {false, FillLabel(GameManagerLanguage::Localised("BIND_ONLY"), {pressed, line})};
        }
        // Store reads the current bindings afresh each time. When both lines are sides of one
        // action, the later call for this line therefore keeps what is written here.
        Store(other, theirs);
        break;  // a group holds an input once, so there is at most one clash
    }
    // The line may hold the input in another place already: it stays only where it was put.
    const std::size_t place = replaced ? static_cast<std::size_t>(old - mine.begin()) : 0;
    if (replaced) *old = input;
    else mine.insert(mine.begin(), input);
    // Drops second copies of the new input. With Space and W on the line, binding W replaces Space
    // and gives W, W; only the one at the chosen place is kept.
    std::vector<eng::BoundInput> kept;
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (i == place || !SamePress(mine[i], input)) kept.push_back(mine[i]);
    Store(row, kept);
    outcome.changed = true;
    return outcome;
}

// A line whose action has only a stick counts as unbound, because Inputs leaves sticks out. With
// no lines at all the answer is true.
bool BindingEditor::EveryRowBound() const {
    return std::all_of(m_rows.begin(), m_rows.end(), [this](const BindingRow& row) { return !Inputs(row).empty(); });
}

std::string BindingEditor::PlayerFileText() const {
    // The ordered type writes the actions in the order the bindings list them, not alphabetically.
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    for (const eng::ActionBindings::Action& action : m_current.Actions()) {
        const auto* packaged = m_defaults.Find(action.name);
        // An action missing from the defaults is written too. When nothing differs, the file holds
        // just an empty object.
        if (packaged && *packaged == action) continue;
        nlohmann::ordered_json inputs = nlohmann::ordered_json::array();
        for (const eng::BoundInput& input : action.inputs) inputs.push_back(eng::ActionBindings::Text(input));
        file[action.name] = inputs;
    }
    return file.dump(1) + "\n";
}

std::string BindingEditor::Describe(const eng::BoundInput& input) {
    if (input.device == eng::BoundInput::Device::Key) return eng::Input::KeyName(static_cast<SDL_Scancode>(input.code));
    // Short names, so a pad button fits its place in the controls list.
    static const std::pair<SDL_GameControllerButton, const char*> kShort[] = {
        {SDL_CONTROLLER_BUTTON_A, "A"},           {SDL_CONTROLLER_BUTTON_B, "B"},
        {SDL_CONTROLLER_BUTTON_X, "X"},           {SDL_CONTROLLER_BUTTON_Y, "Y"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "\u2191"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "\u2193"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "\u2190"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "\u2192"},
        {SDL_CONTROLLER_BUTTON_START, "Start"},   {SDL_CONTROLLER_BUTTON_BACK, "Select"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "L3"},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "R3"},
    };
    for (const auto& [button, name] : kShort)
        if (button == input.code) return std::string("Pad ") + name;
    // Buttons outside the table use SDL's own name; SDL returns null for a code it does not know,
    // which then reads "Pad ?".
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(input.code));
    return std::string("Pad ") + (name ? name : "?");
}
