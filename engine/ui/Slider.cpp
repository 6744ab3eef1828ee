/*
 * Turns presses, drags and key steps into a value held between two limits, and mirrors that value
 * in the fill image and the handle. Both kinds of input end in SetValue, which clamps, redraws and
 * reports a real change. The commit callback is separate: it runs on release, or after a key step
 * that moved the value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float Slider::Clamp(float value) const {
    // The limits may be given in reverse, and std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Clamp(value);
    Show();
}

void Slider::SetValue(float value) {
    const float before = m_value;
    SetValueWithoutNotify(value);
    if (m_value != before && onValueChanged) onValueChanged(m_value);
}

float Slider::NormalizedValue() const {
    const float range = maxValue - minValue;
    // The signed range also serves reversed limits: from 10 down to 0, a value of 7.5 gives -2.5 /
    // -10 = 0.25.
    return range == 0.0f ? 0.0f : std::clamp((m_value - minValue) / range, 0.0f, 1.0f);
}

bool Slider::CanFocus() const { return interactable && CanvasGroup::AllowsInteraction(GetObject()); }

bool Slider::Adjust(int direction) {
    if (!CanFocus()) return false;
    const float before = m_value;
    SetValue(m_value + static_cast<float>(direction) * keyStep);
    if (m_value != before && onValueCommitted) onValueCommitted(m_value);
    return true;
}

void Slider::SetFromPointer(const PointerEventData& data) {
    const auto* track = GetObject().GetComponent<RectTransform>();
    const std::optional<glm::vec2> local = track ? track->ScreenToLocal(data.position) : std::nullopt;
    if (!local) return;
    const UiRect rect = track->LocalRect();
    // On a track from x -100 with width 200, a local x of 50 gives t = 0.75.
    const float t = rect.size.x > 0.0f ? std::clamp((local->x - rect.min.x) / rect.size.x, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (!CanFocus()) return;
    m_pointer = data.pointerId;
    SetFromPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (data.pointerId == m_pointer) SetFromPointer(data);
}

void Slider::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId != m_pointer) return;
    m_pointer = -2;
    if (onValueCommitted) onValueCommitted(m_value);
}

void Slider::Show() {
    const float t = NormalizedValue();
    if (Image* bar = fill.Get()) bar->fillAmount = t;
    if (RectTransform* knob = handle.Get()) {
        // Equal anchors pin the handle to one fraction of its parent's width.
        knob->anchorMin.x = knob->anchorMax.x = t;
        knob->anchoredPosition.x = 0.0f;
    }
}

}  // namespace eng
