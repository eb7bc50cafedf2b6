// PNG and JPEG decoding of every supported layout, PNG encoding, and refusal of broken, truncated
// and oversized input. Test images are made here with libpng and libjpeg so every byte is known.
#include "platform/render/ImageCodec.h"

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "tests/support/TempFolder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <map>
#include <png.h>
#include <zlib.h>

namespace Tovan {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- PNG test images, written sample by sample ----

struct RawPng {
    // The defaults describe a 1 x 1 image in 8-bit RGBA, so a case sets only what differs from
    // that.
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    // There must be one entry per image row, each holding width x channels x bitDepth bits rounded
    // up to whole bytes. Three 16-bit RGB pixels take 3 x 3 x 2 = 18 bytes. libpng gets bare
    // pointers and cannot notice a short row.
    std::vector<Bytes> rows; // top row first, packed exactly as the file stores samples
    std::vector<png_color> palette;
    // Alpha for the first palette entries, in palette order. It may be shorter than the palette,
    // and entries beyond its end are opaque.
    std::vector<png_byte> transparency;
};

// libpng calls this for each piece of output it produces. The target vector travels as the io
// pointer that EncodeRawPng registers, so that vector has to outlive the writing.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Kept apart from EncodeRawPng because libpng reports errors with longjmp, which must not skip C++
// destructors. Nothing in this frame has one; the vectors live in the caller, whose frame stays
// intact.
bool WriteRawPng(png_structp png, png_infop info, const RawPng& raw, png_bytepp rows) {
    // setjmp returns 0 the first time and non-zero when libpng jumps back after an error. It has
    // to come before the calls that can fail.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, raw.width, raw.height, raw.bitDepth, raw.colorType,
                 raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and its transparency must be set before png_write_info, which writes them ahead
    // of the pixel data.
    if (!raw.palette.empty()) {
        png_set_PLTE(png, info, raw.palette.data(), static_cast<int>(raw.palette.size()));
    }
    if (!raw.transparency.empty()) {
        png_set_tRNS(png, info, raw.transparency.data(), static_cast<int>(raw.transparency.size()), nullptr);
    }
    png_write_info(png, info);
    // Takes whole rows even for an interlaced image: libpng runs the seven passes over them
    // itself.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

Bytes EncodeRawPng(const RawPng& raw) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendToBytes, nullptr);
    std::vector<png_bytep> rows;
    for (const Bytes& row : raw.rows) {
        // The row array type of libpng is not const, hence the cast; writing only reads the
        // samples. The pointers stay valid because raw is not changed meanwhile.
        rows.push_back(const_cast<png_bytep>(row.data()));
    }
    bool written = WriteRawPng(png, info, raw, rows.data());
    // Runs after success and failure alike, since WriteRawPng returns normally in both cases. The
    // expectation follows it so that the libpng structures are freed first.
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(written);
    return out;
}

// Reads a PNG with libpng's own simple reader, top row first, as a check on our encoder.
std::vector<Color32> ReadPngTopFirst(const Bytes& bytes, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<Color32> pixels;
    // On failure the result is empty and width and height are left untouched, so callers check the
    // pixel count before using anything else.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return pixels;
    }
    // The wanted format must be set between the two read calls. PNG_IMAGE_SIZE depends on it and
    // counts bytes, so dividing by 4 gives the number of RGBA pixels.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image) / 4);
    // A row stride of 0 means tightly packed rows from the top down, which matches the vector's
    // layout.
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

// Checks every texel against pixels listed top row first, as one reads an image.
void ExpectPixelsTopFirst(const Texture& texture, int width, int height, const std::vector<Color32>& expected,
                          const std::string& name) {
    // The size is checked first because the indices below rely on it. A failed ASSERT leaves only
    // this helper, so the calling test goes on.
    ASSERT_EQ(texture.Width(), width) << name;
    ASSERT_EQ(texture.Height(), height) << name;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Texture row 0 is the bottom one, so the list is read from its last row upwards: with
            // height 3, y 0 takes expected row 2 and y 2 takes row 0.
            Color32 want = expected[static_cast<std::size_t>((height - 1 - y) * width + x)];
            Color32 got = texture.GetPixel32(x, y);
            EXPECT_EQ(got, want) << name << " at (" << x << ", " << y << ") got " << int(got.r) << ","
                                 << int(got.g) << "," << int(got.b) << "," << int(got.a);
        }
    }
}

// ---- JPEG test images ----

struct JpegErrorJump {
    // Must stay the first member: libjpeg only knows a pointer to this part, and JumpOnError casts
    // it back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. A libjpeg error handler may not
// return, so this one jumps back to the setjmp in CompressJpeg.
void JumpOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1);
}

// Components has to match the colour space, and samples must hold width x height x components
// bytes, 768 for the default 16 x 16 RGB. CompressJpeg computes row addresses from these numbers
// without checking them.
struct JpegRecipe {
    int width = 16;
    int height = 16;
    J_COLOR_SPACE space = JCS_RGB;
    int components = 3;
    bool progressive = false;
    bool adobeMarker = true; // only matters for CMYK
    Bytes samples;           // top row first
};

