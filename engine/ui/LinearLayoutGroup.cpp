#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace eng {

std::vector<glm::vec2> LinearLayoutGroup::ChildSizes(const std::vector<RectTransform*>& children) const {
    const int main = MainAxis();
    const int cross = 1 - main;
    const bool control[2] = {controlChildWidth, controlChildHeight};
    const glm::vec2 inner = InnerSize();
    const float gaps = spacing * static_cast<float>(children.size() > 1 ? children.size() - 1 : 0);
    const float share = children.empty() ? 0.0f : (inner[main] - gaps) / static_cast<float>(children.size());
    std::vector<glm::vec2> sizes;
    for (const RectTransform* child : children) {
        glm::vec2 size = child->Size();
        if (control[main]) size[main] = std::max(0.0f, share);
        if (control[cross]) size[cross] = inner[cross];
        sizes.push_back(size);
    }
    return sizes;
}

glm::vec2 LinearLayoutGroup::BlockSize(const std::vector<glm::vec2>& sizes) const {
    const int main = MainAxis();
    const int cross = 1 - main;
    glm::vec2 block(0.0f);
    for (const glm::vec2& size : sizes) {
        block[main] += size[main];
        block[cross] = std::max(block[cross], size[cross]);
    }
    if (!sizes.empty()) block[main] += spacing * static_cast<float>(sizes.size() - 1);
    return block;
}

void LinearLayoutGroup::ArrangeChildren() {
    const std::vector<RectTransform*> children = LayoutChildren();
    const std::vector<glm::vec2> sizes = ChildSizes(children);
    const int main = MainAxis();
    const int cross = 1 - main;
    const glm::vec2 start = BlockStart(BlockSize(sizes));
    const glm::vec2 inner = InnerSize();
    const float crossFraction = AnchorFromTopLeft(childAlignment)[cross];
    const float crossStart = cross == 0 ? padding.left : padding.top;
    float along = start[main];
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 at;
        at[main] = along;
        at[cross] = crossStart + (inner[cross] - sizes[i][cross]) * crossFraction;
        Place(*children[i], at, sizes[i]);
        along += sizes[i][main] + spacing;
    }
}

glm::vec2 LinearLayoutGroup::PreferredSize() const {
    std::vector<glm::vec2> sizes;
    for (const RectTransform* child : LayoutChildren()) sizes.push_back(child->Size());
    return BlockSize(sizes) + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void LinearLayoutGroup::AddSettings(LayoutInputs& inputs) const {
    inputs.Add(MainAxis());
    inputs.Add(spacing);
    inputs.Add(controlChildWidth);
    inputs.Add(controlChildHeight);
}

}  // namespace eng
