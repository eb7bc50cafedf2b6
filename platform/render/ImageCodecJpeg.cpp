// JPEG decoding through libjpeg(-turbo). As with libpng, errors arrive by longjmp, so each step
// that can fail runs in a small function holding only plain C data.
//
// Sections: libjpeg's error, message and progress callbacks; the header and reduced decoding; CMYK
// conversion; reading rows; the decode entry point.
#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fmt/format.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace Tovan {

namespace {

struct JpegErrors {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char error[JMSG_LENGTH_MAX] = {};
    char firstWarning[JMSG_LENGTH_MAX] = {};
    int warnings = 0;
    bool endedEarly = false;
};

struct JpegProgress {
    jpeg_progress_mgr base{};
    int maxScans = 0;
};

void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->error);
    std::longjmp(errors->jump, 1);
}

// Level -1 is a warning (damaged data the library worked around); higher levels are trace output.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level >= 0) {
        return;
    }
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    if (info->err->msg_code == JWRN_JPEG_EOF) {
        errors->endedEarly = true;
    }
    if (errors->warnings++ == 0) {
        (*info->err->format_message)(info, errors->firstWarning);
    }
}

// Nothing goes to stderr: messages are collected above and logged by the caller.
void OnJpegOutput(j_common_ptr) {}

void OnJpegProgress(j_common_ptr info) {
    if (!info->is_decompressor) {
        return;
    }
    auto* progress = reinterpret_cast<JpegProgress*>(info->progress);
    int scan = reinterpret_cast<j_decompress_ptr>(info)->input_scan_number;
    if (scan > progress->maxScans) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->error, sizeof errors->error, "more than %d progressive scans",
                      progress->maxScans);
        std::longjmp(errors->jump, 1);
    }
}

// jpeg_create_decompress can fail (out of memory) and reports that through error_exit too.
bool CreateJpeg(j_decompress_ptr info, JpegErrors& errors, JpegProgress& progress, const DecodeLimits& limits,
                std::span<const std::uint8_t> bytes) {
    if (setjmp(errors.jump)) {
        return false;
    }
    jpeg_create_decompress(info);
    info->mem->max_memory_to_use = static_cast<long>(limits.maxDecoderMemory);
    progress.base.progress_monitor = OnJpegProgress;
    progress.maxScans = limits.maxJpegScans;
    info->progress = &progress.base;
    jpeg_mem_src(info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    return true;
}

// Also reports how much memory the decoder will hold for the whole image: files with several
// scans (progressive ones above all) keep every coefficient until the last scan.
bool ReadJpegHeader(j_decompress_ptr info, JpegErrors& errors, std::uint64_t& bufferBytes) {
    if (setjmp(errors.jump)) {
        return false;
    }
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) {
        std::snprintf(errors.error, sizeof errors.error, "the file holds no image");
        return false;
    }
    bufferBytes = 0;
    if (jpeg_has_multiple_scans(info)) {
        for (int c = 0; c < info->num_components; ++c) {
            const jpeg_component_info& component = info->comp_info[c];
            bufferBytes += std::uint64_t(component.width_in_blocks) * component.height_in_blocks * DCTSIZE2 *
                           sizeof(JCOEF);
        }
    }
    return true;
}

// Asks for the smallest reduced size the decoder offers whose shorter side keeps `side` pixels,
// and works out the size it will then produce.
bool ReduceJpeg(j_decompress_ptr info, JpegErrors& errors, int side) {
    if (setjmp(errors.jump)) {
        return false;
    }
    const JDIMENSION shorter = std::min(info->image_width, info->image_height);
    for (unsigned denominator : {8u, 4u, 2u}) {
        if (side > 0 && shorter / denominator >= static_cast<JDIMENSION>(side)) {
            info->scale_num = 1;
            info->scale_denom = denominator;
            break;
        }
    }
    jpeg_calc_output_dimensions(info);
    return true;
}

bool StartJpeg(j_decompress_ptr info, JpegErrors& errors) {
    if (setjmp(errors.jump)) {
        return false;
    }
    jpeg_start_decompress(info);
    if (info->output_components != 4) {
        std::snprintf(errors.error, sizeof errors.error, "unsupported colour layout");
        return false;
    }
    return true;
}

// CMYK from Adobe software is stored inverted (0 = full ink); other writers store it plainly.
Color32 CmykToRgba(const JSAMPLE* cmyk, bool inverted) {
    int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    auto channel = [k](int value) { return static_cast<std::uint8_t>((value * k + 127) / 255); };
    return {channel(c), channel(m), channel(y), 255};
}