// Holds no C++ object with a destructor, because an error leaves the libjpeg calls by longjmp. The
// caller owns the compressor and the output buffer and releases both whatever this returns.
bool CompressJpeg(jpeg_compress_struct* info, JpegErrorJump& errors, const JpegRecipe& recipe,
                  unsigned char** out, unsigned long* size) {
    // Set before jpeg_create_compress, since that call can already report an error.
    if (setjmp(errors.jump)) {
        return false;
    }
    jpeg_create_compress(info);
    // libjpeg allocates the output buffer and stores its address and length through these two
    // pointers, so they must stay valid until compression has finished.
    jpeg_mem_dest(info, out, size);
    info->image_width = static_cast<JDIMENSION>(recipe.width);
    info->image_height = static_cast<JDIMENSION>(recipe.height);
    info->input_components = recipe.components;
    info->in_color_space = recipe.space;
    // Derives its settings from in_color_space, so that must be set first. It also resets the
    // sampling factors, the Adobe marker and the scan script, which is why those are changed only
    // afterwards.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, 100, TRUE);
    // No chroma subsampling, so colours stay put near the edges of test blocks.
    for (int c = 0; c < info->num_components; ++c) {
        info->comp_info[c].h_samp_factor = 1;
        info->comp_info[c].v_samp_factor = 1;
    }
    if (recipe.space == JCS_CMYK) {
        // The defaults switch this marker on for CMYK, so the plain CMYK case has to switch it off
        // explicitly.
        info->write_Adobe_marker = recipe.adobeMarker ? TRUE : FALSE;
    }
    if (recipe.progressive) {
        jpeg_simple_progression(info);
    }
    jpeg_start_compress(info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself; that both selects the next row and ends
    // the loop.
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(recipe.samples.data() +
                                            info->next_scanline * recipe.width * recipe.components);
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

Bytes EncodeJpeg(const JpegRecipe& recipe) {
    // Zeroed so that jpeg_destroy_compress finds no memory manager to free if creation fails
    // early.
    jpeg_compress_struct info{};
    JpegErrorJump errors{};
    info.err = jpeg_std_error(&errors.base);
    // Comes after jpeg_std_error, which fills in every handler and would overwrite this one.
    errors.base.error_exit = JumpOnError;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    bool ok = CompressJpeg(&info, errors, recipe, &out, &size);
    jpeg_destroy_compress(&info);
    EXPECT_TRUE(ok);
    // The bytes are copied out first because the buffer was allocated by libjpeg with malloc and
    // is freed by hand on the next line.
    Bytes bytes(out, out + size);
    std::free(out);
    return bytes;
}

// A block image: the top half one colour, the bottom half another.
JpegRecipe TwoBandJpeg(std::vector<std::uint8_t> top, std::vector<std::uint8_t> bottom, J_COLOR_SPACE space) {
    // Bands meet at row 16, a multiple of the 8-pixel JPEG block, so no block mixes the two
    // colours and each band stays nearly flat. Both colours need the same number of components,
    // because the count is taken from top alone.
    JpegRecipe recipe;
    recipe.width = 32;
    recipe.height = 32;
    recipe.space = space;
    recipe.components = static_cast<int>(top.size());
    for (int y = 0; y < recipe.height; ++y) {
        for (int x = 0; x < recipe.width; ++x) {
            const auto& color = y < recipe.height / 2 ? top : bottom;
            recipe.samples.insert(recipe.samples.end(), color.begin(), color.end());
        }
    }
    return recipe;
}

// Colours may drift because JPEG is lossy. Alpha has to match exactly, as the format stores none
// and the decoder must supply it.
void ExpectNear(Color32 got, Color32 want, int tolerance, const std::string& name) {
    EXPECT_NEAR(got.r, want.r, tolerance) << name;
    EXPECT_NEAR(got.g, want.g, tolerance) << name;
    EXPECT_NEAR(got.b, want.b, tolerance) << name;
    EXPECT_EQ(got.a, want.a) << name;
}

// ---- Crafted headers ----

void AppendChunk(Bytes& out, const char* type, const Bytes& data) {
    // Highest byte first, as PNG requires: 8193 becomes 00 00 20 01.
    auto be32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    };
    be32(static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    be32(static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A PNG whose header claims the given size, with correct checksums and no pixels behind it.
Bytes PngClaimingSize(std::uint32_t width, std::uint32_t height) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            header.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    // Bit depth and colour type, then compression, filter and interlace methods. With the two
    // sizes this makes the 13 bytes an IHDR must have.
    header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0});
    AppendChunk(out, "IHDR", header);
    AppendChunk(out, "IEND", {});
    return out;
}

// A real JPEG with the frame header's size rewritten.
Bytes JpegClaimingSize(std::uint16_t width, std::uint16_t height) {
    Bytes bytes = EncodeJpeg(TwoBandJpeg({255, 0, 0}, {0, 0, 255}, JCS_RGB));
    // Starts behind the two-byte start marker and looks for FF C0, the baseline frame header, so
    // the source image must not be progressive. From the marker, the length is at +2, the
    // precision at +4, the height at +5 and the width at +7. The bound keeps i + 8 inside the
    // data.
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            // Height comes before width, each with its high byte first: 9000 is stored as 23 28 in
            // hex. The scan data is untouched and still describes 32 x 32 pixels.
            bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
            bytes[i + 6] = static_cast<std::uint8_t>(height);
            bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
            bytes[i + 8] = static_cast<std::uint8_t>(width);
            return bytes;
        }
    }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

