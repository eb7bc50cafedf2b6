// Colour space conversion, colour distances and the threshold palette of TextureUtilities.
#include "create/TextureUtilities.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace {
// Equality as the palette has always tested it: a squared distance over all four channels below 1e-10.
bool SameColor(const Tovan::Color& a, const Tovan::Color& b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    // NaN in a channel makes the sum NaN and the test false, so such a colour equals nothing, not
    // even itself. One 8-bit step in a single channel is 1/255, about 0.0039, whose square of
    // 1.5e-5 is far above the limit, so neighbouring 8-bit colours stay distinct.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
} // namespace

// Undoes the sRGB transfer curve for one channel: 0.5 becomes about 0.214. Values at or below the
// threshold, negative ones included, take the linear branch, so pow never sees a negative base.
float TextureUtilities::RGBToXYZHelper(float value) {
    if (value > 0.04045f) {
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    }
    return value / 12.92f;
}

// Linearises each channel first, because the matrix holds only for linear light. Alpha is ignored.
// The y weights add up to 1, so white has y = 1 and black y = 0, the range GetContrastRatio builds
// on.
void TextureUtilities::RGBToXYZ(const Tovan::Color& color, float& x, float& y, float& z) {
    const float r = RGBToXYZHelper(color.r);
    const float g = RGBToXYZHelper(color.g);
    const float b = RGBToXYZHelper(color.b);
    x = 0.412453f * r + 0.357580f * g + 0.180423f * b;
    y = 0.212671f * r + 0.715160f * g + 0.072169f * b;
    z = 0.019334f * r + 0.119193f * g + 0.950227f * b;
}

float TextureUtilities::XYZToLABHelper(float value) {
    // The threshold is compared in double precision, as the distances of existing pictures were.
    if (static_cast<double>(value) > 0.008856) {
        return std::pow(value, 0.33333334f);
    }
    // The offset is 16/116, so an input of 0 yields L = 0 in XYZToLAB. The line meets the cube
    // root at the threshold, where both give about 0.207, so there is no visible jump between the
    // branches.
    return 7.787f * value + 0.13793103f;
}

void TextureUtilities::XYZToLAB(float x, float y, float z, float& l, float& a, float& b) {
    const float fx = XYZToLABHelper(x / 95.047f);
    const float fy = XYZToLABHelper(y / 100.0f);
    const float fz = XYZToLABHelper(z / 108.883f);
    l = 116.0f * fy - 16.0f;
    a = 500.0f * (fx - fy);
    b = 200.0f * (fy - fz);
}

void TextureUtilities::RGBToLAB(const Tovan::Color& color, float& l, float& a, float& b) {
    float x = 0;
    float y = 0;
    float z = 0;
    RGBToXYZ(color, x, y, z);
    XYZToLAB(x, y, z, l, a, b);
}

// Euclidean distance in Lab. Alpha plays no part, so two colours that differ only in alpha are 0
// apart here, although SameColor tells them apart.
float TextureUtilities::GetColorDiff(const Tovan::Color& color1, const Tovan::Color& color2) {
    float l1 = 0, a1 = 0, b1 = 0;
    float l2 = 0, a2 = 0, b2 = 0;
    RGBToLAB(color1, l1, a1, b1);
    RGBToLAB(color2, l2, a2, b2);
    const float dl = l2 - l1;
    const float da = a2 - a1;
    const float db = b2 - b1;
    return std::sqrt(dl * dl + da * da + db * db);
}

