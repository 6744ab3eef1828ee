/*
 * Decides whether widgets may be used by searching the object and its ancestors for an enabled
 * group that forbids it, and exposes alpha, unclamped, as the one animatable property.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace eng {

bool CanvasGroup::AllowsInteraction(const Object& object) {
    // Starts at the object itself; a disabled group is skipped, but the groups above it still
    // count.
    for (const Object* up = &object; up; up = up->Parent())
        if (const auto* group = up->GetComponent<CanvasGroup>(); group && group->IsEnabled() && !group->interactable)
            return false;
    return true;
}

bool CanvasGroup::SetAnimatedValue(std::string_view property, float value) {
    if (property != "alpha") return false;
    alpha = value;
    return true;
}

std::optional<float> CanvasGroup::GetAnimatedValue(std::string_view property) const {
    if (property != "alpha") return std::nullopt;
    return alpha;
}

}  // namespace eng
