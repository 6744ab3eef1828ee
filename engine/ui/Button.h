#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerPressHandler.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A pressable widget: clicks when a pointer pressed on it is released over it. While it is
// not interactable (or a canvas group above says so) it ignores presses and greys its
// target graphic. Each click is traced as "button_pressed" with the object's name. The
// keyboard and gamepad focus reaches it; confirm clicks it.
class Button : public Cloneable<Button>, public PointerPressHandler, public Focusable {
public:
    UiEvent onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the graphic on the button's own object
    // Tints multiplied into the target graphic's colour for each look.
    Color normalColor = Color::White();
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
    Color pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};

    // Interactable itself and under no canvas group that forbids it.
    bool IsInteractable() const;
    // Clicks at once, as a press and release over it would (keyboard and gamepad
    // shortcuts); nothing when not interactable.
    void Click();

    bool CanFocus() const override { return IsInteractable(); }
    void Submit() override { Click(); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

    // Shows the current look on the target graphic, after game code has had its say.
    void LateUpdate() override;
    void OnDisable() override;

private:
    Graphic* Target() const;
    static void Remove(std::vector<int>& ids, int id);
    static bool Has(const std::vector<int>& ids, int id);

    std::vector<int> m_pressedBy;  // pointer ids holding a press on the button
    std::vector<int> m_over;       // pointer ids over it
};

}  // namespace eng
