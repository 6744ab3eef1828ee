#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

void ContentSizeFitter::Fit() {
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    if (!rect) return;
    glm::vec2 preferred(0.0f);
    if (const auto* group = GetObject().GetComponent<LayoutGroup>(); group && group->IsEnabled())
        preferred = group->PreferredSize();
    else if (const auto* text = GetObject().GetComponent<Text>())
        preferred = text->PreferredSize();
    else
        return;
    const FitMode fits[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis)
        if (fits[axis] == FitMode::PreferredSize) rect->SetSize(axis, preferred[axis]);
}

}  // namespace eng
