// PNG and JPEG decoding into textures, and PNG encoding of textures. Decoding treats every input
// as hostile (photos picked by the player, files dropped on the window): sizes are checked before
// anything large is allocated, and a broken file is an error, never a crash.
#pragma once

#include "platform/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tovan {

enum class ImageFormat { Unknown, Png, Jpeg };

// What a decoder may be asked to produce. Images over any limit are refused from their header.
struct DecodeLimits {
    int maxWidth = 8192;
    int maxHeight = 8192;
    std::uint64_t maxPixels = 64ull * 1024 * 1024;
    // Cap on the encoded file read by DecodeFile.
    std::uintmax_t maxFileBytes = 128ull * 1024 * 1024;
    // Cap on the JPEG decoder's own working memory (progressive files buffer the whole image).
    std::size_t maxDecoderMemory = 768ull * 1024 * 1024;
    // Cap on the number of scans of a progressive JPEG; crafted files use thousands to burn time.
    int maxJpegScans = 256;
    // When above zero, a JPEG is decoded at 1/2, 1/4 or 1/8 of its size: the smallest whose
    // shorter side still has this many pixels. The decoder scales in its transform, so this costs
    // a fraction of a whole decode (thumbnails of large photos). The limits above apply to the
    // file's own size; PNGs are always decoded whole.
    int jpegReduceToSide = 0;
};

// A decoded image, or the reason there is none: exactly one of the two is set.
struct DecodeResult {
    TexturePtr texture;
    std::string error;

    explicit operator bool() const { return texture != nullptr; }
};

class ImageCodec {
public:
    // The format named by the data's first bytes (not by a file name).
    static ImageFormat DetectFormat(std::span<const std::uint8_t> bytes);

    // Decodes a PNG or JPEG into an RGBA8 texture with row 0 at the bottom, as textures are kept.
    // Palette, grey, 16-bit and interlaced PNGs and grey and CMYK JPEGs all become RGBA8; images
    // without alpha are opaque. On failure the result holds an error text beginning with
    // "[ImageCodec]", which is also logged as a warning.
    static DecodeResult Decode(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});
    // Reads and decodes a file; fails as Decode does, or when the file cannot be read.
    static DecodeResult DecodeFile(const std::filesystem::path& path, const DecodeLimits& limits = {});
    // For photos from the player or a camera: as Decode, then a JPEG is turned upright by its EXIF
    // orientation tag (all eight; no tag, or one that cannot be read, leaves it as stored), so the
    // texture shows what the photographer saw. Turning holds a second copy of the pixels for a
    // moment; both fit the limits, and running out of memory is a failure.
    static DecodeResult DecodeUpright(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});
    static DecodeResult DecodeFileUpright(const std::filesystem::path& path, const DecodeLimits& limits = {});

    // The texture as an 8-bit RGBA PNG, top row first as image files are. Nothing (with a log
    // line) for a released texture or when encoding fails.
    static std::optional<std::vector<std::uint8_t>> EncodePng(const Texture& texture);
    // Encodes and replaces the file atomically. False with a log line on failure; the old file,
    // if any, is then unchanged.
    static bool WritePng(const Texture& texture, const std::filesystem::path& path);

private:
    static DecodeResult DecodePng(std::span<const std::uint8_t> bytes, const DecodeLimits& limits);
    static DecodeResult DecodeBytes(std::span<const std::uint8_t> bytes, const DecodeLimits& limits,
                                    bool upright);
    static DecodeResult DecodePath(const std::filesystem::path& path, const DecodeLimits& limits,
                                   bool upright);
    static DecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes, const DecodeLimits& limits);
    // The refusal text for an image of this size, or empty when the size is acceptable.
    static std::string CheckSize(std::uint64_t width, std::uint64_t height, const DecodeLimits& limits);
    // Allocates the texture for a decoder; nothing when memory runs out.
    static TexturePtr MakeTexture(int width, int height);
};

} // namespace Tovan
