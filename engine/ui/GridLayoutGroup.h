#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

// Children in equal cells, filled row by row from the top left. The number of columns is
// what fits the width (Flexible), or fixed, or follows from a fixed number of rows.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ArrangeChildren() override;
    glm::vec2 PreferredSize() const override;

    int ColumnCount(int childCount) const;

protected:
    void AddSettings(LayoutInputs& inputs) const override;

private:
    glm::vec2 BlockSize(int childCount) const;
};

}  // namespace eng
