// Photos stand upright: a phone or camera stores its JPEG as the sensor saw it and names in an EXIF
// tag how the picture must be turned and mirrored to be shown. These read that tag and apply it.
#pragma once

#include "platform/render/Texture.h"

#include <cstdint>
#include <span>

namespace Tovan {

// The eight EXIF orientations, named by what the stored picture needs to stand upright.
enum class ImageOrientation {
    Upright = 1,
    MirrorHorizontal = 2,
    Rotate180 = 3,
    MirrorVertical = 4,
    // Mirrored across the top-left to bottom-right diagonal.
    Transpose = 5,
    Rotate90Clockwise = 6,
    // Mirrored across the top-right to bottom-left diagonal.
    Transverse = 7,
    Rotate90CounterClockwise = 8,
};

class ImageOrientations {
public:
    // The orientation tag of a JPEG's EXIF block; Upright when there is none, it cannot be read or
    // it holds a value outside 1..8.
    static ImageOrientation ReadJpeg(std::span<const std::uint8_t> bytes);
    // The picture turned upright: a new texture (width and height swapped for the four orientations
    // that turn by a quarter), the same one for Upright. Keeps the name and filter. Null when memory
    // runs out.
    static TexturePtr Apply(const TexturePtr& texture, ImageOrientation orientation);
};

} // namespace Tovan
