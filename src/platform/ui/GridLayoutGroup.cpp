/*
 * Places children in equal cells, filling rows or columns first as startAxis says, and reports the
 * size the grid asks for. Both jobs get their counts from ColumnCount and RowCount and their
 * lengths from BlockLength. A flexible grid derives its columns from the object's present width
 * and its rows from those columns, so the width has to be settled before heights are asked for or
 * rows placed.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectUtility.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// Rounds up for positive counts: 7 children in 3 columns need 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

} // namespace

void GridLayoutGroup::AppendSettings(std::vector<float>& values) const {
    values.insert(values.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint),
                                 static_cast<float>(constraintCount), static_cast<float>(startAxis)});
}

float GridLayoutGroup::BlockLength(Axis axis, int cells) const {
    if (cells <= 0) return 0.0f;
    const auto n = static_cast<float>(cells);
    // One gap fewer than cells: 3 cells of 100 with spacing 10 take 320.
    return n * RectUtility::Along(cellSize, axis) + (n - 1.0f) * RectUtility::Along(spacing, axis);
}

int GridLayoutGroup::ColumnCount(int count) const {
    switch (constraint) {
    case GridConstraint::FixedColumnCount: return FixedCount();
    case GridConstraint::FixedRowCount: return std::max(1, CeilDiv(count, FixedCount()));
    case GridConstraint::Flexible: break;
    }
    // The extra spacing stands in for the gap the last column lacks: 320 of room becomes 330, and
    // 330 / 110 gives 3 columns.
    const float room = OwnSize(Axis::Horizontal) - PaddingTotal(Axis::Horizontal) + spacing.x;
    const float step = cellSize.x + spacing.x;
    // Cells that do not advance would divide by zero or less, so all share one row.
    if (step <= 0.0f) return std::max(1, count);
    // A hair of slack so a width that fits exactly is not lost to rounding.
    return std::max(1, static_cast<int>(std::floor((room + 0.001f) / step)));
}

int GridLayoutGroup::RowCount(int count) const {
    if (constraint == GridConstraint::FixedRowCount) return FixedCount();
    return std::max(1, CeilDiv(count, ColumnCount(count)));
}

LayoutSizes GridLayoutGroup::LayoutSizesAlong(Axis axis) {
    const int count = static_cast<int>(Children().size());
    const float pad = PaddingTotal(axis);
    if (axis == Axis::Vertical) {
        const float length = pad + BlockLength(axis, count > 0 ? RowCount(count) : 0);
        return {length, length, 0.0f};
    }
    if (constraint != GridConstraint::Flexible) {
        const float length = pad + BlockLength(axis, count > 0 ? ColumnCount(count) : 0);
        return {length, length, 0.0f};
    }
    // Free to wrap: at least one column, rather a square block.
    const int square = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    // Seven children ask for at least 1 column and prefer 3, the root of 7 rounded up; none ask
    // for padding alone.
    return {pad + BlockLength(axis, std::min(count, 1)), pad + BlockLength(axis, square), 0.0f};
}

void GridLayoutGroup::SetLayoutAlong(Axis axis) {
    const std::vector<SceneObject*> children = Children();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    // Capped at the child count so that the block being aligned holds no empty columns: 2 children
    // under a fixed count of 5 align as 2 columns.
    const int columns = startAxis == Axis::Horizontal ? std::min(ColumnCount(count), count)
                                                      : CeilDiv(count, RowCount(count));
    const int rows = startAxis == Axis::Horizontal ? CeilDiv(count, columns) : std::min(RowCount(count), count);
    const int cells = axis == Axis::Horizontal ? columns : rows;
    const float start = StartOffset(axis, BlockLength(axis, cells));
    const float step = RectUtility::Along(cellSize, axis) + RectUtility::Along(spacing, axis);
    for (int i = 0; i < count; ++i) {
        // Child 4 lands in column 1, row 1 when rows of 3 fill first, but in column 2, row 0 when
        // columns of 2 do.
        const int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        const int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        const int index = axis == Axis::Horizontal ? column : row;
        RectUtility::PlaceFromStartEdge(*children[static_cast<size_t>(i)], axis,
                                        start + step * static_cast<float>(index), RectUtility::Along(cellSize, axis));
    }
}

} // namespace lumo