// A linear congruential generator on wrapping unsigned arithmetic: the same seed gives the same
// bytes on every run. Bits 16 to 23 are used because the low bits of such a generator repeat after
// short periods.
Bytes Noise(int count, unsigned seed) {
    Bytes bytes(static_cast<std::size_t>(count));
    for (auto& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    return bytes;
}

Bytes NoisyPng(int size) {
    RawPng raw;
    raw.width = size;
    raw.height = size;
    for (int y = 0; y < size; ++y) {
        // Each row has its own seed, so rows differ and the image hardly compresses. That keeps
        // most of the file pixel data, which the cut in the middle relies on.
        raw.rows.push_back(Noise(size * 4, static_cast<unsigned>(y + 1)));
    }
    return EncodeRawPng(raw);
}

// The count must not exceed the size of the data; it is not checked here.
Bytes Prefix(const Bytes& bytes, std::size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + count);
}

// ---- Tests ----

TEST(ImageCodec, DetectsFormatFromMagicBytes) {
    EXPECT_EQ(ImageCodec::DetectFormat(PngClaimingSize(1, 1)), ImageFormat::Png);
    EXPECT_EQ(ImageCodec::DetectFormat(Bytes{0xFF, 0xD8, 0xFF, 0xE0}), ImageFormat::Jpeg);
    // The first two bytes of a JPEG are not enough, so a match needs at least three.
    EXPECT_EQ(ImageCodec::DetectFormat(Bytes{0xFF, 0xD8}), ImageFormat::Unknown);
    EXPECT_EQ(ImageCodec::DetectFormat(Bytes{'G', 'I', 'F', '8', '9', 'a'}), ImageFormat::Unknown);
    EXPECT_EQ(ImageCodec::DetectFormat({}), ImageFormat::Unknown);
}

TEST(ImageCodec, EncodedPngRoundTripsExactlyWithTheBottomRowFirst) {
    Texture texture(3, 2);
    // The alphas include 0 and 128 over strong colours, so an encoder or decoder that multiplied
    // colour by alpha, or cleared transparent texels, would fail the exact comparison.
    const Color32 bottom[] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}};
    const Color32 top[] = {{1, 2, 3, 4}, {250, 251, 252, 253}, {9, 99, 199, 255}};
    for (int x = 0; x < 3; ++x) {
        texture.SetPixel32(x, 0, bottom[x]);
        texture.SetPixel32(x, 1, top[x]);
    }
    std::optional<Bytes> png = ImageCodec::EncodePng(texture);
    ASSERT_TRUE(png);

    // Image files store the top row first: libpng's own reader must see the top row first.
    int width = 0;
    int height = 0;
    std::vector<Color32> fileOrder = ReadPngTopFirst(*png, width, height);
    // Guards the indexing below and also catches a failed read, which returns no pixels.
    ASSERT_EQ(fileOrder.size(), 6u);
    EXPECT_EQ(fileOrder[0], top[0]);
    // Index 5 is the last pixel of the file's second row, which is texel (2, 0) of the bottom row.
    EXPECT_EQ(fileOrder[5], bottom[2]);

    DecodeResult decoded = ImageCodec::Decode(*png);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_TRUE(decoded.error.empty());
    EXPECT_EQ(decoded.texture->Pixels32(), texture.Pixels32());
}

