// Static colour arithmetic, threshold palettes, image tools and the picture-file writer used to
// make pictures out of images.
//
// Sections: colour space and distances; threshold palette; images into palettes; texture tools;
// picture files.
#pragma once

#include "create/PaletteItem.h"
#include "platform/core/Color.h"
#include "platform/render/Texture.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {
class UIRect;
}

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
    // How far apart the two colours' lightnesses are to the eye: (Y1 + 0.05) / (Y2 + 0.05) with Y
    // the relative luminance (RGBToXYZ's y) and Y1 the larger, from 1 (equal) to 21 (black and
    // white). Text reads well from 4.5 on; alpha is ignored.
    static float GetContrastRatio(const Tovan::Color& color1, const Tovan::Color& color2);

    // --- Threshold palette --------------------------------------------------------------------------

    // The first item whose colour equals `color` (diff 0), or else the item of smallest L*a*b*
    // distance, the earliest among equals; `diff` receives its distance. An empty list gives nullptr
    // and the largest float. The pointer stays valid until the list changes.
    static PaletteItem* GetClosestPaletteItem(const Tovan::Color& color, std::vector<PaletteItem>& palette,
                                              float& diff);
    // The same search over a list the caller may not change.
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

    // --- Images into palettes -------------------------------------------------------------------

    // How Pixelize finds the colour of one grid cell.
    enum class ScaleType {
        // The one source pixel under the cell's centre.
        CenterPixel = 0,
        // The mean of the opaque source pixels under the cell.
        BoxSampling = 1,
    };

    // Samples a row-major `width` x `height` pixel array (bottom row first) down to a grid of
    // scaleToWidth x scaleToHeight cells, columns outer and rows inner, and gathers the cells into a
    // threshold palette (`mergeThreshold` on the L*a*b* scale of GetColorDiff). Transparent cells go
    // to one opaque white item put first, in which case `firstItemIsBlank` is true. The palette is
    // painted into `outTexture`, which is uploaded in every case. A grid size below 1 or an array
    // shorter than width x height gives an empty list (the latter logged).
    static std::vector<PaletteItem> Pixelize(std::span<const Tovan::Color> colors, int width, int height,
                                             Tovan::Texture& outTexture, int scaleToWidth, int scaleToHeight,
                                             ScaleType scaleType, float mergeThreshold,
                                             bool& firstItemIsBlank);

    // --- Square images ------------------------------------------------------------------------

    // The centred square of an image, side the smaller of its width and height, from column
    // (width - side) / 2 and row (height - side) / 2: row-major, bottom row first.
    static std::vector<Tovan::Color> CentredSquare(const Tovan::Texture& image);
    // Samples a row-major square of side `side` down to cells x cells: cell (i, j), element
    // i + j * cells, takes the pixel under its centre, at column and row floor(step / 2 + step * i)
    // and floor(step / 2 + step * j) with step = side / cells. Empty when either side is below 1 or
    // the square holds fewer than side x side pixels.
    static std::vector<Tovan::Color> SampleSquare(std::span<const Tovan::Color> square, int side, int cells);

    // --- Texture tools --------------------------------------------------------------------------

    // Sets the local scale of an image element laid out square so that it shows the texture
    // undistorted, its longer side filling the square: (1, h / w, 1) for a wide texture, otherwise
    // (w / h, 1, 1).
    static void ScaleForTexture(const Tovan::Texture& texture, Tovan::UIRect& transform);
    // A new point-filtered, uploaded texture of the smallest rectangle that holds every pixel whose
    // alpha is not 0; the input is unchanged. nullptr (logged) when every pixel is transparent.
    static Tovan::TexturePtr TrimAlpha(const Tovan::Texture& texture);
    // A new point-filtered, uploaded texture with every pixel `color`; sizes below 1 become 1.
    static Tovan::TexturePtr CreateTexture(int width, int height, const Tovan::Color& color);
    // The MD5 digest of the texture's PNG encoding as 32 lowercase hexadecimal digits. Nothing
    // (logged) when the texture cannot be encoded.
    static std::optional<std::string> TextureHash(const Tovan::Texture& texture);

    // --- Picture files --------------------------------------------------------------------------

    // Writes a palette as a picture file "<outputFolderPath>/<filename>.csv" (the id when `filename`
    // is empty), creating the folder and replacing any file atomically, and returns its text. The
    // colour number of palette entry i is its position among the written colours: the entry at
    // `blankItemIndex` (-1 or any negative for none) is not written and its cells are blank (-1).
    // A cell named by two entries keeps the later one, a cell named by none is 0, and cells outside
    // the grid are left out with a warning. Nothing (logged) when the id or the file name is unfit
    // (see IsValidPictureId and IsSafeFileName), a side is below 1 or above what the picture reader
    // accepts, a written colour is not finite, or the file cannot be written.
    static std::optional<std::string> ExportTextureToFile(const std::string& id, int xPixels, int yPixels,
                                                          const std::vector<PaletteItem>& palette,
                                                          const std::string& outputFolderPath,
                                                          const std::string& filename, int blankItemIndex,
                                                          bool isLevelLocked, int unlockAmount,
                                                          bool awardOnCompletion, int awardAmount);
    // The text ExportTextureToFile writes, with the same checks and logged refusals, without writing
    // anything.
    static std::optional<std::string> PictureFileText(const std::string& id, int xPixels, int yPixels,
                                                      const std::vector<PaletteItem>& palette,
                                                      int blankItemIndex, bool isLevelLocked,
                                                      int unlockAmount, bool awardOnCompletion,
                                                      int awardAmount);
    // A colour channel as picture files hold it, the same in every locale: at most 7 significant
    // digits, trailing zeros dropped, "." as decimal point, exponent form (6.2745E-06) below 0.0001
    // and from 10000000 up.
    static std::string FormatFloat(float value);
    // Whether the picture reader accepts the id and gives it back unchanged: non-empty UTF-8 text
    // with no comma, no control character and no white space at either end.
    static bool IsValidPictureId(std::string_view id);
    // Whether a file name stays inside its folder: not empty, no '/' or '\\', no "..", no control
    // character.
    static bool IsSafeFileName(std::string_view name);
};
