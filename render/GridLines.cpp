// The grid lines of the cells in view as one mesh of strips.
#include "render/GridLines.h"

#include "platform/scene/UIRect.h"

#include <algorithm>

namespace Tovan::Hueset {

void GridLines::SetGrid(int columnCount, int rowCount, float cell, float width) {
    columns = std::max(columnCount, 0);
    rows = std::max(rowCount, 0);
    cellSize = cell;
    lineWidth = width;
    SetLines(0, columns, 0, rows);
    SetVerticesDirty();
}

void GridLines::SetVisibleCells(int startX, int startY, int endX, int endY) {
    // Boundaries of the visible cells are startX … endX + 1; one more each side for safety.
    SetLines(std::max(startX - 1, 0), std::min(endX + 2, columns), std::max(startY - 1, 0),
             std::min(endY + 2, rows));
}

void GridLines::Clear() {
    columns = 0;
    rows = 0;
    SetLines(0, -1, 0, -1);
}

int GridLines::LineCount() const {
    return std::max(lastVertical - firstVertical + 1, 0) + std::max(lastHorizontal - firstHorizontal + 1, 0);
}

void GridLines::SetLines(int firstV, int lastV, int firstH, int lastH) {
    if (firstV == firstVertical && lastV == lastVertical && firstH == firstHorizontal &&
        lastH == lastHorizontal) {
        return;
    }
    firstVertical = firstV;
    lastVertical = lastV;
    firstHorizontal = firstH;
    lastHorizontal = lastH;
    SetVerticesDirty();
}

void GridLines::PopulateMesh(std::vector<MeshPart>& parts) {
    if (LineCount() == 0) {
        return;
    }
    MeshPart& part = AddPart(parts, nullptr);
    part.vertices.reserve(static_cast<size_t>(LineCount()) * 6);
    Rectangle area = Rect().LocalRect();
    Color32 color = GetColor().ToColor32();
    // Vertical lines first, then horizontal, as strips across the whole picture.
    for (int i = firstVertical; i <= lastVertical; ++i) {
        AddQuad(part, {area.x + LinePosition(i), area.y, lineWidth, area.height}, {0, 0, 1, 1}, color);
    }
    for (int i = firstHorizontal; i <= lastHorizontal; ++i) {
        AddQuad(part, {area.x, area.y + LinePosition(i), area.width, lineWidth}, {0, 0, 1, 1}, color);
    }
}

} // namespace Tovan::Hueset