TEST(ImageCodec, DecodesEveryPngLayoutToRgba8) {
    struct Case {
        std::string name;
        RawPng raw;
        std::vector<Color32> expected; // top row first
    };
    std::vector<Case> cases;
    {
        RawPng raw;
        raw.width = 2;
        raw.height = 2;
        raw.colorType = PNG_COLOR_TYPE_PALETTE;
        raw.palette = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}};
        // Two alphas for three colours: entry 2 has none and must decode as opaque.
        raw.transparency = {0, 128};
        raw.rows = {{0, 1}, {2, 1}};
        cases.push_back({"palette with transparency",
                         raw,
                         {{10, 20, 30, 0}, {200, 100, 50, 128}, {0, 255, 0, 255}, {200, 100, 50, 128}}});
    }
    {
        RawPng raw;
        raw.width = 2;
        raw.height = 1;
        raw.colorType = PNG_COLOR_TYPE_PALETTE;
        raw.bitDepth = 4;
        raw.palette = {{1, 2, 3}, {4, 5, 6}};
        // Two pixels share the byte, high half first: 1, then 0. The picture therefore starts with
        // palette entry 1.
        raw.rows = {{0x10}};
        cases.push_back({"4-bit palette", raw, {{4, 5, 6, 255}, {1, 2, 3, 255}}});
    }
    {
        RawPng raw;
        raw.width = 3;
        raw.height = 1;
        raw.colorType = PNG_COLOR_TYPE_GRAY;
        raw.rows = {{0, 77, 255}};
        cases.push_back({"grey", raw, {{0, 0, 0, 255}, {77, 77, 77, 255}, {255, 255, 255, 255}}});
    }
    {
        RawPng raw;
        raw.width = 8;
        raw.height = 1;
        raw.colorType = PNG_COLOR_TYPE_GRAY;
        raw.bitDepth = 1;
        // The leftmost pixel is the highest bit, so pixels 0 and 2 are set. A 1-bit sample has to
        // be stretched to the full range, turning 1 into 255.
        raw.rows = {{0b10100000}};
        std::vector<Color32> expected(8, {0, 0, 0, 255});
        expected[0] = expected[2] = {255, 255, 255, 255};
        cases.push_back({"1-bit grey", raw, expected});
    }
    {
        RawPng raw;
        raw.width = 2;
        raw.height = 1;
        raw.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
        raw.rows = {{90, 10, 200, 255}};
        cases.push_back({"grey with alpha", raw, {{90, 90, 90, 10}, {200, 200, 200, 255}}});
    }
    {
        RawPng raw;
        raw.width = 3;
        raw.height = 1;
        raw.colorType = PNG_COLOR_TYPE_RGB;
        raw.bitDepth = 16;
        // Each sample is two bytes, high byte first. 0x8080 is exactly 128 x 257, so dropping the
        // low byte and scaling the value down both give 128.
        raw.rows = {{0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0x80,
                     0x80, 0x80, 0x80}};
        cases.push_back({"16-bit RGB", raw, {{255, 0, 128, 255}, {0, 255, 0, 255}, {128, 128, 128, 255}}});
    }
    {
        RawPng raw;
        raw.width = 1;
        raw.height = 1;
        raw.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        raw.bitDepth = 16;
        raw.rows = {{0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80}};
        cases.push_back({"16-bit RGBA", raw, {{0, 255, 0, 128}}});
    }
    {
        // Adam7 spreads pixels over seven passes; a 9x9 image exercises all of them.
        RawPng raw;
        raw.width = 9;
        raw.height = 9;
        raw.interlaced = true;
        std::vector<Color32> expected;
        for (int y = 0; y < 9; ++y) {
            Bytes row;
            for (int x = 0; x < 9; ++x) {
                // Red grows with the column and green with the row, so a pixel put in the wrong
                // place by a pass shows up as a wrong colour. The largest value is 8 x 20 = 160,
                // so nothing wraps.
                Color32 c{static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 20),
                          static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)};
                row.insert(row.end(), {c.r, c.g, c.b, c.a});
                expected.push_back(c);
            }
            raw.rows.push_back(row);
        }
        cases.push_back({"interlaced RGBA", raw, expected});
    }
    {
        RawPng raw;
        raw.width = 1;
        raw.height = 3;
        raw.colorType = PNG_COLOR_TYPE_RGB;
        // One pixel per row and an odd three bytes each, so mixed-up rows show at once and row
        // padding cannot be assumed.
        raw.rows = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        cases.push_back({"RGB rows flip", raw, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}});
    }

    for (const Case& c : cases) {
        DecodeResult result = ImageCodec::Decode(EncodeRawPng(c.raw));
        ASSERT_TRUE(result) << c.name << ": " << result.error;
        ExpectPixelsTopFirst(*result.texture, c.raw.width, c.raw.height, c.expected, c.name);
    }
}

