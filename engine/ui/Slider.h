#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/PointerDragHandler.h"
#include "engine/ui/PointerPressHandler.h"

namespace eng {

class Image;
class RectTransform;

// A horizontal slider: a press or a drag on its rectangle puts the value under the pointer,
// and with the focus on it left and right step the value. `fill` (a horizontally filled
// image) and `handle` (a rectangle moved along the track) show the value. onValueChanged
// hears every change as it happens (a volume heard while dragging); onValueCommitted once
// the player lets go, or after a key step, which is when a setting is worth saving.
class Slider : public Cloneable<Slider>, public PointerPressHandler, public PointerDragHandler, public Focusable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float keyStep = 0.1f;  // one left or right press, in value units
    bool interactable = true;
    Ref<Image> fill;
    Ref<RectTransform> handle;
    std::function<void(float)> onValueChanged;
    std::function<void(float)> onValueCommitted;

    float Value() const { return m_value; }
    // Clamped (and rounded with wholeNumbers); tells onValueChanged when it moved.
    void SetValue(float value);
    // The same without telling anyone: showing a stored setting.
    void SetValueWithoutNotify(float value);
    // 0..1 along the track.
    float NormalizedValue() const;

    bool CanFocus() const override;
    void Submit() override {}
    bool Adjust(int direction) override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Clamp(float value) const;
    void SetFromPointer(const PointerEventData& data);
    void Show();

    float m_value = 0.0f;
    int m_pointer = -2;  // the pointer dragging it; none
};

}  // namespace eng
