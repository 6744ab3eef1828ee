/*
 * Turns the text form of inputs into bound inputs and back, and keeps one entry per action name.
 * Set parses and checks a whole action before Put stores it, and Override feeds another set's
 * actions through the same Put. KeyText and KeyFromText are a matched pair, so a key written by
 * Text can be read again by Set.
 */
#include "engine/input/ActionBindings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace eng {
namespace {

constexpr const char* kStickAxes[] = {"leftx", "lefty"};

bool ValidName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// Strips an optional sign, then splits at the first space only, so "-key Left Shift" gives side
// -1, device "key" and name "Left Shift". Success is judged by `error` being empty, so the caller
// must pass it in empty.
bool ReadInput(std::string text, BoundInput& input, std::string& error) {
    const std::string original = text;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        input.side = text[0] == '-' ? -1 : 1;
        text.erase(0, 1);
    }
    const std::size_t space = text.find(' ');
    const std::string device = text.substr(0, space);
    const std::string name = space == std::string::npos ? "" : text.substr(space + 1);
    if (device == "key") {
        input.device = BoundInput::Device::Key;
        input.code = ActionBindings::KeyFromText(name);
        if (input.code == SDL_SCANCODE_UNKNOWN) error = "unknown key '" + name + "'";
    } else if (device == "pad") {
        input.device = BoundInput::Device::PadButton;
        input.code = SDL_GameControllerGetButtonFromString(name.c_str());
        if (input.code == SDL_CONTROLLER_BUTTON_INVALID) error = "unknown pad button '" + name + "'";
    } else if (device == "stick") {
        input.device = BoundInput::Device::Stick;
        // The position in kStickAxes is the axis code: 0 for leftx, 1 for lefty. A name not found
        // gives the end position, 2, which the next line rejects.
        input.code = static_cast<int>(std::find(std::begin(kStickAxes), std::end(kStickAxes), name) - std::begin(kStickAxes));
        if (input.code == 2) error = "'stick' takes leftx or lefty, not '" + name + "'";
        else if (input.side != 0) error = "a stick has no side: '" + original + "'";
    } else {
        error = "'" + original + "' is not key NAME, pad BUTTON or stick AXIS";
    }
    return error.empty();
}

}  // namespace

std::string ActionBindings::KeyText(SDL_Scancode scancode) {
    const std::string name = SDL_GetScancodeName(scancode);
    // The name is used only if SDL maps it back to this same scancode; keys without a name, or
    // sharing one that resolves to another key, are written by number.
    if (name.empty() || name.find('|') != std::string::npos || SDL_GetScancodeFromName(name.c_str()) != scancode)
        return "#" + std::to_string(static_cast<int>(scancode));
    return name;
}

SDL_Scancode ActionBindings::KeyFromText(const std::string& text) {
    // An embedded NUL would cut the text short at c_str(), letting a longer string pass as the key
    // before it. The empty check also keeps substr(1) and text[0] valid.
    if (text.empty() || text.find('\0') != std::string::npos) return SDL_SCANCODE_UNKNOWN;
    // "#" alone is a key's name (the one beside Enter on ISO boards); "#100" a number.
    const std::string digits = text.substr(1);
    // Three digits at most keeps atoi far from overflow. "#0" and numbers from SDL_NUM_SCANCODES
    // up give unknown; "#1000" falls through to the name lookup.
    if (text[0] == '#' && !digits.empty() && digits.size() <= 3 &&
        digits.find_first_not_of("0123456789") == std::string::npos) {
        const int number = std::atoi(digits.c_str());
        return number > 0 && number < SDL_NUM_SCANCODES ? static_cast<SDL_Scancode>(number) : SDL_SCANCODE_UNKNOWN;
    }
    return SDL_GetScancodeFromName(text.c_str());
}

std::string ActionBindings::Text(const BoundInput& input) {
    const std::string side = input.side < 0 ? "-" : input.side > 0 ? "+" : "";
    switch (input.device) {
        case BoundInput::Device::Key: return side + "key " + KeyText(static_cast<SDL_Scancode>(input.code));
        case BoundInput::Device::PadButton: {
            const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(input.code));
            return side + "pad " + (name ? name : "invalid");
        }
        // The code indexes kStickAxes directly, so it must be 0 or 1, as ReadInput ensures.
        case BoundInput::Device::Stick: return std::string("stick ") + kStickAxes[input.code];
    }
    return {};
}

bool ActionBindings::Set(const std::string& name, const std::vector<std::string>& inputs, std::string& error) {
    if (!ValidName(name)) {
        error = "'" + name + "' is not an action name (letters, digits, '_' and '-')";
        return false;
    }
    Action action{name, false, {}};
    for (const std::string& text : inputs) {
        BoundInput input;
        if (!ReadInput(text, input, error)) return false;
        // One sided input or stick makes the whole action an axis.
        action.axis = action.axis || input.side != 0 || input.device == BoundInput::Device::Stick;
        action.inputs.push_back(input);
    }
    // Needs its own pass, because a later input can turn the action into an axis: in {"key Space",
    // "+key Right"} the first is only known to lack a side once the second is read.
    for (const BoundInput& input : action.inputs) {
        if (action.axis && input.side == 0 && input.device != BoundInput::Device::Stick) {
            const std::string text = Text(input);
            error = "'" + text + "' in the axis '" + name + "' needs a side: '+" + text + "' or '-" + text + "'";
            return false;
        }
    }
    Put(std::move(action));
    return true;
}

void ActionBindings::Override(const ActionBindings& other) {
    for (const Action& action : other.m_actions) Put(action);
}

// Replacing in place keeps names unique and the first-set order intact. Appending may reallocate
// m_actions, so pointers from Find must not be kept across a Put.
void ActionBindings::Put(Action action) {
    auto it = std::find_if(m_actions.begin(), m_actions.end(), [&](const Action& a) { return a.name == action.name; });
    if (it == m_actions.end()) m_actions.push_back(std::move(action));
    else *it = std::move(action);
}

const ActionBindings::Action* ActionBindings::Find(std::string_view name) const {
    for (const Action& action : m_actions)
        if (action.name == name) return &action;
    return nullptr;
}

}  // namespace eng
