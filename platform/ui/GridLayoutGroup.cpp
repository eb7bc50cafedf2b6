// Cell placement of the grid layout group.
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Tovan {

namespace {

// Arranges items in a grid of equal cells. GridShape derives columns and rows from the constraint,
// the start axis and the size; Measure turns a cell count into a length along one axis, and
// Arrange places the items. In a flexible grid the number of lines depends on the extent along the
// start axis, so that extent must be known before the other axis is measured.
int CeilDiv(size_t count, int by) {
    return static_cast<int>((count + static_cast<size_t>(by) - 1) / static_cast<size_t>(by));
}

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

// The result is at least 1 because callers divide by it.
int GridLayoutGroup::FixedCount() const {
    if (constraintCount < 1) {
        Log::Warning("[GridLayoutGroup] constraintCount {} on {} is below 1; using 1", constraintCount,
                     Name());
        return 1;
    }
    return constraintCount;
}

int GridLayoutGroup::CellsThatFit(int axis, float inner) const {
    float step = Along(cellSize, axis) + Along(spacing, axis);
    // Cells and spacing that cancel out would divide by zero or count backwards below.
    if (step <= 0) {
        return 1;
    }
    // A hair of tolerance, so a group sized exactly for n cells holds n despite rounding.
    float fit = std::floor((inner + Along(spacing, axis) + 0.001f) / step);
    // n cells have only n - 1 gaps, so one spacing is added before dividing: 320 units with cells
    // of 100 and gaps of 10 give 330 / 110 = 3. One cell is kept even when it is wider than the
    // space.
    return std::max(1, static_cast<int>(fit));
}

Vector2 GridLayoutGroup::CellSizeIn(Vector2 size) const {
    if (!widenCellsToFill || constraint != Constraint::Flexible || startAxis != Axis::Horizontal) {
        return cellSize;
    }
    float inner = size.x - PaddingAlong(0);
    int columns = CellsThatFit(0, inner);
    // The gaps come off first and the cells share the rest: 350 units with 3 columns and gaps of
    // 10 give (350 - 20) / 3 = 110.
    float width = (inner - static_cast<float>(columns - 1) * spacing.x) / static_cast<float>(columns);
    // Matters when not even one cell fits: the cell then keeps its set width and overflows.
    width = std::max(cellSize.x, width);
    // A 100x50 cell widened to 110 becomes 55 high when its shape is kept.
    float height = keepCellShape && cellSize.x > 0 ? cellSize.y * width / cellSize.x : cellSize.y;
    return {width, height};
}

void GridLayoutGroup::GridShape(size_t childCount, Vector2 size, int& columns, int& rows) const {
    columns = rows = 0;
    if (childCount == 0) {
        return;
    }
    int perLine = 1; // cells along the start axis
    if (constraint == Constraint::FixedColumnCount) {
        // When filling runs down the columns, the fixed count sets how many items each column
        // takes. 4 items in 3 fixed columns give 2 per column, so only 2 columns are used.
        perLine = startAxis == Axis::Horizontal ? FixedCount() : CeilDiv(childCount, FixedCount());
    } else if (constraint == Constraint::FixedRowCount) {
        perLine = startAxis == Axis::Vertical ? FixedCount() : CeilDiv(childCount, FixedCount());
    } else {
        int axis = startAxis == Axis::Horizontal ? 0 : 1;
        perLine = CellsThatFit(axis, Along(size, axis) - PaddingAlong(axis));
    }
    perLine = std::max(1, perLine);
    int lines = CeilDiv(childCount, perLine);
    // A single short line counts only its own items: 2 items where 5 fit make 2 columns.
    int used = static_cast<int>(std::min(childCount, static_cast<size_t>(perLine)));
    if (startAxis == Axis::Horizontal) {
        columns = used;
        rows = lines;
    } else {
        rows = used;
        columns = lines;
    }
}

float GridLayoutGroup::Measure(const std::vector<Item>& items, int axis, bool preferred, Vector2 size) const {
    size_t count = items.size();
    int cells = 0;
    bool fixedHere = (constraint == Constraint::FixedColumnCount && axis == 0) ||
                     (constraint == Constraint::FixedRowCount && axis == 1);
    if (count == 0) {
        cells = 0;
    } else if (fixedHere) {
        // The full fixed count is reserved even when there are fewer items, unlike in GridShape.
        cells = FixedCount();
    } else if (constraint != Constraint::Flexible) {
        // The other axis of a fixed grid: 7 items in 3 columns need 3 rows.
        cells = CeilDiv(count, FixedCount());
    } else if ((axis == 0) == (startAxis == Axis::Horizontal)) {
        // The start axis of a flexible grid: a square block when preferred, one cell at least.
        cells = preferred ? static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))) : 1;
    } else {
        int columns = 0;
        int rows = 0;
        GridShape(count, size, columns, rows);
        cells = axis == 0 ? columns : rows;
    }
    float content = 0;
    if (cells > 0) {
        // Across the rows, widened cells are as wide as the row allows; down them, as tall as
        // their widening makes them.
        Vector2 cell = axis == 1 ? CellSizeIn(size) : cellSize;
        content = static_cast<float>(cells) * Along(cell, axis) +
                  static_cast<float>(cells - 1) * Along(spacing, axis);
    }
    return content + PaddingAlong(axis);
}

