// PNG decoding and encoding through libpng. libpng reports errors by longjmp, so every call that
// can fail runs inside a small function whose only locals are plain C data: no destructor is ever
// skipped by the jump, and the C++ objects live in the caller.
//
// Sections: libpng's error and I/O callbacks; header, rows and end of a decode; encoding; the
// decode and encode entry points.
#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <png.h>

namespace Tovan {

static_assert(sizeof(Color32) == 4, "texture rows are handed to libpng as packed RGBA bytes");

namespace {

// Ancillary chunks (text, colour profiles) bigger than this are refused; pixels are not affected.
constexpr png_alloc_size_t kMaxChunkBytes = 8u * 1024u * 1024u;
constexpr png_uint_32 kMaxCachedChunks = 128;

struct PngState {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    std::vector<std::uint8_t>* output = nullptr;
    bool outOfMemory = false;
    char error[256] = {};
    char warning[256] = {};
};

PngState& StateOf(png_structp png) {
    return *static_cast<PngState*>(png_get_error_ptr(png));
}

void OnPngError(png_structp png, png_const_charp message) {
    std::snprintf(StateOf(png).error, sizeof StateOf(png).error, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are kept (the first one) and logged by the caller once libpng has returned.
void OnPngWarning(png_structp png, png_const_charp message) {
    PngState& state = StateOf(png);
    if (state.warning[0] == '\0') {
        std::snprintf(state.warning, sizeof state.warning, "%s", message);
    }
}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    if (length > state->size - state->offset) {
        png_error(png, "the data ends early");
    }
    std::memcpy(out, state->data + state->offset, length);
    state->offset += length;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    try {
        state->output->insert(state->output->end(), data, data + length);
    } catch (...) {
        state->outOfMemory = true;
    }
    // Outside the catch block: jumping out of a handler would leak the exception object.
    if (state->outOfMemory) {
        png_error(png, "out of memory");
    }
}

void FlushMemory(png_structp) {}

bool ReadPngHeader(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    return true;
}

// Asks libpng for 8-bit RGBA whatever the file holds.
bool RequestRgba8(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_byte colorType = png_get_color_type(png, info);
    png_byte bitDepth = png_get_bit_depth(png, info);
    bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (bitDepth == 16) {
        png_set_scale_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (hasTransparency) {
        png_set_tRNS_to_alpha(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadPngRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    return true;
}

bool ReadPngEnd(png_structp png) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_end(png, nullptr);
    return true;
}

bool WritePngImage(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

std::uint32_t ReadBigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

DecodeResult Failure(std::string error) {
    return DecodeResult{nullptr, std::move(error)};
}

} // namespace

DecodeResult ImageCodec::DecodePng(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    // The header sits at a fixed place; reading it here gives a refusal that names the limit
    // before libpng is even started. libpng's own limits below stay as the second line.
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        std::string refusal =
            CheckSize(ReadBigEndian32(bytes.data() + 16), ReadBigEndian32(bytes.data() + 20), limits);
        if (!refusal.empty()) {
            return Failure(std::move(refusal));
        }
    }

    PngState state;
    state.data = bytes.data();
    state.size = bytes.size();
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    if (reader.png == nullptr) {
        return Failure("[ImageCodec] Could not start the PNG decoder");
    }
    reader.info = png_create_info_struct(reader.png);
    if (reader.info == nullptr) {
        return Failure("[ImageCodec] Could not start the PNG decoder");
    }
    png_set_read_fn(reader.png, &state, ReadFromMemory);
    png_set_user_limits(reader.png, static_cast<png_uint_32>(std::max(limits.maxWidth, 1)),
                        static_cast<png_uint_32>(std::max(limits.maxHeight, 1)));
    png_set_chunk_malloc_max(reader.png, kMaxChunkBytes);
    png_set_chunk_cache_max(reader.png, kMaxCachedChunks);
#ifdef PNG_HANDLE_AS_UNKNOWN_SUPPORTED
    // The decoder reads the pixels only. libpng allocates a text or profile chunk whole, by the
    // length its header claims, before it finds the file too short (the chunk cap above does not
    // reach these chunks), so a file of a few bytes could ask for gigabytes; these chunks are
    // skipped unread instead.
    static constexpr png_byte kSkippedChunks[] = {'t', 'E', 'X', 't', '\0', 'z', 'T', 'X', 't', '\0',
                                                  'i', 'T', 'X', 't', '\0', 'i', 'C', 'C', 'P', '\0',
                                                  's', 'P', 'L', 'T', '\0', 'e', 'X', 'I', 'f', '\0',
                                                  'p', 'C', 'A', 'L', '\0', 's', 'C', 'A', 'L', '\0'};
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks,
                                static_cast<int>(sizeof kSkippedChunks / 5));
#endif
#ifdef PNG_SKIP_sRGB_CHECK_PROFILE
    png_set_option(reader.png, PNG_SKIP_sRGB_CHECK_PROFILE, PNG_OPTION_ON);
#endif

    if (!ReadPngHeader(reader.png, reader.info)) {
        return Failure(fmt::format("[ImageCodec] Broken PNG: {}", state.error));
    }
    png_uint_32 width = png_get_image_width(reader.png, reader.info);
    png_uint_32 height = png_get_image_height(reader.png, reader.info);
    if (std::string refusal = CheckSize(width, height, limits); !refusal.empty()) {
        return Failure(std::move(refusal));
    }
    if (!RequestRgba8(reader.png, reader.info)) {
        return Failure(fmt::format("[ImageCodec] Broken PNG: {}", state.error));
    }
    if (png_get_rowbytes(reader.png, reader.info) != static_cast<png_size_t>(width) * 4) {
        return Failure("[ImageCodec] Unsupported PNG pixel layout");
    }

    TexturePtr texture = MakeTexture(static_cast<int>(width), static_cast<int>(height));
    if (!texture) {
        return Failure(fmt::format("[ImageCodec] Not enough memory for a {}x{} image", width, height));
    }
    // Files store the top row first; textures keep the bottom row first.
    std::vector<png_bytep> rows(height);
    auto* pixels = reinterpret_cast<png_bytep>(texture->MutablePixels().data());
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = pixels + static_cast<std::size_t>(height - 1 - y) * width * 4;
    }
    if (!ReadPngRows(reader.png, rows.data())) {
        return Failure(fmt::format("[ImageCodec] Broken PNG: {}", state.error));
    }
    // Every pixel is in; a damaged tail (a missing end chunk) costs nothing worth refusing for.
    if (!ReadPngEnd(reader.png)) {
        Log::Info("[ImageCodec] PNG ends badly after its pixels: {}", state.error);
    }
    if (state.warning[0] != '\0') {
        Log::Info("[ImageCodec] PNG warning: {}", state.warning);
    }
    texture->MarkAllChanged();
    return DecodeResult{std::move(texture), {}};
}

std::optional<std::vector<std::uint8_t>> ImageCodec::EncodePng(const Texture& texture) {
    const std::vector<Color32>& pixels = texture.Pixels32();
    const auto width = static_cast<png_uint_32>(texture.Width());
    const auto height = static_cast<png_uint_32>(texture.Height());
    if (texture.IsReleased() || pixels.size() != static_cast<std::size_t>(width) * height) {
        Log::Error("[ImageCodec] Cannot encode texture '{}': its pixels have been released", texture.Name());
        return std::nullopt;
    }

    std::vector<std::uint8_t> output;
    PngState state;
    state.output = &output;
    PngWriter writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    if (writer.png == nullptr || (writer.info = png_create_info_struct(writer.png)) == nullptr) {
        Log::Error("[ImageCodec] Could not start the PNG encoder");
        return std::nullopt;
    }
    png_set_write_fn(writer.png, &state, WriteToMemory, FlushMemory);

    // libpng only reads through these pointers; the cast is for its C signature.
    std::vector<png_bytep> rows(height);
    auto* base = reinterpret_cast<png_bytep>(const_cast<Color32*>(pixels.data()));
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = base + static_cast<std::size_t>(height - 1 - y) * width * 4;
    }
    if (!WritePngImage(writer.png, writer.info, width, height, rows.data())) {
        Log::Error("[ImageCodec] Could not encode texture '{}' as PNG: {}", texture.Name(), state.error);
        return std::nullopt;
    }
    return output;
}

} // namespace Tovan
