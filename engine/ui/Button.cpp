/*
 * Turns pointer events into clicks and a tint. The pointer handlers keep two id lists, pointers
 * that pressed the button and pointers over it; a release clicks through Click, which Submit
 * shares. LateUpdate derives the look from both lists each time, so no look is stored.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetObject()); }

void Button::Click() {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    Trace::Emit("button_pressed", {{"name", GetObject().Name()}});
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable()) return;
    if (!Has(m_pressedBy, data.pointerId)) m_pressedBy.push_back(data.pointerId);
}

void Button::OnPointerUp(const PointerEventData& data) {
    // Read before the removal, which would make it false for every release.
    const bool wasPressed = Has(m_pressedBy, data.pointerId);
    Remove(m_pressedBy, data.pointerId);
    if (wasPressed && data.eligibleForClick) Click();
}

void Button::OnPointerEnter(const PointerEventData& data) {
    if (!Has(m_over, data.pointerId)) m_over.push_back(data.pointerId);
}

void Button::OnPointerExit(const PointerEventData& data) { Remove(m_over, data.pointerId); }

void Button::LateUpdate() {
    Graphic* target = Target();
    if (!target) return;
    if (!IsInteractable()) {
        // Forgets held presses, so one held while the button is locked does not click if released
        // after unlocking.
        m_pressedBy.clear();
        target->SetTint(disabledColor);
        return;
    }
    // The same pointer must be in both lists: if pointer 1 pressed and slid off while pointer 2
    // hovers, the look is highlighted, not pressed.
    const bool held = std::any_of(m_pressedBy.begin(), m_pressedBy.end(), [&](int id) { return Has(m_over, id); });
    target->SetTint(held ? pressedColor : !m_over.empty() ? highlightedColor : normalColor);
}

void Button::OnDisable() {
    m_pressedBy.clear();
    m_over.clear();
    // White multiplies by one, so the graphic gets its own colour back while no LateUpdate is
    // tinting it.
    if (Graphic* target = Target()) target->SetTint(Color::White());
}

Graphic* Button::Target() const {
    if (Graphic* chosen = targetGraphic.Get()) return chosen;
    return GetObject().GetComponent<Graphic>();
}

void Button::Remove(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }

bool Button::Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace eng
