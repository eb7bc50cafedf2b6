// The arithmetic of the picture area: opening scale, resized views, visible cells and numbers.
#include "game/PictureAreaLayout.h"

#include <algorithm>
#include <cmath>

namespace Tovan::Hueset {

// Computes how a picture sits in its area, from its arguments alone and without stored state. The
// content is sized with cells at maxCellSize and then shrunk by a scale, on top of which the
// player's zoom multiplies. StartLayout finds that scale and the zoom limit, and ResizedView
// reuses it to carry an existing view over to a new area size. VisibleCells yields an inclusive
// cell range counted from the bottom left, which NumbersOrigin turns into a position measured from
// the top left.
PictureStartLayout PictureAreaLayout::StartLayout(float areaWidth, float areaHeight, int columns, int rows,
                                                  const PictureAreaSettings& settings) {
    PictureStartLayout layout;
    layout.contentWidth = settings.maxCellSize * static_cast<float>(columns);
    layout.contentHeight = settings.maxCellSize * static_cast<float>(rows);
    // Leaves before the divisions below, which would otherwise divide by a zero content size.
    if (columns <= 0 || rows <= 0) {
        return layout;
    }
    float fit = std::min({(areaWidth - 2 * settings.edgePadding) / layout.contentWidth,
                          (areaHeight - 2 * settings.edgePadding) / layout.contentHeight, 1.0f});
    float startCap =
        std::min({settings.maxStartingCellSize * static_cast<float>(columns) / layout.contentWidth,
                  settings.maxStartingCellSize * static_cast<float>(rows) / layout.contentHeight, 1.0f});
    // An area smaller than its padding would give a negative or zero scale; keep the picture visible.
    layout.scale = std::max(std::min(fit, startCap), 1e-4f);
    // At this zoom a cell measures maxCellSize on screen: content 2000 wide at scale 0.25 gives 4.
    layout.maxZoom =
        settings.maxCellSize * static_cast<float>(columns) / (layout.contentWidth * layout.scale);
    return layout;
}

PictureView PictureAreaLayout::ResizedView(const PictureView& view, Vector2 area, int columns, int rows,
                                           const PictureAreaSettings& settings) {
    PictureStartLayout layout = StartLayout(area.x, area.y, columns, rows, settings);
    PictureView resized = view;
    resized.scale = layout.scale;
    resized.maxZoom = layout.maxZoom;
    // The upper bound is raised to minZoom if needed, since std::clamp requires its bounds in
    // order.
    resized.zoom = std::clamp(view.zoom, view.minZoom, std::max(view.minZoom, layout.maxZoom));
    // The offset scales with the picture's size on screen, so the same picture point stays at the
    // centre; a collapsed old view has no such point and is centred.
    float before = view.zoom * view.scale;
    // With zoom 2 kept and the scale going from 0.25 to 0.5, the ratio is 2 and an offset of 30
    // becomes 60.
    float ratio = before > 0 ? resized.zoom * resized.scale / before : 0.0f;
    // Half of what the zoomed content extends beyond the area: 250 for a width of 500 at zoom 2,
    // and 0 at zoom 1, which centres the picture.
    Vector2 reach = area * (std::max(resized.zoom - 1, 0.0f) / 2);
    resized.offset = {std::clamp(view.offset.x * ratio, -reach.x, reach.x),
                      std::clamp(view.offset.y * ratio, -reach.y, reach.y)};
    return resized;
}

// Counts the whole cells within a distance: 250 of 1000 over 10 cells is 2.5, so 2. NaN and
// negative results give 0. The cap is count, not count - 1, so a picture entirely out of view ends
// up with an empty range.
int PictureAreaLayout::CellIndex(float position, float extent, int count) {
    float cell = std::floor(position / extent * static_cast<float>(count));
    if (!(cell > 0)) {
        return 0;
    }
    return static_cast<int>(std::min(cell, static_cast<float>(count)));
}

CellRange PictureAreaLayout::VisibleCells(Vector2 c0, Vector2 c2, Vector2 a0, Vector2 a2, int columns,
                                          int rows) {
    for (Vector2 corner : {c0, c2, a0, a2}) {
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) {
            return {};
        }
    }
    float left = std::max(0.0f, a0.x - c0.x);
    float right = std::max(0.0f, c2.x - a2.x);
    float bottom = std::max(0.0f, a0.y - c0.y);
    float top = std::max(0.0f, c2.y - a2.y);
    float width = c2.x - c0.x;
    float height = c2.y - c0.y;
    if (!(width > 0 && height > 0)) {
        return {};
    }
    CellRange range;
    range.startX = CellIndex(left, width, columns);
    range.startY = CellIndex(bottom, height, rows);
    // Hidden cells are taken off the last index: with 2.5 of 10 columns hidden on the right this
    // is 9 - 2 = 7, so the half-visible column stays in.
    range.endX = columns - 1 - CellIndex(right, width, columns);
    range.endY = rows - 1 - CellIndex(top, height, rows);
    return range;
}

float PictureAreaLayout::NumbersAlpha(float cellSize, const PictureAreaSettings& settings) {
    // Full opacity comes at 80% of the way from the minimum to the maximum size: with 20 and 120,
    // a cell of 60 gives 0.5 and one of 100 gives 1.
    float alpha = (cellSize - settings.minCellSizeForNumbers) /
                  ((settings.maxCellSize - settings.minCellSizeForNumbers) / 1.25f);
    return std::clamp(alpha, 0.0f, 1.0f);
}

Vector2 PictureAreaLayout::NumbersOrigin(const CellRange& range, int rows, float maxCellSize) {
    // The centre of the range's top-left cell, with y negative downwards while rows count upwards.
    // For cells of 100, 10 rows, startX 2 and endY 7 it is (250, -250).
    return {maxCellSize * static_cast<float>(range.startX) + maxCellSize * 0.5f,
            -(maxCellSize * 0.5f +
              maxCellSize * (static_cast<float>(rows - 1) - static_cast<float>(range.endY)))};
}

} // namespace Tovan::Hueset
