#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Component;
class FocusScope;
class Focusable;
class Input;

// The names of the button actions that drive the focus; the game's bindings give them keys.
struct FocusActions {
    std::string up = "up";
    std::string down = "down";
    std::string left = "left";
    std::string right = "right";
    std::string confirm = "confirm";
    std::string back = "back";
};

// Keyboard and gamepad focus over the UI, owned by the UI system. The focus rests on one
// focusable widget of the scope on top (see FocusScope); a direction moves it to the nearest
// widget that way, confirm submits it, back runs the scope's onBack. A widget moved to inside
// a scroll view is scrolled into view. The ring that shows the focus hides when a pointer is
// used and shows again with the next menu key: a direction then only shows it, while confirm
// and back act as well. It is visible from the start, so a pad player sees where the focus is.
class FocusNavigator {
public:
    enum class Direction { Up, Down, Left, Right };

    static constexpr float kRepeatDelay = 0.45f;     // seconds a direction is held before it repeats
    static constexpr float kRepeatInterval = 0.12f;  // seconds between repeats

    FocusActions actions;

    void Register(FocusScope& scope);
    void Unregister(FocusScope& scope);

    // Once per frame after the pointer events: scopes opened and closed, then the menu keys
    // of this frame (unless suspended). `screen`: where the UI shows, in drawable pixels (the
    // screen, or its safe area).
    void Update(const Input* input, float unscaledDeltaTime, const UiRect& screen);
    // Only the bookkeeping of Update: which scope is on top and where the focus rests.
    void Refresh(const UiRect& screen);

    // What the keys do, for tests and bots; they act whether or not the ring shows.
    void Navigate(Direction direction);
    void Confirm();
    void Back();

    FocusScope* TopScope() const;
    Component* Focused() const;
    // Moves the focus to `widget` (a Focusable in the top scope); false when it cannot go there.
    bool SetFocus(Component* widget);
    bool RingVisible() const { return m_ringVisible; }
    // The focus ring's screen rectangle and the clip it is drawn in; nothing when hidden.
    std::optional<UiRect> RingRect() const;
    std::optional<UiRect> RingClip() const;

    // A pointer went down: the ring hides, and a press on a focusable of the top scope takes
    // the focus along.
    void PointerUsed(Component* pressed);
    // While suspended the menu keys are left alone: a widget waiting for a key to bind reads them.
    void Suspend(bool suspended) { m_suspended = suspended; }
    bool Suspended() const { return m_suspended; }

private:
    struct Candidate {
        Component* component;
        UiRect rect;
    };

    bool IsOpen(const FocusScope& scope) const;
    std::vector<Candidate> Candidates(const FocusScope& scope) const;
    bool Reachable(const Component* widget, const FocusScope& scope) const;
    void Place(Component* widget);
    void ChooseFocus(FocusScope& scope);
    void ReadKeys(const Input& input, float unscaledDeltaTime);

    std::vector<FocusScope*> m_registered;  // enabled scopes, in the order they were enabled
    std::vector<Ref<FocusScope>> m_open;    // open scopes, in the order they opened
    Ref<FocusScope> m_top;
    Ref<Component> m_focused;
    UiRect m_screen{glm::vec2(0.0f), glm::vec2(1280.0f, 720.0f)};
    bool m_ringVisible = true;
    bool m_suspended = false;
    int m_heldDirection = -1;
    float m_heldFor = 0.0f;
};

// The widget's nearest scope: the FocusScope on its own object or the closest parent's.
FocusScope* ScopeOf(const Component& widget);

}  // namespace eng