void GridLayoutGroup::Arrange(const std::vector<Item>& items, Vector2 size) {
    int columns = 0;
    int rows = 0;
    GridShape(items.size(), size, columns, rows);
    // No items; returning here also keeps the modulo and division below from dividing by zero.
    if (columns == 0) {
        return;
    }
    Vector2 cell = CellSizeIn(size);
    Vector2 step = cell + spacing;
    int alignedColumns = columns;
    if (alignAsFullRows && constraint == Constraint::Flexible && startAxis == Axis::Horizontal) {
        // Aligns a short row as if it were full. With 2 items where 3 cells of 100 fit in 320 and
        // gaps are 10, an alignment of 0.5 starts at the padding instead of 55 units further in.
        alignedColumns = std::max(columns, CellsThatFit(0, size.x - PaddingAlong(0)));
    }
    Vector2 block{static_cast<float>(alignedColumns) * cell.x +
                      static_cast<float>(alignedColumns - 1) * spacing.x,
                  static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y};
    // The leftover space is split by the alignment fraction; it is negative when the block is
    // larger than the space, and the block then overflows by the same fraction.
    Vector2 start{padding.left + (size.x - PaddingAlong(0) - block.x) * AlignmentAlong(0),
                  padding.top + (size.y - PaddingAlong(1) - block.y) * AlignmentAlong(1)};
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (size_t i = 0; i < items.size(); ++i) {
        int index = static_cast<int>(i);
        // With 3 columns filled by rows, item 5 lands in column 2, row 1; with 3 rows filled by
        // columns, in column 1, row 2.
        int column = startAxis == Axis::Horizontal ? index % columns : index / rows;
        int row = startAxis == Axis::Horizontal ? index / columns : index % rows;
        if (fromRight) {
            // Mirrors within the columns in use, not within alignedColumns.
            column = columns - 1 - column;
        }
        if (fromBottom) {
            row = rows - 1 - row;
        }
        Place(*items[i].rect, start.x + static_cast<float>(column) * step.x,
              start.y + static_cast<float>(row) * step.y, cell);
    }
}

bool GridLayoutGroup::SettingsChanged() const {
    return LayoutGroup::SettingsChanged() || !(remembered == Current());
}

void GridLayoutGroup::RememberSettings() {
    LayoutGroup::RememberSettings();
    // Must store the same snapshot that SettingsChanged compares, or changes would be missed or
    // reported again.
    remembered = Current();
}

} // namespace Tovan
