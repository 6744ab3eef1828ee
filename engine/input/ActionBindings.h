#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

namespace eng {

// One physical input that an action listens to.
struct BoundInput {
    enum class Device { Key, PadButton, Stick };
    Device device = Device::Key;
    int code = 0;  // an SDL_Scancode, an SDL_GameControllerButton, or the stick's axis (0 x, 1 y)
    int side = 0;  // in an axis action: -1 or +1 for a key or a button; otherwise 0

    bool operator==(const BoundInput& other) const {
        return device == other.device && code == other.code && side == other.side;
    }
};

// Which keys, pad buttons and stick axes press which named actions. The bindings are the
// game's data (its bindings file, the player's own, the copy an input record keeps); the
// engine knows no action of its own.
//
// An action is a button ("jump": held, pressed, released) or an axis ("move": -1..1). An
// input is written as text, the same in a bindings file and in an input record:
//   key NAME     a keyboard key by SDL's scancode name (Space, X, Left, Escape, Left Shift), or
//                by number (#100) when its name would not read back
//   pad BUTTON   a gamepad button by SDL's name (a, b, x, y, start, back, dpleft...)
//   stick leftx  the left stick across (right is positive); `stick lefty` up and down (up is positive)
// In an axis action every key and button says which way it pushes: `-key Left`, `+key Right`.
class ActionBindings {
public:
    struct Action {
        std::string name;
        bool axis = false;
        std::vector<BoundInput> inputs;

        bool operator==(const Action& other) const {
            return name == other.name && axis == other.axis && inputs == other.inputs;
        }
    };

    // Sets or replaces the action `name` from the text form of its inputs; no inputs leaves
    // it unbound. False, with nothing changed and a short reason in `error`, when the name
    // or an input does not read, or when sides are missing in an axis (or given in a button).
    bool Set(const std::string& name, const std::vector<std::string>& inputs, std::string& error);
    // Every action that `other` names replaces this one's; the others stay.
    void Override(const ActionBindings& other);

    const Action* Find(std::string_view name) const;
    const std::vector<Action>& Actions() const { return m_actions; }
    bool operator==(const ActionBindings& other) const { return m_actions == other.m_actions; }

    // The text form of an input, which Set reads back.
    static std::string Text(const BoundInput& input);
    // A key as the record and bindings texts write it, and back (SDL_SCANCODE_UNKNOWN when
    // the text names no key).
    static std::string KeyText(SDL_Scancode scancode);
    static SDL_Scancode KeyFromText(const std::string& text);

private:
    void Put(Action action);

    std::vector<Action> m_actions;  // in the order they were first set
};

}  // namespace eng
