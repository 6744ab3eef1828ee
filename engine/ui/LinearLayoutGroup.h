#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

// Children one after another along an axis with `spacing` between them: a row or a column.
// A child keeps its size unless the group controls it on an axis: along the main axis the
// children then share the inner length equally, across it each takes the inner breadth.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    void ArrangeChildren() override;
    glm::vec2 PreferredSize() const override;

protected:
    LinearLayoutGroup() = default;
    LinearLayoutGroup(const LinearLayoutGroup&) = default;
    virtual int MainAxis() const = 0;  // 0 a row, 1 a column
    void AddSettings(LayoutInputs& inputs) const override;

private:
    std::vector<glm::vec2> ChildSizes(const std::vector<RectTransform*>& children) const;
    glm::vec2 BlockSize(const std::vector<glm::vec2>& sizes) const;
};

}  // namespace eng
