// The arithmetic of the picture area: the scale a level opens at, the zoom range, the view kept
// when the area changes size, which cells are at least partly visible, how strongly the numbers
// show, and where the number overlay sits.
#pragma once

#include "platform/core/Vector2.h"

namespace Tovan::Hueset {

struct PictureAreaSettings {
    float maxCellSize = 120;
    float maxStartingCellSize = 40;
    float minCellSizeForNumbers = 40;
    float edgePadding = 25;
};

struct PictureStartLayout {
    float contentWidth = 0;
    float contentHeight = 0;
    // Scale of the picture content when the level opens.
    float scale = 1;
    // Zoom at which a cell is maxCellSize large: 1 / scale.
    float maxZoom = 1;
};

// What the player sees of a laid-out picture: the picture content's start scale, and the scroll
// area's zoom range, zoom and content offset (from the area's centre, in the area's units).
struct PictureView {
    float scale = 1;
    float minZoom = 1;
    float maxZoom = 1;
    float zoom = 1;
    Vector2 offset;
};

// A cell range, both ends included; empty when an end lies before its start.
struct CellRange {
    int startX = 0;
    int startY = 0;
    int endX = -1;
    int endY = -1;
    bool IsEmpty() const { return endX < startX || endY < startY; }
    bool operator==(const CellRange&) const = default;
};

class PictureAreaLayout {
public:
    // Fits the whole picture inside the area less the padding, with cells no larger than
    // maxStartingCellSize.
    static PictureStartLayout StartLayout(float areaWidth, float areaHeight, int columns, int rows,
                                          const PictureAreaSettings& settings);

    // The view after the area changes size to `area` (a window resized or turned): the start
    // scale and zoom range that the level's layout gives the new area, the zoom kept within that
    // range, and the picture point that was at the area's centre kept there as far as the
    // content, the area's size at zoom 1, can move while still covering the area. A picture
    // shown whole stays whole; a zoomed-in one keeps showing the same part.
    static PictureView ResizedView(const PictureView& view, Vector2 area, int columns, int rows,
                                   const PictureAreaSettings& settings);

    // The index of the cell that `position` falls in along a row or column of `count` cells
    // spanning `extent` from 0: floor(position / extent * count), clamped to 0..count while still a
    // float, so a position however far off, or infinite, never overflows the conversion. A
    // position that is not a number gives 0.
    static int CellIndex(float position, float extent, int count);

    // Every cell at least partly inside the area, from the world corners of the picture content
    // (bottom-left, top-right) and of the area. The ends always lie within the grid (or one step
    // outside it for an empty range); corners that are not finite give an empty range.
    static CellRange VisibleCells(Vector2 contentMin, Vector2 contentMax, Vector2 areaMin, Vector2 areaMax,
                                  int columns, int rows);

    // Number alpha for an on-screen cell size: 0 at minCellSizeForNumbers, 1 at 80 % of the way to
    // maxCellSize, clamped to 0..1 (values above 1 look like 1 anyway).
    static float NumbersAlpha(float cellSize, const PictureAreaSettings& settings);

    // Where the number overlay's origin goes, from the picture's top-left corner: the centre of
    // the range's top-left cell (startX, endY).
    static Vector2 NumbersOrigin(const CellRange& range, int rows, float maxCellSize);
};

} // namespace Tovan::Hueset
