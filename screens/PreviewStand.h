#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
}

// Keeps a figure of the world standing on a rectangle of the menu's layout, as tall as the
// rectangle, so the preview fighter sits where the layout puts it on every screen shape.
class PreviewStand : public eng::Cloneable<PreviewStand> {
public:
    eng::Ref<eng::RectTransform> stand;
    float figureHeight = 2.0f;  // the figure's height at scale 1, in world units

    void LateUpdate() override;
};
