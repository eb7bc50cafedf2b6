// Sampling images down to palette grids, and the small texture tools of TextureUtilities.
#include "create/TextureUtilities.h"
#include "platform/core/Log.h"
#include "platform/scene/UIRect.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Rounds to the nearest integer with halves going to the even neighbour (the default rounding mode).
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

Tovan::Color SampleCell(std::span<const Tovan::Color> colors, int width, int height, int x, int y, float sx,
                        float sy, TextureUtilities::ScaleType scaleType) {
    switch (scaleType) {
    case TextureUtilities::ScaleType::CenterPixel: {
        // Takes the pixel under the cell's centre with its alpha unchanged, whereas box sampling
        // yields an alpha of either 1 or 0. The clamp keeps a rounding error from stepping past
        // the last column.
        const int column =
            std::clamp(static_cast<int>(std::floor(sx / 2 + sx * static_cast<float>(x))), 0, width - 1);
        const int row =
            std::clamp(static_cast<int>(std::floor(sy / 2 + sy * static_cast<float>(y))), 0, height - 1);
        return colors[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
    }
    case TextureUtilities::ScaleType::BoxSampling: {
        // When the grid is finer than the source a block can round to no pixel at all, or start past
        // the last one; it then takes the nearest pixel, so an opaque image never turns into blank cells.
        const int xStart = std::min(RoundHalfEven(sx * static_cast<float>(x)), width - 1);
        const int yStart = std::min(RoundHalfEven(sy * static_cast<float>(y)), height - 1);
        // The end is the rounded start of the next block, so neighbours meet without gap or
        // overlap when shrinking: 10 pixels into 4 cells have edges 0, 2, 5, 8, 10. Enlarging 2
        // pixels to 4 cells, the last start of 1.5 rounds to 2, is pulled back to 1, and the width
        // is 1.
        const int blockWidth = std::max(1, RoundHalfEven(sx * static_cast<float>(x + 1)) - xStart);
        const int blockHeight = std::max(1, RoundHalfEven(sy * static_cast<float>(y + 1)) - yStart);
        return TextureUtilities::GetColorAverage(colors, width, height, xStart, yStart, blockWidth,
                                                 blockHeight);
    }
    }
    // Reached only when scaleType holds neither of the two values handled above.
    return Tovan::Color::White();
}

} // namespace

// Samples one colour per target cell, groups the colours with AddColorToPalette and paints the
// result into outTexture. Blank cells are gathered apart from the merging and become item 0, which
// firstItemIsBlank reports. Unusable sizes give an empty palette.
std::vector<PaletteItem> TextureUtilities::Pixelize(std::span<const Tovan::Color> colors, int width,
                                                    int height, Tovan::Texture& outTexture, int scaleToWidth,
                                                    int scaleToHeight, ScaleType scaleType,
                                                    float mergeThreshold, bool& firstItemIsBlank) {
    // Set before the early returns, so the caller never reads a stale flag beside an empty
    // palette.
    firstItemIsBlank = false;
    std::vector<PaletteItem> palette;
    if (scaleToWidth < 1 || scaleToHeight < 1) {
        outTexture.Apply();
        return palette;
    }
    // The sign tests come first, since the casts would turn negative sizes into huge ones. Passing
    // this check is what lets SampleCell index colors directly.
    if (width < 1 || height < 1 || colors.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Tovan::Log::Error("[TextureUtilities] Pixelize: {} colours cannot be a {} x {} image.", colors.size(),
                          width, height);
        outTexture.Apply();
        return palette;
    }

    const float sx = static_cast<float>(width) / static_cast<float>(scaleToWidth);
    const float sy = static_cast<float>(height) / static_cast<float>(scaleToHeight);
    std::optional<PaletteItem> blankItem;
    for (int x = 0; x < scaleToWidth; ++x) {
        for (int y = 0; y < scaleToHeight; ++y) {
            const Tovan::Color color = SampleCell(colors, width, height, x, y, sx, sy, scaleType);
            // This also catches blocks without an opaque pixel, whose NaN channels would otherwise
            // enter the palette.
            if (color.a == 0) {
                if (blankItem) {
                    blankItem->AddCoords(x, y);
                } else {
                    blankItem.emplace(Tovan::Color::White(), x, y);
                }
                continue;
            }
            // Any alpha other than 0 is raised to 1, so a half-transparent centre pixel counts as
            // a full colour and alpha cannot split equal colours into separate items.
            AddColorToPalette(Tovan::Color(color.r, color.g, color.b, 1), x, y, palette, mergeThreshold);
        }
    }
    if (blankItem) {
        // Done after the loop, so that the blank item's white can never attract real white pixels
        // during merging. All other items move up by one.
        palette.insert(palette.begin(), std::move(*blankItem));
        firstItemIsBlank = true;
    }
    ApplyPaletteToTexture(outTexture, palette);
    return palette;
}

void TextureUtilities::ScaleForTexture(const Tovan::Texture& texture, Tovan::UIRect& transform) {
    const float w = static_cast<float>(texture.Width());
    const float h = static_cast<float>(texture.Height());
    // The longer side keeps scale 1 and the shorter shrinks: 200 x 100 gives (1, 0.5, 1) and 100 x
    // 200 gives (0.5, 1, 1). A square takes the second branch with w / h = 1.
    transform.SetLocalScale(h < w ? Tovan::Vector3(1, h / w, 1) : Tovan::Vector3(w / h, 1, 1));
}

Tovan::TexturePtr TextureUtilities::TrimAlpha(const Tovan::Texture& texture) {
    // The bounds start inside out, so the first visible pixel sets all four; a maxX still at -1
    // afterwards means that none was found, and the caller gets null.
    int minX = texture.Width();
    int minY = texture.Height();
    int maxX = -1;
    int maxY = -1;
    for (int x = 0; x < texture.Width(); ++x) {
        for (int y = 0; y < texture.Height(); ++y) {
            if (texture.GetPixel32(x, y).a != 0) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        Tovan::Log::Error("[TextureUtilities] TrimAlpha: every pixel of the texture is transparent.");
        return nullptr;
    }
    // Both bounds are inclusive, hence the + 1: columns 3 to 5 make a width of 3.
    auto trimmed =
        std::make_shared<Tovan::Texture>(maxX - minX + 1, maxY - minY + 1, Tovan::FilterMode::Point);
    for (int x = minX; x <= maxX; ++x) {
        for (int y = minY; y <= maxY; ++y) {
            trimmed->SetPixel32(x - minX, y - minY, texture.GetPixel32(x, y));
        }
    }
    trimmed->Apply();
    return trimmed;
}

Tovan::TexturePtr TextureUtilities::CreateTexture(int width, int height, const Tovan::Color& color) {
    auto texture = std::make_shared<Tovan::Texture>(width, height, Tovan::FilterMode::Point);
    texture->Fill(color.ToColor32());
    texture->Apply();
    return texture;
}
