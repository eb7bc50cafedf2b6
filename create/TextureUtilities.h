// Static colour arithmetic, threshold palettes, image tools and the picture-file writer used to
// make pictures out of images.
//
// Sections: colour space and distances; threshold palette.
#pragma once

#include "create/PaletteItem.h"
#include "platform/core/Color.h"
#include "platform/render/Texture.h"

#include <span>
#include <string>
#include <vector>

class TextureUtilities {
public:
    TextureUtilities() = delete;

    // --- Colour space and distances ---------------------------------------------------------------
    // XYZ stays on the 0..1 scale while L*a*b* divides by a white point on the 0..100 scale, so every
    // L*a*b* value (and every threshold compared with its distances) is compressed: white has L about
    // 8.99. All operations here are pure and safe on any thread.

    // The sRGB linearisation of one channel in 0..1.
    static float RGBToXYZHelper(float value);
    // CIE XYZ of a colour on the 0..1 scale (white has y = 1); alpha plays no part.
    static void RGBToXYZ(const Tovan::Color& color, float& x, float& y, float& z);
    // The L*a*b* companding function of one normalised XYZ value.
    static float XYZToLABHelper(float value);
    // L*a*b* of an XYZ triple, against the D65 white on the 0..100 scale.
    static void XYZToLAB(float x, float y, float z, float& l, float& a, float& b);
    // RGBToXYZ followed by XYZToLAB.
    static void RGBToLAB(const Tovan::Color& color, float& l, float& a, float& b);
    // The CIE 1976 difference of the two colours' L*a*b* triples (white to black about 8.99).
    static float GetColorDiff(const Tovan::Color& color1, const Tovan::Color& color2);
    // The Euclidean distance of the two colours' red, green and blue; alpha is ignored.
    static float GetColorDiff2(const Tovan::Color& color1, const Tovan::Color& color2);

    // --- Threshold palette --------------------------------------------------------------------------

    // The first item whose colour equals `color` (diff 0), or else the item of smallest L*a*b*
    // distance, the earliest among equals; `diff` receives its distance. An empty list gives nullptr
    // and the largest float. The pointer stays valid until the list changes.
    static PaletteItem* GetClosestPaletteItem(const Tovan::Color& color, std::vector<PaletteItem>& palette,
                                              float& diff);
    static const PaletteItem* GetClosestPaletteItem(const Tovan::Color& color,
                                                    const std::vector<PaletteItem>& palette, float& diff);
    // Folds the cell into the closest item when its L*a*b* distance is at most `threshold`,
    // otherwise appends a new item of `color` with that one cell.
    static void AddColorToPalette(const Tovan::Color& color, int xPixel, int yPixel,
                                  std::vector<PaletteItem>& palette, float threshold);
    // Paints every cell of every item, in list order, with the item's colour, then uploads once.
    // Pixels that no cell names, and cells outside the texture, are left alone.
    static void ApplyPaletteToTexture(Tovan::Texture& texture, const std::vector<PaletteItem>& palette);
    // The mean of the opaque pixels (alpha exactly 1) of a block of a row-major pixel array, with
    // alpha 1. A block with no opaque pixel, or a width or height below 1, gives alpha 0 and NaN
    // channels. Pixels outside the width x height array are not read.
    static Tovan::Color GetColorAverage(std::span<const Tovan::Color> colors, int width, int height,
                                        int xStart, int yStart, int blockWidth, int blockHeight);
    // The key "x_y" of a cell, as in 3_7.
    static std::string PaletteIndexKey(int x, int y);
};
