/*
 * Shared base of the layout groups: it collects the children, measures the space inside the
 * padding and writes each child's rectangle. ArrangeIfChanged gathers everything the arrangement
 * depends on and calls the derived ArrangeChildren only when that differs from the last inputs.
 * Derived groups work in distances from the top left corner, and Place turns these into anchors
 * and pivots.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

RectTransform* LayoutGroup::OwnRect() const { return GetObject().GetComponent<RectTransform>(); }

// Inactive and destroyed children take up no cell, nor do objects without a RectTransform.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Object* child : GetObject().Children())
        if (child->ActiveSelf() && !child->IsDestroyed())
            if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    return children;
}

glm::vec2 LayoutGroup::InnerSize() const {
    const RectTransform* own = OwnRect();
    const glm::vec2 size = own ? own->Size() : glm::vec2(0.0f);
    // Padding larger than the rectangle leaves zero space, not a negative size.
    return glm::max(glm::vec2(0.0f), size - glm::vec2(padding.left + padding.right, padding.top + padding.bottom));
}

glm::vec2 LayoutGroup::BlockStart(glm::vec2 blockSize) const {
    // The alignment shares out the free space: at a factor of 0.5, a block 100 wide in 300 moves
    // in by 100. A block too large makes the free space negative and sticks out.
    return glm::vec2(padding.left, padding.top) + (InnerSize() - blockSize) * AnchorFromTopLeft(childAlignment);
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 fromTopLeft, glm::vec2 size) {
    // With both anchors on the top left corner, sizeDelta is the child's plain size. Its position
    // is that of the pivot, with y running up: a 100x40 child at (10, 20) with a centred pivot
    // gets (60, -40).
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.sizeDelta = size;
    child.anchoredPosition = {fromTopLeft.x + size.x * child.pivot.x, -(fromTopLeft.y + size.y * (1.0f - child.pivot.y))};
}

bool LayoutGroup::ArrangeIfChanged(LayoutInputs& scratch) {
    scratch.Clear();
    AddLayoutInputs(scratch);
    if (!scratch.Changed(m_lastInputs)) return false;
    ArrangeChildren();
    return true;
}

void LayoutGroup::AddLayoutInputs(LayoutInputs& inputs) const {
    const RectTransform* own = OwnRect();
    inputs.Add(own ? own->Size() : glm::vec2(0.0f));
    inputs.Add(padding);
    inputs.Add(childAlignment);
    // A derived group has to add each setting its arrangement uses, or a change to it alone goes
    // unnoticed.
    AddSettings(inputs);
    // A child's size follows from these and this rectangle's size; the arrangement writes
    // them, so a child moved by other code is put back as it would be every frame.
    for (const RectTransform* child : LayoutChildren()) {
        // The pointer itself counts as an input, so swapping two children with equal rectangles
        // still shows as a change.
        inputs.Add(child);
        inputs.Add(child->anchorMin);
        inputs.Add(child->anchorMax);
        inputs.Add(child->pivot);
        inputs.Add(child->anchoredPosition);
        inputs.Add(child->sizeDelta);
    }
}

void LayoutGroup::OnEnable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->Register(*this);
}

void LayoutGroup::OnDisable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->Unregister(*this);
}

}  // namespace eng
