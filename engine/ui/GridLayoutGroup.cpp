/*
 * Arranges children in equal cells, row by row. ColumnCount settles the columns, BlockSize turns
 * them into the size of the whole grid, and ArrangeChildren aligns that block and steps through
 * its cells. PreferredSize adds the padding to the same block.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

int GridLayoutGroup::ColumnCount(int childCount) const {
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up so that no child is left over: 7 children in 3 rows give (7 + 2) / 3 = 3
            // columns.
            return std::max(1, (childCount + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    // The last cell has no spacing after it, so one spacing is added to the width before dividing:
    // cells of 100 spaced by 10 in a width of 320 give 330 / 110 = 3.
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return std::max(1, childCount);
    // A small allowance so a width made for exactly n cells gives n columns.
    return std::max(1, static_cast<int>(std::floor((InnerSize().x + spacing.x + 0.001f) / step)));
}

glm::vec2 GridLayoutGroup::BlockSize(int childCount) const {
    if (childCount == 0) return glm::vec2(0.0f);
    // Columns without a child don't count, so two children in a five-column grid are aligned as a
    // block two cells wide.
    const int columns = std::min(ColumnCount(childCount), childCount);
    const int rows = (childCount + columns - 1) / columns;
    return {columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayoutGroup::ArrangeChildren() {
    const std::vector<RectTransform*> children = LayoutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const int columns = std::min(ColumnCount(count), count);
    const glm::vec2 start = BlockStart(BlockSize(count));
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 5 lands in column 2, row 1, both counted from 0.
        const glm::vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        Place(*children[i], start + cell * (cellSize + spacing), cellSize);
    }
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
    return BlockSize(static_cast<int>(LayoutChildren().size())) +
           glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void GridLayoutGroup::AddSettings(LayoutInputs& inputs) const {
    inputs.Add(cellSize);
    inputs.Add(spacing);
    inputs.Add(constraint);
    inputs.Add(constraintCount);
}

}  // namespace eng
