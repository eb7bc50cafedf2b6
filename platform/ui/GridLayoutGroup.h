// Lays its children out in a grid of equal cells, filling rows (or columns) from a chosen corner.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Tovan {

// Every child is sized to `cellSize`. The whole block of used cells is aligned inside the padded
// group by the child alignment. With a flexible constraint as many cells fit along the start axis as
// the group's inner size allows (at least one).
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    // Space between neighbouring cells, horizontally and vertically.
    Vector2 spacing{0, 0};
    // The corner of the first child.
    Corner startCorner = Corner::UpperLeft;
    // Horizontal fills a row before starting the next one; Vertical fills columns.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // The number of columns or rows of a fixed constraint; values below 1 are logged and taken as 1.
    int constraintCount = 2;
    // With a flexible constraint filling rows: the cells are aligned as if the first row were
    // full, so that a few cells start where the columns of a longer list start instead of being
    // aligned on their own.
    bool alignAsFullRows = false;
    // With a flexible constraint filling rows: cellSize.x is the least width of a cell, and the
    // cells widen to fill the padded row that as many of them fit in, so the block's edges always
    // meet the padding.
    bool widenCellsToFill = false;
    // With widenCellsToFill: a widened cell grows in height in the same proportion, keeping the
    // shape of cellSize (a square stays square), and the rows are measured at that height.
    bool keepCellShape = false;

    // Columns and rows the current children occupy in a group of this size.
    void GridShape(size_t childCount, Vector2 size, int& columns, int& rows) const;

protected:
    float Measure(const std::vector<Item>& items, int axis, bool preferred, Vector2 size) const override;
    void Arrange(const std::vector<Item>& items, Vector2 size) override;
    bool SettingsChanged() const override;
    void RememberSettings() override;

private:
    int FixedCount() const;
    // How many cells fit along an axis of this inner length.
    int CellsThatFit(int axis, float inner) const;
    // The size each cell is given in a group of this size.
    Vector2 CellSizeIn(Vector2 size) const;

    struct Settings {
        Vector2 cellSize;
        Vector2 spacing;
        Corner startCorner = Corner::UpperLeft;
        Axis startAxis = Axis::Horizontal;
        Constraint constraint = Constraint::Flexible;
        int constraintCount = 0;
        bool alignAsFullRows = false;
        bool widenCellsToFill = false;
        bool keepCellShape = false;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const {
        return {cellSize,        spacing,         startCorner,      startAxis,    constraint,
                constraintCount, alignAsFullRows, widenCellsToFill, keepCellShape};
    }
    Settings remembered;
};

} // namespace Tovan
