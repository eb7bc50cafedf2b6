// Format detection, size limits and file access around the PNG and JPEG decoders, which live in
// their own files.
#include "platform/render/ImageCodec.h"

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/render/ImageOrientation.h"

#include <algorithm>
#include <fmt/format.h>
#include <new>

namespace Tovan {

namespace {
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

// The length test comes first, so std::equal never reads past the end of data shorter than the
// signature; such data simply does not match.
bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}
} // namespace

ImageFormat ImageCodec::DetectFormat(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, kPngSignature)) {
        return ImageFormat::Png;
    }
    if (StartsWith(bytes, kJpegSignature)) {
        return ImageFormat::Jpeg;
    }
    return ImageFormat::Unknown;
}

DecodeResult ImageCodec::Decode(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    return DecodeBytes(bytes, limits, false);
}

DecodeResult ImageCodec::DecodeUpright(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    return DecodeBytes(bytes, limits, true);
}

DecodeResult ImageCodec::DecodeFile(const std::filesystem::path& path, const DecodeLimits& limits) {
    return DecodePath(path, limits, false);
}

DecodeResult ImageCodec::DecodeFileUpright(const std::filesystem::path& path, const DecodeLimits& limits) {
    return DecodePath(path, limits, true);
}

// All four public decoding calls end here. Failures from either decoder, from turning and from
// unknown or empty data meet in the last block, so each is logged once and callers need not log it
// again.
DecodeResult ImageCodec::DecodeBytes(std::span<const std::uint8_t> bytes, const DecodeLimits& limits,
                                     bool upright) {
    DecodeResult result;
    if (bytes.empty()) {
        result.error = "[ImageCodec] No image data";
    } else {
        switch (DetectFormat(bytes)) {
        case ImageFormat::Png:
            result = DecodePng(bytes, limits);
            break;
        case ImageFormat::Jpeg:
            result = DecodeJpeg(bytes, limits);
            // Only a JPEG is turned; a PNG comes back as stored even when `upright` is set. The
            // orientation is read from the encoded bytes, so they must still be at hand after
            // decoding.
            if (result.texture && upright) {
                result.texture = ImageOrientations::Apply(result.texture, ImageOrientations::ReadJpeg(bytes));
                if (!result.texture) {
                    result.error = "[ImageCodec] Not enough memory to turn the photo upright";
                }
            }
            break;
        case ImageFormat::Unknown:
            result.error = "[ImageCodec] The data is neither a PNG nor a JPEG image";
            break;
        }
    }
    // A decoder that returns neither a texture nor a reason gets a general text here, so a failed
    // result always carries an error.
    if (!result.texture) {
        if (result.error.empty()) {
            result.error = "[ImageCodec] The image could not be decoded";
        }
        Log::Warning("{}", result.error);
    }
    return result;
}

DecodeResult ImageCodec::DecodePath(const std::filesystem::path& path, const DecodeLimits& limits,
                                    bool upright) {
    // A failed read returns before DecodeBytes runs, so it has to log its own warning.
    std::optional<std::vector<std::uint8_t>> bytes = FileSystem::ReadBytes(path, limits.maxFileBytes);
    if (!bytes) {
        DecodeResult result;
        result.error = fmt::format("[ImageCodec] Could not read the image {}", path.string());
        Log::Warning("{}", result.error);
        return result;
    }
    DecodeResult result = DecodeBytes(*bytes, limits, upright);
    if (result.texture) {
        result.texture->SetName(path.filename().string());
    }
    return result;
}

// Encoding finishes before the file is touched, so a texture that cannot be encoded leaves the old
// file in place.
bool ImageCodec::WritePng(const Texture& texture, const std::filesystem::path& path) {
    std::optional<std::vector<std::uint8_t>> bytes = EncodePng(texture);
    if (!bytes) {
        return false;
    }
    return FileSystem::WriteFileAtomically(path, *bytes);
}

std::string ImageCodec::CheckSize(std::uint64_t width, std::uint64_t height, const DecodeLimits& limits) {
    if (width == 0 || height == 0) {
        return fmt::format("[ImageCodec] Image is {}x{}, which has no pixels", width, height);
    }
    // A negative limit counts as 0 and refuses every image; cast directly to unsigned it would
    // become huge and let any size through.
    if (width > static_cast<std::uint64_t>(std::max(limits.maxWidth, 0)) ||
        height > static_cast<std::uint64_t>(std::max(limits.maxHeight, 0))) {
        return fmt::format("[ImageCodec] Image is {}x{}, larger than the limit {}x{}", width, height,
                           limits.maxWidth, limits.maxHeight);
    }
    // Both sides are now known to fit an int, so the 64-bit product cannot overflow; keep this
    // test after the one above. With the default limits, 8192x8192 gives 67108864 pixels, exactly
    // maxPixels, and is accepted.
    if (width * height > limits.maxPixels) {
        return fmt::format("[ImageCodec] Image is {}x{}, {} pixels, more than the limit of {} pixels", width,
                           height, width * height, limits.maxPixels);
    }
    return {};
}

// Turns only std::bad_alloc into null, so a decoder can report a lack of memory as an ordinary
// error; any other exception passes through to the caller.
TexturePtr ImageCodec::MakeTexture(int width, int height) {
    try {
        return std::make_shared<Texture>(width, height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace Tovan
