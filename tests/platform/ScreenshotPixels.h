// Reading back the screenshots a headless run writes: decoding the file, a pixel by its place from
// the top-left corner as an image viewer shows it, and drawn colours compared within a tolerance.
#pragma once

#include "platform/core/Color.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace Tovan::Testing {

// The decoded screenshot at `path`, or null, with a test failure naming the file and the error,
// when it is missing or cannot be decoded.
inline TexturePtr DecodeScreenshot(const std::filesystem::path& path) {
    DecodeResult decoded = ImageCodec::DecodeFile(path);
    EXPECT_TRUE(decoded) << path.filename().string() << ": " << decoded.error;
    return decoded.texture;
}

// The pixel at (x, yFromTop) counted from the image's top-left corner (textures keep row 0 at the
// bottom); fractions are dropped, so a point inside a pixel reads that pixel.
inline Color32 PixelFromTop(const Texture& image, float x, float yFromTop) {
    return image.GetPixel32(static_cast<int>(x), image.Height() - 1 - static_cast<int>(yFromTop));
}

// Whether each colour channel of `actual` is within `tolerance` of `expected`'s 8-bit value; alpha
// is not compared, since screenshots are opaque.
inline bool NearColor(Color32 actual, Color expected, int tolerance) {
    Color32 wanted = expected.ToColor32();
    return std::abs(actual.r - wanted.r) <= tolerance && std::abs(actual.g - wanted.g) <= tolerance &&
           std::abs(actual.b - wanted.b) <= tolerance;
}

// Expects the pixel at (x, yFromTop) to be `expected`, each colour channel within `tolerance`;
// a failure shows the channels and names the place by `what`.
inline void ExpectPixelColor(const Texture& image, float x, float yFromTop, Color expected, int tolerance,
                             const char* what) {
    Color32 actual = PixelFromTop(image, x, yFromTop);
    Color32 wanted = expected.ToColor32();
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.r, wanted.r, tolerance);
    EXPECT_NEAR(actual.g, wanted.g, tolerance);
    EXPECT_NEAR(actual.b, wanted.b, tolerance);
}

// The opaque colour that a translucent `layer` drawn over an opaque `below` shows: each channel
// mixed by the layer's alpha.
inline Color SeenThrough(Color layer, Color below) {
    auto mix = [&](float under, float over) { return under * (1 - layer.a) + over * layer.a; };
    return {mix(below.r, layer.r), mix(below.g, layer.g), mix(below.b, layer.b), 1};
}

} // namespace Tovan::Testing
