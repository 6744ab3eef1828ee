#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* LayoutGroup::OwnRect() const { return GetObject().GetComponent<RectTransform>(); }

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
    return glm::max(glm::vec2(0.0f), size - glm::vec2(padding.left + padding.right, padding.top + padding.bottom));
}

glm::vec2 LayoutGroup::BlockStart(glm::vec2 blockSize) const {
    return glm::vec2(padding.left, padding.top) + (InnerSize() - blockSize) * AnchorFromTopLeft(childAlignment);
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 fromTopLeft, glm::vec2 size) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.sizeDelta = size;
    child.anchoredPosition = {fromTopLeft.x + size.x * child.pivot.x, -(fromTopLeft.y + size.y * (1.0f - child.pivot.y))};
}

}  // namespace eng
