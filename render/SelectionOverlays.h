// The selection overlays of the level on screen, built for a colour when it is selected and kept
// for the few colours selected last, so a picture of many colours never holds one full-size
// texture per colour.
#pragma once

#include "platform/render/Texture.h"

#include <functional>
#include <list>
#include <utility>

namespace Tovan::Hueset {

class PictureInformation;

// Every overlay is the picture's size, one texel per cell, and shows exactly what
// TextureController::GenerateSelectionOverlayTexture builds for that colour unless another
// builder is given: the overlay of a colour does not depend on progress, so a kept one stays
// right while the player paints.
class SelectionOverlays {
public:
    // Builds the overlay of one palette colour of a picture; null when it cannot.
    using Builder = std::function<TexturePtr(const PictureInformation& picture, int colorIndex)>;

    // Overlays kept at most: enough for a player going back and forth between a few colours.
    static constexpr std::size_t DefaultKept = 4;

    // Overlays of `picture` (which must outlive its time here, or be null for none) marking the
    // cells of a colour in black at `selectionAlpha`. Releases what the previous picture kept.
    void Reset(const PictureInformation* picture, float selectionAlpha);
    // Builds overlays with `builder` instead, from now on; the kept ones are let go, so that the
    // next colour asked for is drawn the new way (an overlay on screen stays valid until then). A
    // builder can mark the cells with a pattern of its own per colour, starting from
    // GenerateSelectionOverlayTexture's texture, and may make its texture several texels per cell
    // for a pattern inside each cell: the image stretches it over the picture.
    void SetBuilder(Builder value);

    // The overlay of palette colour `colorIndex`, built now unless it is kept; null outside the
    // palette, without a picture, or when it cannot be built. Keeping a new one releases the
    // least recently shown beyond the limit.
    TexturePtr Overlay(int colorIndex);
    // Releases every kept overlay; the next Overlay builds again.
    void Release();

    std::size_t Kept() const { return kept.size(); }
    void SetMaxKept(std::size_t value) { maxKept = value < 1 ? 1 : value; }

private:
    const PictureInformation* picture = nullptr;
    float selectionAlpha = 0;
    Builder builder;
    std::size_t maxKept = DefaultKept;
    // Most recently shown first.
    std::list<std::pair<int, TexturePtr>> kept;
};

} // namespace Tovan::Hueset
