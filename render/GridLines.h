// The grid lines over a picture as one mesh: a strip centred on every cell boundary of the cells
// in view, each across the whole picture, so a picture of any size costs only the lines on screen
// and no scene object per line.
#pragma once

#include "platform/ui/Graphic.h"

namespace Tovan::Hueset {

// The element covers the picture; cell (x, y) lies `cellSize` local units from its bottom-left
// corner per step, and line i of a direction lies at i × cellSize − lineWidth / 2, `lineWidth`
// wide, for i = 0 … columns (or rows). The lines drawn are those of the visible cells' boundaries
// and one more on each side, so a line half in view is always among them; the others are outside
// the view and would not show. The colour is the element's own.
class GridLines : public Cloneable<GridLines, Graphic> {
public:
    GridLines() { raycastTarget = false; }

    // A grid of columns × rows cells; every line is drawn until SetVisibleCells narrows them.
    void SetGrid(int columns, int rows, float cellSize, float lineWidth);
    // The cells in view, both ends included; rebuilds the mesh only when the lines drawn change.
    void SetVisibleCells(int startX, int startY, int endX, int endY);
    // No grid: nothing is drawn until the next SetGrid.
    void Clear();

    // Lines drawn, in each direction: the first and last index (first > last for none).
    int FirstVerticalLine() const { return firstVertical; }
    int LastVerticalLine() const { return lastVertical; }
    int FirstHorizontalLine() const { return firstHorizontal; }
    int LastHorizontalLine() const { return lastHorizontal; }
    int LineCount() const;
    // Offset of line i from the element's left (or bottom) edge.
    float LinePosition(int i) const { return static_cast<float>(i) * cellSize - lineWidth * 0.5f; }

protected:
    void PopulateMesh(std::vector<MeshPart>& parts) override;

private:
    void SetLines(int firstV, int lastV, int firstH, int lastH);

    int columns = 0;
    int rows = 0;
    float cellSize = 0;
    float lineWidth = 0;
    int firstVertical = 0;
    int lastVertical = -1;
    int firstHorizontal = 0;
    int lastHorizontal = -1;
};

} // namespace Tovan::Hueset
