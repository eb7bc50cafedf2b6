// One colour of a palette being built from an image, with the cells that carry it.
#pragma once

#include "create/LABColor.h"
#include "platform/core/Color.h"

#include <vector>

// A plain value record: entry k of `xCoords` and `yCoords` together name one cell, so both lists
// always have the same length, and that length is the item's cell count. Every operation keeps
// `labColor` equal to the L*a*b* triple of `color`.
class PaletteItem {
public:
    // The palette colour; items made by the game always have alpha 1.
    Tovan::Color color;
    // The L*a*b* triple of `color`.
    LABColor labColor;
    // The column of each cell, from the left.
    std::vector<int> xCoords;
    // The row of each cell, from the bottom.
    std::vector<int> yCoords;

    // An item of colour `c` without cells.
    explicit PaletteItem(const Tovan::Color& c);
    // An item of colour `c` holding the one cell (xPixel, yPixel).
    PaletteItem(const Tovan::Color& c, int xPixel, int yPixel);

    // The number of cells of the item.
    int CellCount() const { return static_cast<int>(xCoords.size()); }

    // Appends one cell; the colour is unchanged.
    void AddCoords(int x, int y);
    // Appends every cell of two parallel lists, in list order. Lists of different lengths name no
    // cells: they are logged and nothing is appended. The lists may be this item's own.
    void AddCoords(const std::vector<int>& xs, const std::vector<int>& ys);

    // Folds one more cell of colour `mergeColor` into the item: the colour becomes the running mean
    // of all its cells (alpha 1) and the cell is appended.
    void Merge(const Tovan::Color& mergeColor, int xPixel, int yPixel);
    // Folds another item into this one: the colour becomes the mean of both weighted by cell counts
    // (alpha 1; equal weights when neither has cells) and the other's cells are appended after this
    // item's own. `paletteItem` is left as it was, and may be this item itself.
    void Merge(const PaletteItem& paletteItem);
    // A new item that is `paletteItem1` with `paletteItem2` folded in; neither argument changes.
    static PaletteItem Merge(const PaletteItem& paletteItem1, const PaletteItem& paletteItem2);
    // The colour Merge(paletteItem) gives an item of colour `own` with `ownCount` cells when an item
    // of colour `other` with `otherCount` cells is folded in, to the last bit.
    static Tovan::Color MergedColor(const Tovan::Color& own, int ownCount, const Tovan::Color& other,
                                    int otherCount);
};
