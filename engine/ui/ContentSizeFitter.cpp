/*
 * Resizes a rectangle to the preferred size of its layout group or text. FitIfChanged gathers the
 * values a fit depends on, compares them with those of the last run and calls Fit just when they
 * differ. Fit can also be called directly, which skips that comparison.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

const LayoutGroup* EnabledGroup(const Object& object) {
    const auto* group = object.GetComponent<LayoutGroup>();
    return group && group->IsEnabled() ? group : nullptr;
}

}  // namespace

void ContentSizeFitter::Fit() {
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    if (!rect) return;
    glm::vec2 preferred(0.0f);
    // An enabled group wins over a text on the same object; a disabled one counts as absent.
    // FitIfChanged makes the same choice, and the two must agree or changes to the measured
    // content go unnoticed.
    if (const auto* group = EnabledGroup(GetObject()))
        preferred = group->PreferredSize();
    else if (const auto* text = GetObject().GetComponent<Text>())
        preferred = text->PreferredSize();
    else
        return;
    const FitMode fits[2] = {horizontalFit, verticalFit};
    // An unconstrained axis keeps the size it has.
    for (int axis = 0; axis < 2; ++axis)
        if (fits[axis] == FitMode::PreferredSize) rect->SetSize(axis, preferred[axis]);
}

bool ContentSizeFitter::FitIfChanged(LayoutInputs& scratch) {
    const RectTransform* rect = GetObject().GetComponent<RectTransform>();
    if (!rect) return false;
    const LayoutGroup* group = EnabledGroup(GetObject());
    const Text* text = group ? nullptr : GetObject().GetComponent<Text>();
    if (!group && !text) return false;
    // The buffer belongs to the caller and may hold another fitter's values.
    scratch.Clear();
    scratch.Add(horizontalFit);
    scratch.Add(verticalFit);
    scratch.Add(rect->anchorMin);
    scratch.Add(rect->anchorMax);
    // Including the current size makes a resize from elsewhere trigger a new fit. It is read
    // before Fit runs, so a fit that changes the size also makes the next call's inputs differ.
    scratch.Add(rect->Size());
    scratch.Add(rect->PixelScale());
    if (group)
        group->AddLayoutInputs(scratch);
    else
        text->AddLayoutInputs(scratch);
    if (!scratch.Changed(m_lastInputs)) return false;
    Fit();
    return true;
}

void ContentSizeFitter::OnEnable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->Register(*this);
}

void ContentSizeFitter::OnDisable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->Unregister(*this);
}

}  // namespace eng
