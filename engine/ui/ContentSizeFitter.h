#pragma once
#include "engine/core/Component.h"

namespace eng {

// Sizes its object's rectangle to what its content needs: the layout group on the same
// object (a scroll view's list grows with its rows), else the text on it. The UI system
// runs fitters once per frame, children before parents, before the layout groups place
// anything.
class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

}  // namespace eng
