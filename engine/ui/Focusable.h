#pragma once

namespace eng {

// A widget the keyboard and gamepad can reach: the focus ring moves between the focusable
// widgets of the open panel (see FocusNavigator). Buttons and sliders are focusable.
class Focusable {
public:
    virtual ~Focusable() = default;
    // Whether the focus may rest on it now (active, enabled, interactable).
    virtual bool CanFocus() const = 0;
    // The confirm key was pressed while it has the focus.
    virtual void Submit() = 0;
    // Left (-1) or right (+1) was pressed while it has the focus. True when the widget used
    // the press itself (a slider moving its value); false lets the focus move on.
    virtual bool Adjust(int direction) { return false; }
};

}  // namespace eng
