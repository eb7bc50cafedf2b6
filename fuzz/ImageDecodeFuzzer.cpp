// Fuzz target: PNG and JPEG decoding through the bounded decoders, turned upright as photos are.
// Built twice, with the seeds of each format, so that each run spends its time in one decoder.
#include "FuzzInput.h"
#include "platform/render/ImageCodec.h"

#include <cstdlib>

using namespace Tovan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    // Small enough caps that a run explores headers and scans rather than allocating.
    DecodeLimits limits;
    limits.maxWidth = 2048;
    limits.maxHeight = 2048;
    limits.maxPixels = 1024 * 1024;
    limits.maxDecoderMemory = 64 * 1024 * 1024;
    std::span<const std::uint8_t> bytes(data, size);
    DecodeResult result = ImageCodec::DecodeUpright(bytes, limits);
    if (result.texture == nullptr && result.error.empty()) {
        std::abort();
    }
    if (result.texture != nullptr && !result.error.empty()) {
        std::abort();
    }
    return 0;
}
