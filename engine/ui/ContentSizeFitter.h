#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutInputs.h"

namespace eng {

// Sizes its object's rectangle to what its content needs: the layout group on the same
// object (a scroll view's list grows with its rows), else the text on it. The UI system
// runs fitters children before parents, before the layout groups place anything, and only
// when what a fitter reads (its rectangle, its text or its group's children) changed.
class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
    // Fits when what the fit reads differs from its last run; true when it ran.
    bool FitIfChanged(LayoutInputs& scratch);

    // Registers with the world's UI system, which lays out only enabled fitters.
    void OnEnable() override;
    void OnDisable() override;

private:
    LayoutInputs m_lastInputs;
};

}  // namespace eng
