#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// Marks a panel (or a dialog, or a group of menu buttons) as one place the focus moves in.
// While the panel is open (active, and on screen) the keyboard and gamepad move the focus
// between the focusable widgets below it that belong to no nested scope; the panel opened
// last holds the focus, unless an open modal panel does (a modal dialog keeps the focus
// until it closes, whatever opens after it). When a panel closes, the panel under it gets
// the focus back on the widget it last had: the button that opened the closed one.
//
//   auto* scope = panel->AddComponent<eng::FocusScope>();
//   scope->modal = true;                                   // a dialog
//   scope->firstSelected = okButton;                       // else the top-left widget
//   scope->onBack.AddListener([=] { closeButton->Click(); });  // Esc / pad east
//
// Without onBack listeners the back key does nothing on this panel.
//
// A scope that stays open while the game is played takes its own confirm action: the menu's
// confirm keys usually do something else in play.
class FocusScope : public Cloneable<FocusScope> {
public:
    bool modal = false;
    std::string confirmAction;  // the button action that presses the focused widget; empty: the navigator's
    Ref<Component> firstSelected;  // a Focusable below the scope; empty: the top-left one
    Ref<Component> thenSelected;   // taken when firstSelected cannot have the focus (disabled, hidden)
    UiEvent onBack;

    // The widget that had the focus last while this scope was on top.
    Component* LastFocused() const { return m_lastFocused.Get(); }

    // Registers with the world's UI system, which watches registered scopes open and close.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class FocusNavigator;
    Ref<Component> m_lastFocused;
};

}  // namespace eng