TEST(ImageCodec, DecodesJpegColourSpacesWithinTolerance) {
    struct Case {
        std::string name;
        JpegRecipe recipe;
        Color32 top;
        Color32 bottom;
    };
    JpegRecipe progressive = TwoBandJpeg({255, 0, 0}, {0, 0, 255}, JCS_RGB);
    progressive.progressive = true;
    // Without the Adobe marker 255 means full ink. No cyan with full magenta and yellow gives red,
    // and black at 127 leaves 255 - 127 = 128, a mid grey.
    JpegRecipe plainCmyk = TwoBandJpeg({0, 255, 255, 0}, {0, 0, 0, 127}, JCS_CMYK);
    plainCmyk.adobeMarker = false;
    const Case cases[] = {
        {"colour", TwoBandJpeg({255, 0, 0}, {0, 0, 255}, JCS_RGB), {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"progressive", progressive, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"grey", TwoBandJpeg({200}, {30}, JCS_GRAYSCALE), {200, 200, 200, 255}, {30, 30, 30, 255}},
        // Adobe's CMYK is stored inverted: 255 means no ink.
        {"adobe cmyk",
         TwoBandJpeg({255, 0, 0, 255}, {255, 255, 255, 128}, JCS_CMYK),
         {255, 0, 0, 255},
         {128, 128, 128, 255}},
        {"plain cmyk", plainCmyk, {255, 0, 0, 255}, {128, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        DecodeResult result = ImageCodec::Decode(EncodeJpeg(c.recipe));
        ASSERT_TRUE(result) << c.name << ": " << result.error;
        ASSERT_EQ(result.texture->Width(), 32) << c.name;
        ASSERT_EQ(result.texture->Height(), 32) << c.name;
        // Texture row 0 is the bottom of the picture, the second band of the file.
        ExpectNear(result.texture->GetPixel32(16, 3), c.bottom, 6, c.name + " bottom");
        // Texture row 28 of 32 is file row 3, and row 3 above is file row 28. Both are well away
        // from the seam at row 16.
        ExpectNear(result.texture->GetPixel32(16, 28), c.top, 6, c.name + " top");
    }
}

TEST(ImageCodec, AReducedJpegIsTheSmallestEighthQuarterOrHalfThatKeepsTheSideAskedFor) {
    JpegRecipe recipe = TwoBandJpeg({255, 0, 0}, {0, 0, 255}, JCS_RGB);
    recipe.width = 64;
    recipe.height = 48;
    // TwoBandJpeg made samples for 32 x 32. They are rebuilt for 64 x 48, whose bands meet at row
    // 24, again on a block boundary.
    recipe.samples.clear();
    for (int y = 0; y < recipe.height; ++y) {
        for (int x = 0; x < recipe.width; ++x) {
            std::vector<std::uint8_t> color = y < recipe.height / 2 ? std::vector<std::uint8_t>{255, 0, 0}
                                                                    : std::vector<std::uint8_t>{0, 0, 255};
            recipe.samples.insert(recipe.samples.end(), color.begin(), color.end());
        }
    }
    const Bytes jpeg = EncodeJpeg(recipe);
    // The side asked for is compared with the shorter side of the result. An eighth of 64 x 48 is
    // 8 x 6, enough for 6 but not for 7, which needs the quarter at 16 x 12. 25 exceeds the half's
    // 24 and gets the full size, and 0 switches reduction off.
    const struct {
        int side;
        int width;
        int height;
    } cases[] = {{0, 64, 48}, {6, 8, 6}, {7, 16, 12}, {12, 16, 12}, {13, 32, 24}, {24, 32, 24}, {25, 64, 48}};
    for (const auto& c : cases) {
        DecodeLimits limits;
        limits.jpegReduceToSide = c.side;
        DecodeResult result = ImageCodec::Decode(jpeg, limits);
        ASSERT_TRUE(result) << c.side << ": " << result.error;
        EXPECT_EQ(result.texture->Width(), c.width) << c.side;
        EXPECT_EQ(result.texture->Height(), c.height) << c.side;
        ExpectNear(result.texture->GetPixel32(c.width / 2, 0), {0, 0, 255, 255}, 8, "bottom band");
        ExpectNear(result.texture->GetPixel32(c.width / 2, c.height - 1), {255, 0, 0, 255}, 8, "top band");
    }
}

TEST(ImageCodec, RefusesBadInputWithAClearError) {
    const Bytes png = NoisyPng(64);
    // Noise, so that most of the file is pixel data and a cut in the middle lands there.
    JpegRecipe noisy;
    noisy.width = 64;
    noisy.height = 64;
    noisy.samples = Noise(64 * 64 * 3, 3);
    const Bytes jpeg = EncodeJpeg(noisy);
    Bytes badChecksum = png;
    badChecksum[40] ^= 0x55; // inside the first data chunk
    // Twenty bytes hold the two-byte start marker and the 18-byte JFIF segment, so the data stops
    // before any frame header gives a size.
    Bytes jpegWithoutFrame = Prefix(jpeg, 20);
    struct Case {
        std::string name;
        Bytes bytes;
        std::string error;
    };
    // The cases with false sizes carry little or no pixel data, so these errors have to come from
    // the header alone. That matters because 100000 x 100000 RGBA pixels would need 40 GB.
    const Case cases[] = {
        {"empty", {}, "[ImageCodec] No image data"},
        {"garbage", Noise(500, 7), "[ImageCodec] The data is neither a PNG nor a JPEG image"},
        {"PNG signature only", Prefix(png, 8), "[ImageCodec] Broken PNG"},
        {"PNG cut in its header", Prefix(png, 20), "[ImageCodec] Broken PNG"},
        {"PNG cut in its pixels", Prefix(png, png.size() / 2), "[ImageCodec] Broken PNG"},
        {"PNG with a bad checksum", badChecksum, "[ImageCodec] Broken PNG"},
        {"JPEG signature only", Prefix(jpeg, 3), "[ImageCodec] Broken JPEG"},
        {"JPEG cut before its frame", jpegWithoutFrame, "[ImageCodec] Broken JPEG"},
        {"JPEG cut in its pixels", Prefix(jpeg, jpeg.size() / 2),
         "[ImageCodec] Broken JPEG: the data ends early"},
        {"huge PNG", PngClaimingSize(100000, 100000),
         "[ImageCodec] Image is 100000x100000, larger than the limit 8192x8192"},
        {"wide PNG", PngClaimingSize(8193, 1),
         "[ImageCodec] Image is 8193x1, larger than the limit 8192x8192"},
        {"empty PNG", PngClaimingSize(0, 5), "[ImageCodec] Image is 0x5, which has no pixels"},
        {"huge JPEG", JpegClaimingSize(60000, 60000),
         "[ImageCodec] Image is 60000x60000, larger than the limit 8192x8192"},
        {"tall JPEG", JpegClaimingSize(16, 9000),
         "[ImageCodec] Image is 16x9000, larger than the limit 8192x8192"},
    };
    for (const Case& c : cases) {
        // Created before decoding so that it catches the warning, with a fresh one for each case.
        LogCapture capture;
        DecodeResult result = ImageCodec::Decode(c.bytes);
        EXPECT_FALSE(result) << c.name;
        // A starts-with test: rfind from position 0 can only match at the front. The rest of the
        // message is left open, as it may carry more detail.
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << c.name << ": " << result.error;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, result.error)) << c.name;
    }
}

TEST(ImageCodec, CallerLimitsApplyToBothFormats) {
    const Bytes png = NoisyPng(10);
    const Bytes jpeg = EncodeJpeg(TwoBandJpeg({255, 0, 0}, {0, 0, 255}, JCS_RGB));
    JpegRecipe progressiveSpec = TwoBandJpeg({255, 0, 0}, {0, 0, 255}, JCS_RGB);
    progressiveSpec.progressive = true;
    const Bytes progressive = EncodeJpeg(progressiveSpec);
    struct Case {
        std::string name;
        // A reference, so the encoded images above must outlive the table.
        const Bytes& bytes;
        // Limits a case does not name keep their defaults, which is why the message for a width
        // limit of 31 still shows a height limit of 8192.
        DecodeLimits limits;
        std::string error; // empty: accepted
    };
    // Limits are inclusive: 10 x 10 passes with 100 pixels allowed and fails with 99. The 6144
    // bytes are 32 x 32 x 3 coefficients of two bytes, which a progressive file must keep until
    // its last scan. A one-scan file is decoded in passing and gets by with the same limit of
    // 1000.
    const Case cases[] = {
        {"PNG at the limit", png, {.maxWidth = 10, .maxHeight = 10, .maxPixels = 100}, ""},
        {"PNG over the pixel count",
         png,
         {.maxWidth = 10, .maxHeight = 10, .maxPixels = 99},
         "[ImageCodec] Image is 10x10, 100 pixels, more than the limit of 99 pixels"},
        {"PNG too tall",
         png,
         {.maxWidth = 100, .maxHeight = 9},
         "[ImageCodec] Image is 10x10, larger than the limit 100x9"},
        {"JPEG over the pixel count",
         jpeg,
         {.maxPixels = 1000},
         "[ImageCodec] Image is 32x32, 1024 pixels, more than the limit of 1000 pixels"},
        {"JPEG too wide",
         jpeg,
         {.maxWidth = 31},
         "[ImageCodec] Image is 32x32, larger than the limit 31x8192"},
        {"too many scans",
         progressive,
         {.maxJpegScans = 2},
         "[ImageCodec] Broken JPEG: more than 2 progressive"},
        {"decoder memory",
         progressive,
         {.maxDecoderMemory = 1000},
         "[ImageCodec] The JPEG needs 6144 bytes to decode, more than the limit of 1000"},
        {"decoder memory of a one-scan file", jpeg, {.maxDecoderMemory = 1000}, ""},
    };
    for (const Case& c : cases) {
        DecodeResult result = ImageCodec::Decode(c.bytes, c.limits);
        EXPECT_EQ(static_cast<bool>(result), c.error.empty()) << c.name << ": " << result.error;
        // An empty expected error matches any text here, so accepted cases are really decided by
        // the line above.
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << c.name << ": " << result.error;
    }
}

TEST(ImageCodec, DamagedFilesGiveATextureOrAnErrorNeverACrash) {
    // Deterministic damage at spread-out places: flipped bytes and cuts, in headers and pixels.
    JpegRecipe progressiveSpec = TwoBandJpeg({255, 0, 0}, {0, 0, 255}, JCS_RGB);
    progressiveSpec.progressive = true;
    const Bytes originals[] = {NoisyPng(12), EncodeJpeg(TwoBandJpeg({10, 200, 30}, {0, 0, 255}, JCS_RGB)),
                               EncodeJpeg(progressiveSpec)};
    for (const Bytes& original : originals) {
        // Restarting the seed for each file gives all three the same sequence, and a failure can
        // be repeated from its round number.
        unsigned seed = 1;
        for (int round = 0; round < 300; ++round) {
            Bytes damaged = original;
            seed = seed * 1103515245u + 12345u;
            std::size_t at = (seed >> 8) % damaged.size();
            // Flips a single bit, and the round picks which: rounds 0 to 7 go through all eight,
            // then it starts again.
            damaged[at] ^= static_cast<std::uint8_t>(1u << (round % 8));
            if (round % 3 == 0) {
                // Every third round also cuts the file. The remainder is less than the current
                // size, so these files only get shorter, and at least 4 bytes stay.
                damaged.resize(std::max<std::size_t>(4, (seed >> 4) % damaged.size()));
            }
            DecodeResult result = ImageCodec::Decode(damaged);
            // Both sides are booleans that must differ: a null texture needs an error text, and a
            // texture needs an empty one. Either outcome is accepted, but not both or neither.
            EXPECT_NE(result.texture == nullptr, result.error.empty()) << "round " << round;
        }
    }
}

TEST(ImageCodec, EncodingAReleasedTextureFails) {
    Texture texture(4, 4);
    // Releasing leaves a texture object with no pixels to encode. The encoder must return nothing
    // and log an error rather than read them.
    texture.Release();
    LogCapture capture;
    EXPECT_FALSE(ImageCodec::EncodePng(texture));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[ImageCodec]"));
}

TEST(ImageCodec, WritesAndDecodesFiles) {
    Testing::TempFolder scratch("codec");
    const std::filesystem::path& folder = scratch.path;
    Texture texture(5, 7);
    // The top right corner of a 5 x 7 texture. Swapped axes or a missing vertical flip would move
    // it elsewhere.
    texture.SetPixel32(4, 6, {1, 2, 3, 255});
    ASSERT_TRUE(ImageCodec::WritePng(texture, folder / "share_image.png"));
    DecodeResult result = ImageCodec::DecodeFile(folder / "share_image.png");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.texture->GetPixel32(4, 6), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(result.texture->Name(), "share_image.png");

    DecodeResult missing = ImageCodec::DecodeFile(folder / "missing.png");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("Could not read"), std::string::npos);

    DecodeLimits small;
    // Even a PNG's signature and header take 33 bytes, so any valid file is over this limit.
    small.maxFileBytes = 10;
    EXPECT_FALSE(ImageCodec::DecodeFile(folder / "share_image.png", small));
}