// Reads every scanline into the texture's pixels, bottom row first. CMYK rows go through
// `scratch` (width * 4 samples); RGBA rows are written in place.
bool ReadJpegRows(j_decompress_ptr info, JpegErrors& errors, Color32* pixels, JSAMPLE* scratch, bool cmyk) {
    if (setjmp(errors.jump)) {
        return false;
    }
    const JDIMENSION width = info->output_width;
    const JDIMENSION height = info->output_height;
    const bool inverted = info->saw_Adobe_marker != 0;
    while (info->output_scanline < height) {
        Color32* row = pixels + static_cast<std::size_t>(height - 1 - info->output_scanline) * width;
        JSAMPROW target = cmyk ? scratch : reinterpret_cast<JSAMPROW>(row);
        if (jpeg_read_scanlines(info, &target, 1) != 1) {
            std::snprintf(errors.error, sizeof errors.error, "the decoder stopped early");
            return false;
        }
        if (cmyk) {
            for (JDIMENSION x = 0; x < width; ++x) {
                row[x] = CmykToRgba(scratch + x * 4, inverted);
            }
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

// Destroying is safe in every state: a struct that was never created has no memory manager.
struct JpegDecoder {
    jpeg_decompress_struct info{};
    ~JpegDecoder() { jpeg_destroy_decompress(&info); }
};

DecodeResult Failure(std::string error) {
    return DecodeResult{nullptr, std::move(error)};
}

} // namespace

DecodeResult ImageCodec::DecodeJpeg(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    JpegErrors errors;
    JpegProgress progress;
    JpegDecoder decoder;
    decoder.info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    errors.base.emit_message = OnJpegMessage;
    errors.base.output_message = OnJpegOutput;
    if (!CreateJpeg(&decoder.info, errors, progress, limits, bytes)) {
        return Failure(fmt::format("[ImageCodec] Could not start the JPEG decoder: {}", errors.error));
    }

    std::uint64_t bufferBytes = 0;
    if (!ReadJpegHeader(&decoder.info, errors, bufferBytes)) {
        return Failure(fmt::format("[ImageCodec] Broken JPEG: {}", errors.error));
    }
    const JDIMENSION width = decoder.info.image_width;
    const JDIMENSION height = decoder.info.image_height;
    if (std::string refusal = CheckSize(width, height, limits); !refusal.empty()) {
        return Failure(std::move(refusal));
    }
    if (bufferBytes > limits.maxDecoderMemory) {
        return Failure(
            fmt::format("[ImageCodec] The JPEG needs {} bytes to decode, more than the limit of {}",
                        bufferBytes, limits.maxDecoderMemory));
    }
    const bool cmyk = decoder.info.jpeg_color_space == JCS_CMYK || decoder.info.jpeg_color_space == JCS_YCCK;
    decoder.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    if (!ReduceJpeg(&decoder.info, errors, limits.jpegReduceToSide)) {
        return Failure(fmt::format("[ImageCodec] Broken JPEG: {}", errors.error));
    }
    const JDIMENSION outWidth = decoder.info.output_width;
    const JDIMENSION outHeight = decoder.info.output_height;

    TexturePtr texture = MakeTexture(static_cast<int>(outWidth), static_cast<int>(outHeight));
    std::vector<JSAMPLE> scratch;
    try {
        scratch.resize(cmyk ? static_cast<std::size_t>(outWidth) * 4 : 0);
    } catch (const std::bad_alloc&) {
        texture = nullptr;
    }
    if (!texture) {
        return Failure(fmt::format("[ImageCodec] Not enough memory for a {}x{} image", width, height));
    }
    if (!StartJpeg(&decoder.info, errors)) {
        return Failure(fmt::format("[ImageCodec] Broken JPEG: {}", errors.error));
    }
    if (decoder.info.output_width != outWidth || decoder.info.output_height != outHeight) {
        return Failure("[ImageCodec] Broken JPEG: the decoder changed the image size");
    }
    if (!ReadJpegRows(&decoder.info, errors, texture->MutablePixels().data(), scratch.data(), cmyk)) {
        return Failure(fmt::format("[ImageCodec] Broken JPEG: {}", errors.error));
    }
    // The memory source pads a short file with an end marker and carries on; a photo with its
    // bottom rows missing is not what the player picked, so that counts as a failure.
    if (errors.endedEarly) {
        return Failure("[ImageCodec] Broken JPEG: the data ends early");
    }
    if (errors.warnings > 0) {
        Log::Info("[ImageCodec] JPEG decoded with {} warning(s), the first: {}", errors.warnings,
                  errors.firstWarning);
    }
    texture->MarkAllChanged();
    return DecodeResult{std::move(texture), {}};
}

} // namespace Tovan
