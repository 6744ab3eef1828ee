#pragma once
#include "engine/core/Animatable.h"
#include "engine/core/Component.h"

namespace eng {

// Fades, locks or lets clicks pass through a whole subtree (a banner, a dialog, a panel
// sliding in). Groups nest: alphas multiply, and any group that is not interactable or does
// not block raycasts applies to everything below it.
class CanvasGroup : public Cloneable<CanvasGroup>, public Animatable {
public:
    float alpha = 1.0f;
    bool interactable = true;    // buttons below take no presses when false
    bool blocksRaycasts = true;  // false: presses go through to what lies behind

    // Whether every enabled group from `object` up to the root lets buttons work.
    static bool AllowsInteraction(const Object& object);

    // "alpha"
    std::string_view AnimatableType() const override { return "CanvasGroup"; }
    bool SetAnimatedValue(std::string_view property, float value) override;
    std::optional<float> GetAnimatedValue(std::string_view property) const override;
};

}  // namespace eng
