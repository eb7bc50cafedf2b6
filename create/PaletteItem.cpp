// Cell lists and the count-weighted colour means of palette items.
#include "create/PaletteItem.h"

#include "platform/core/Log.h"

PaletteItem::PaletteItem(const Tovan::Color& c) : color(c), labColor(c) {}

PaletteItem::PaletteItem(const Tovan::Color& c, int xPixel, int yPixel) : color(c), labColor(c) {
    AddCoords(xPixel, yPixel);
}

void PaletteItem::AddCoords(int x, int y) {
    xCoords.push_back(x);
    yCoords.push_back(y);
}

void PaletteItem::AddCoords(const std::vector<int>& xs, const std::vector<int>& ys) {
    if (xs.size() != ys.size()) {
        Tovan::Log::Error("[PaletteItem] AddCoords: the coordinate lists differ in length ({} and {}).",
                          xs.size(), ys.size());
        return;
    }
    // Copies first, because inserting a vector's own range into it is undefined (xs and ys may be
    // this item's own lists).
    const std::vector<int> xCopy = xs; // NOLINT(performance-unnecessary-copy-initialization)
    const std::vector<int> yCopy = ys; // NOLINT(performance-unnecessary-copy-initialization)
    xCoords.insert(xCoords.end(), xCopy.begin(), xCopy.end());
    yCoords.insert(yCoords.end(), yCopy.begin(), yCopy.end());
}

void PaletteItem::Merge(const Tovan::Color& mergeColor, int xPixel, int yPixel) {
    // The weights are single precision so that the means match those of the picture files already made.
    const float count = static_cast<float>(CellCount());
    const float keep = count / (count + 1);
    const float add = 1 / (count + 1);
    color = Tovan::Color(color.r * keep + mergeColor.r * add, color.g * keep + mergeColor.g * add,
                         color.b * keep + mergeColor.b * add, 1);
    labColor = LABColor(color);
    AddCoords(xPixel, yPixel);
}

void PaletteItem::Merge(const PaletteItem& paletteItem) {
    color = MergedColor(color, CellCount(), paletteItem.color, paletteItem.CellCount());
    labColor = LABColor(color);
    AddCoords(paletteItem.xCoords, paletteItem.yCoords);
}

Tovan::Color PaletteItem::MergedColor(const Tovan::Color& own, int ownCount, const Tovan::Color& other,
                                      int otherCount) {
    const float ownWeight = static_cast<float>(ownCount);
    const float otherWeight = static_cast<float>(otherCount);
    const float total = ownWeight + otherWeight;
    // Two items without cells have no weights; an even mean keeps the colour a number instead of NaN.
    const float keep = total > 0 ? ownWeight / total : 0.5f;
    const float add = total > 0 ? otherWeight / total : 0.5f;
    return {own.r * keep + other.r * add, own.g * keep + other.g * add, own.b * keep + other.b * add, 1};
}

PaletteItem PaletteItem::Merge(const PaletteItem& paletteItem1, const PaletteItem& paletteItem2) {
    PaletteItem merged(paletteItem1.color);
    merged.AddCoords(paletteItem1.xCoords, paletteItem1.yCoords);
    merged.Merge(paletteItem2);
    return merged;
}
