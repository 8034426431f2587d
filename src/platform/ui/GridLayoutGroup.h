#pragma once
#include "platform/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace lumo {

// How a grid decides its number of columns or rows.
enum class GridConstraint {
    Flexible,         // as many columns as fit the group's width
    FixedColumnCount, // constraintCount columns
    FixedRowCount,    // constraintCount rows
};

// Lays its children out in cells of one size, filling rows left to right from the top (or
// columns top to bottom with startAxis Vertical); the block of cells sits in the group as the
// alignment says. Every child is given the cell size. Owned by its object.
class GridLayoutGroup : public LayoutGroup {
public:
    void SetLayoutAlong(Axis axis) override;
    LayoutSizes LayoutSizesAlong(Axis axis) override;

    // Columns and rows used for `count` children at the group's current width.
    int ColumnCount(int count) const;
    int RowCount(int count) const;

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    Axis startAxis = Axis::Horizontal;

protected:
    void AppendSettings(std::vector<float>& values) const override;

private:
    int FixedCount() const { return constraintCount > 0 ? constraintCount : 1; }
    // Length of `cells` cells and the gaps between them along the axis.
    float BlockLength(Axis axis, int cells) const;
};

} // namespace lumo