// Works on the raw RGB channels without conversion; black to white is sqrt(3), about 1.73. Its
// scale differs from that of GetColorDiff, so a threshold chosen for one does not carry over to
// the other.
float TextureUtilities::GetColorDiff2(const Tovan::Color& color1, const Tovan::Color& color2) {
    const float dr = color1.r - color2.r;
    const float dg = color1.g - color2.g;
    const float db = color1.b - color2.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// Takes the lighter luminance over the darker, so argument order does not matter. White against
// black gives 1.05 / 0.05 = 21 and equal colours give 1; the added 0.05 also keeps black from
// dividing by zero.
float TextureUtilities::GetContrastRatio(const Tovan::Color& color1, const Tovan::Color& color2) {
    float x = 0, y1 = 0, y2 = 0, z = 0;
    RGBToXYZ(color1, x, y1, z);
    RGBToXYZ(color2, x, y2, z);
    return (std::max(y1, y2) + 0.05f) / (std::min(y1, y2) + 0.05f);
}

// Linear search that returns null, with diff at the largest float, when the palette is empty. The
// pointer refers into the vector, so it dies as soon as the palette reallocates.
const PaletteItem* TextureUtilities::GetClosestPaletteItem(const Tovan::Color& color,
                                                           const std::vector<PaletteItem>& palette,
                                                           float& diff) {
    const PaletteItem* best = nullptr;
    diff = std::numeric_limits<float>::max();
    for (const PaletteItem& item : palette) {
        if (SameColor(item.color, color)) {
            diff = 0;
            return &item;
        }
        const float itemDiff = GetColorDiff(color, item.color);
        // The strict comparison keeps the earliest of equally distant items, and a NaN distance
        // never wins.
        if (itemDiff < diff) {
            best = &item;
            diff = itemDiff;
        }
    }
    return best;
}

PaletteItem* TextureUtilities::GetClosestPaletteItem(const Tovan::Color& color,
                                                     std::vector<PaletteItem>& palette, float& diff) {
    // The const reference selects the const overload; passing palette itself would make this
    // function call itself without end.
    const auto& constPalette = palette;
    return const_cast<PaletteItem*>(GetClosestPaletteItem(color, constPalette, diff));
}

// Greedy grouping: each colour joins the closest item so far or founds a new one, so the palette
// depends on the order in which pixels arrive. The threshold is inclusive; a negative one gives
// each pixel an item of its own.
void TextureUtilities::AddColorToPalette(const Tovan::Color& color, int xPixel, int yPixel,
                                         std::vector<PaletteItem>& palette, float threshold) {
    float diff = 0;
    if (PaletteItem* closest = GetClosestPaletteItem(color, palette, diff);
        closest != nullptr && diff <= threshold) {
        closest->Merge(color, xPixel, yPixel);
        return;
    }
    palette.emplace_back(color, xPixel, yPixel);
}

void TextureUtilities::ApplyPaletteToTexture(Tovan::Texture& texture,
                                             const std::vector<PaletteItem>& palette) {
    for (const PaletteItem& item : palette) {
        for (size_t k = 0; k < item.xCoords.size(); ++k) {
            texture.SetPixel(item.xCoords[k], item.yCoords[k], item.color);
        }
    }
    texture.Apply();
}

Tovan::Color TextureUtilities::GetColorAverage(std::span<const Tovan::Color> colors, int width, int height,
                                               int xStart, int yStart, int blockWidth, int blockHeight) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Tovan::Color empty(nan, nan, nan, 0);
    if (blockWidth < 1 || blockHeight < 1) {
        return empty;
    }
    float r = 0;
    float g = 0;
    float b = 0;
    int count = 0;
    for (int i = 0; i < blockWidth; ++i) {
        const int column = xStart + i;
        if (column < 0 || column >= width) {
            continue;
        }
        for (int j = 0; j < blockHeight; ++j) {
            const int row = yStart + j;
            if (row < 0 || row >= height) {
                continue;
            }
            // Colours lie row by row, so row 2, column 1 of a 5 wide image is index 11.
            const size_t index =
                static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
            // Only fully opaque pixels count. Half-transparent edges neither tint the average nor
            // enter the divisor.
            if (index >= colors.size() || colors[index].a != 1.0f) {
                continue;
            }
            r += colors[index].r;
            g += colors[index].g;
            b += colors[index].b;
            ++count;
        }
    }
    // Without this, a block with no opaque pixel would divide by zero. Callers recognise the
    // result by its alpha of 0; its colour channels are NaN and must not be used.
    if (count == 0) {
        return empty;
    }
    const float n = static_cast<float>(count);
    return {r / n, g / n, b / n, 1};
}

std::string TextureUtilities::PaletteIndexKey(int x, int y) {
    // The separator keeps cells apart that would otherwise share a key: (1, 12) gives 1_12 and
    // (11, 2) gives 11_2.
    return fmt::format("{0}_{1}", x, y);
}