// ---- Photo orientation ----

// A JPEG of 2 x 3 blocks of 8 x 8 pixels, named by letter from the top-left, row by row.
const std::map<char, Color32> kBlockColours = {
    {'A', {255, 0, 0, 255}},   {'B', {0, 255, 0, 255}},   {'C', {0, 0, 255, 255}},
    {'D', {255, 255, 0, 255}}, {'E', {255, 0, 255, 255}}, {'F', {0, 255, 255, 255}},
};

Bytes BlockJpeg() {
    const char* rows[] = {"AB", "CD", "EF"};
    JpegRecipe recipe;
    recipe.width = 16;
    recipe.height = 24;
    for (int y = 0; y < recipe.height; ++y) {
        for (int x = 0; x < recipe.width; ++x) {
            // Integer division maps each pixel to its letter: x 9, y 17 gives rows[2][1], which is
            // F. The squares coincide with JPEG's own 8 x 8 blocks, so colours do not bleed into
            // each other.
            Color32 colour = kBlockColours.at(rows[y / 8][x / 8]);
            recipe.samples.insert(recipe.samples.end(), {colour.r, colour.g, colour.b});
        }
    }
    return EncodeJpeg(recipe);
}

// The JPEG with an EXIF block right after its start marker, holding one orientation tag, written
// in either byte order as cameras do.
Bytes WithOrientation(const Bytes& jpeg, std::uint16_t orientation, bool bigEndian) {
    auto u16 = [&](Bytes& out, std::uint16_t v) {
        if (bigEndian) {
            out.insert(out.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
        } else {
            out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
        }
    };
    auto u32 = [&](Bytes& out, std::uint32_t v) {
        // Both the two halves and the bytes inside them change order: 8 is written 00 00 00 08 in
        // big-endian and 08 00 00 00 in little-endian.
        bigEndian ? (u16(out, std::uint16_t(v >> 16)), u16(out, std::uint16_t(v)))
                  : (u16(out, std::uint16_t(v)), u16(out, std::uint16_t(v >> 16)));
    };
    // The two letters tell the reader which byte order all later numbers use. The 42 that follows
    // is TIFF's fixed marker.
    Bytes tiff = bigEndian ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
    u16(tiff, 42);
    u32(tiff, 8);      // the first directory follows the header
    u16(tiff, 1);      // one entry
    u16(tiff, 0x0112); // orientation
    u16(tiff, 3);      // SHORT
    u32(tiff, 1);      // one value
    // A SHORT fills the first two bytes of the four-byte value field in either byte order, so the
    // padding comes after it.
    u16(tiff, orientation);
    u16(tiff, 0); // padding of the value field
    u32(tiff, 0); // no next directory
    Bytes segment = {0xFF, 0xE1};
    // Counts its own two bytes, the six of the Exif label and the 26 of the TIFF data, 34 in all,
    // but not the FF E1 marker. JPEG stores it high byte first whatever order the TIFF part uses.
    const std::size_t length = 2 + 6 + tiff.size();
    segment.insert(segment.end(),
                   {std::uint8_t(length >> 8), std::uint8_t(length), 'E', 'x', 'i', 'f', 0, 0});
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // The start marker, the segment, then the rest of the file.
    Bytes out = segment;
    // The first two bytes are the start marker, which must stay in front; the other segments
    // follow the new one unchanged.
    out.insert(out.begin(), jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// The block letters of a decoded picture, top row first, read at each block's centre.
std::vector<std::string> BlockLetters(const Texture& texture) {
    std::vector<std::string> rows;
    for (int top = 0; top + 8 <= texture.Height(); top += 8) {
        std::string row;
        for (int left = 0; left + 8 <= texture.Width(); left += 8) {
            // Texture rows count from the bottom, so the centre is flipped: in a picture 24 high,
            // the top block is read at row 24 - 1 - 4 = 19.
            Color32 got = texture.GetPixel32(left + 4, texture.Height() - 1 - (top + 4));
            // Stays in place when no colour fits, so a damaged block appears as a question mark in
            // the failure text.
            char letter = '?';
            for (const auto& [name, colour] : kBlockColours) {
                // Leaves room for JPEG loss. The six colours differ from each other by 255 in at
                // least one channel, so at most one can match.
                if (std::abs(got.r - colour.r) < 24 && std::abs(got.g - colour.g) < 24 &&
                    std::abs(got.b - colour.b) < 24) {
                    letter = name;
                }
            }
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(ImageCodec, PhotosStandUprightByTheirExifOrientation) {
    struct Case {
        std::uint16_t orientation;
        std::vector<std::string> upright;
    };
    // Values 5 to 8 swap the sides, so two columns of three become two rows of three. For 6 the
    // stored picture is turned a quarter clockwise: its left column read upwards, E C A, becomes
    // the top row.
    const Case cases[] = {
        {1, {"AB", "CD", "EF"}},
        {2, {"BA", "DC", "FE"}},
        {3, {"FE", "DC", "BA"}},
        {4, {"EF", "CD", "AB"}},
        {5, {"ACE", "BDF"}},
        {6, {"ECA", "FDB"}},
        {7, {"FDB", "ECA"}},
        {8, {"BDF", "ACE"}},
        // Values outside the eight leave the photo as stored.
        {0, {"AB", "CD", "EF"}},
        {9, {"AB", "CD", "EF"}},
    };
    const Bytes plain = BlockJpeg();
    for (const Case& c : cases) {
        for (bool bigEndian : {false, true}) {
            const Bytes photo = WithOrientation(plain, c.orientation, bigEndian);
            DecodeResult upright = ImageCodec::DecodeUpright(photo);
            ASSERT_TRUE(upright) << upright.error;
            EXPECT_EQ(BlockLetters(*upright.texture), c.upright)
                << "orientation " << c.orientation << (bigEndian ? " big-endian" : " little-endian");
            // Decoding the same bytes without the upright step must give the stored order, which
            // shows that the turn comes from the tag and not from the test data.
            DecodeResult stored = ImageCodec::Decode(photo);
            ASSERT_TRUE(stored) << stored.error;
            EXPECT_EQ(BlockLetters(*stored.texture), (std::vector<std::string>{"AB", "CD", "EF"}))
                << "plain decoding ignores the tag";
        }
    }
}

TEST(ImageCodec, UprightDecodingLeavesUntaggedImagesAndFilesAsTheyAre) {
    DecodeResult untagged = ImageCodec::DecodeUpright(BlockJpeg());
    ASSERT_TRUE(untagged) << untagged.error;
    EXPECT_EQ(BlockLetters(*untagged.texture), (std::vector<std::string>{"AB", "CD", "EF"}));

    std::string pattern = (std::filesystem::temp_directory_path() / "hueset-upright-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's writable buffer, and
    // the path may only be taken from it afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    Texture png(3, 2);
    png.SetPixel32(2, 1, {9, 8, 7, 255});
    ASSERT_TRUE(ImageCodec::WritePng(png, folder / "flat.png"));
    const Bytes photo = WithOrientation(BlockJpeg(), 6, false);
    FileSystem::WriteBytes(folder / "photo.jpg", photo);

    DecodeResult flat = ImageCodec::DecodeFileUpright(folder / "flat.png");
    ASSERT_TRUE(flat) << flat.error;
    EXPECT_EQ(flat.texture->GetPixel32(2, 1), (Color32{9, 8, 7, 255}));
    DecodeResult turned = ImageCodec::DecodeFileUpright(folder / "photo.jpg");
    ASSERT_TRUE(turned) << turned.error;
    // Stored as 16 x 24, the photo has its sides swapped by orientation 6.
    EXPECT_EQ(turned.texture->Width(), 24);
    EXPECT_EQ(turned.texture->Height(), 16);
    EXPECT_EQ(turned.texture->Name(), "photo.jpg");
    // The size limits are the stored picture's, which turning does not change.
    EXPECT_FALSE(ImageCodec::DecodeFileUpright(folder / "photo.jpg", {.maxWidth = 16, .maxHeight = 16}));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Tovan
