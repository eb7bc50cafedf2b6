// Sampling images down to palette grids, and the small texture tools.
#include "create/TextureUtilities.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"
#include "platform/scene/Scene.h"

#include <array>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <vector>

using Tovan::Color;

namespace {

// A source image whose pixel (x, y) has red x / 10 and green y / 10, so a sampled colour names its pixel.
std::vector<Color> CoordinateImage(int width, int height) {
    // Pixels are stored row by row, so (x, y) lies at y * width + x. Alpha is 1 throughout, and
    // tests that need transparent pixels overwrite some afterwards.
    std::vector<Color> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.emplace_back(static_cast<float>(x) / 10, static_cast<float>(y) / 10, 0.5f, 1);
        }
    }
    return pixels;
}

// One grid cell with its colour, so that a test can look up a position without knowing which
// palette item holds it.
struct Cell {
    int x;
    int y;
    Color color;
};

// The cells of a palette in list order, each with its item's colour.
std::vector<Cell> CellsOf(const std::vector<PaletteItem>& palette) {
    std::vector<Cell> cells;
    for (const PaletteItem& item : palette) {
        for (int k = 0; k < item.CellCount(); ++k) {
            // The two coordinate lists of an item run in parallel: the k-th entries of both
            // together name one cell.
            cells.push_back(
                {item.xCoords[static_cast<size_t>(k)], item.yCoords[static_cast<size_t>(k)], item.color});
        }
    }
    return cells;
}

// One sampling case: a width x height image is reduced, or enlarged, to a grid of toWidth x
// toHeight cells.
struct CenterCase {
    const char* name;
    int width, height, toWidth, toHeight;
    // Source pixel of each grid cell, in scan order (columns outer, rows inner).
    std::vector<std::pair<int, int>> sources;
};

TEST(TextureUtilities, PixelizeCenterPixelSamplesTheCellCentre) {
    // On each axis the source index is (cell + 0.5) * size / cells, rounded down. Five columns
    // into two give 1.25 and 3.75, so columns 1 and 3; three rows into two give 0.75 and 2.25, so
    // rows 0 and 2. Two columns into four read 0, 0, 1, 1.
    const CenterCase cases[] = {
        {"FourToTwo", 4, 4, 2, 2, {{1, 1}, {1, 3}, {3, 1}, {3, 3}}},
        {"UnevenRatio", 5, 3, 2, 2, {{1, 0}, {1, 2}, {3, 0}, {3, 2}}},
        {"SameSize", 2, 1, 2, 1, {{0, 0}, {1, 0}}},
        {"Upscaled", 2, 1, 4, 1, {{0, 0}, {0, 0}, {1, 0}, {1, 0}}},
    };
    for (const CenterCase& c : cases) {
        const std::vector<Color> source = CoordinateImage(c.width, c.height);
        Tovan::Texture out(c.toWidth, c.toHeight, Tovan::FilterMode::Point);
        // Starts as true so that the check for false proves that the call sets it.
        bool firstItemIsBlank = true;
        // A threshold below 0 keeps every distinct colour apart.
        const std::vector<PaletteItem> palette =
            TextureUtilities::Pixelize(source, c.width, c.height, out, c.toWidth, c.toHeight,
                                       TextureUtilities::ScaleType::CenterPixel, -1, firstItemIsBlank);
        EXPECT_FALSE(firstItemIsBlank) << c.name;
        // Cells that sample the same pixel share an item, so compare by cell.
        size_t scan = 0;
        // The columns have to be the outer loop, as scan walks through the sources in that order.
        for (int x = 0; x < c.toWidth; ++x) {
            for (int y = 0; y < c.toHeight; ++y, ++scan) {
                const auto [sx, sy] = c.sources[scan];
                const Color expected = source[static_cast<size_t>(sy * c.width + sx)];
                bool found = false;
                for (const Cell& cell : CellsOf(palette)) {
                    if (cell.x == x && cell.y == y) {
                        EXPECT_EQ(cell.color, expected) << c.name << " cell " << x << "," << y;
                        found = true;
                    }
                }
                // Without this check a cell missing from the palette would go unnoticed, because
                // the comparison inside the loop would never run.
                EXPECT_TRUE(found) << c.name << " cell " << x << "," << y;
                // The output texture is painted along with building the palette, and must show the
                // same colour at the same cell.
                EXPECT_EQ(out.GetPixel32(x, y), expected.ToColor32()) << c.name;
            }
        }
    }
}

// Items appear in the order their colours are first met, going down each column before moving to
// the next. The negative threshold keeps the four colours apart, so each cell gets its own item.
TEST(TextureUtilities, PixelizeBuildsItemsInScanOrder) {
    const std::vector<Color> source = CoordinateImage(4, 4);
    Tovan::Texture out(2, 2, Tovan::FilterMode::Point);
    bool firstItemIsBlank = true;
    const std::vector<PaletteItem> palette = TextureUtilities::Pixelize(
        source, 4, 4, out, 2, 2, TextureUtilities::ScaleType::CenterPixel, -1, firstItemIsBlank);
    ASSERT_EQ(palette.size(), 4u);
    const std::pair<int, int> order[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(palette[i].xCoords, (std::vector<int>{order[i].first}));
        EXPECT_EQ(palette[i].yCoords, (std::vector<int>{order[i].second}));
        EXPECT_EQ(palette[i].color.a, 1.0f);
    }
}

TEST(TextureUtilities, PixelizeBoxSamplingAveragesOpaquePixels) {
    // 4 x 4: the bottom-left block has one half-transparent pixel, the top-right block is transparent.
    std::vector<Color> source = CoordinateImage(4, 4);
    // Index 1 is pixel (1, 0). Its alpha of 0.5 keeps it out of the average; counted in, its white
    // would lift the red of cell (0, 0) from 0.1 / 3 to 1.1 / 4.
    source[1] = Color(1, 1, 1, 0.5f);
    // These are the pixels (2, 2), (3, 2), (2, 3) and (3, 3), the whole block of cell (1, 1),
    // which leaves that cell without an opaque pixel.
    for (int index : {2 * 4 + 2, 2 * 4 + 3, 3 * 4 + 2, 3 * 4 + 3}) {
        source[static_cast<size_t>(index)] = Color(0.9f, 0.9f, 0.9f, 0);
    }
    Tovan::Texture out(2, 2, Tovan::FilterMode::Point);
    // Starts as false, the opposite of the expected result, so the call itself must set it.
    bool firstItemIsBlank = false;
    const std::vector<PaletteItem> palette = TextureUtilities::Pixelize(
        source, 4, 4, out, 2, 2, TextureUtilities::ScaleType::BoxSampling, -1, firstItemIsBlank);
    ASSERT_TRUE(firstItemIsBlank);
    ASSERT_EQ(palette.size(), 4u);
    // The blank item is white and stands first, although its cell (1, 1) is the last one scanned.
    // The other items follow in scan order from index 1.
    EXPECT_EQ(palette[0].color, Color::White());
    EXPECT_EQ(palette[0].xCoords, (std::vector<int>{1}));
    EXPECT_EQ(palette[0].yCoords, (std::vector<int>{1}));
    // Cell (0, 0): pixels (0,0), (0,1), (1,1); (1,0) is not fully opaque.
    EXPECT_NEAR(palette[1].color.r, 0.1f / 3, 1e-6f);
    // The greens of the three opaque pixels are 0, 0.1 and 0.1, and the sum is divided by 3, the
    // number of pixels used, not by the block's 4.
    EXPECT_NEAR(palette[1].color.g, 0.2f / 3, 1e-6f);
    // Cell (0, 1): pixels (0..1, 2..3).
    EXPECT_NEAR(palette[2].color.r, 0.05f, 1e-6f);
    EXPECT_NEAR(palette[2].color.g, 0.25f, 1e-6f);
    EXPECT_EQ(palette[2].xCoords, (std::vector<int>{0}));
    EXPECT_EQ(palette[2].yCoords, (std::vector<int>{1}));
    // Cell (1, 0): pixels (2..3, 0..1).
    EXPECT_NEAR(palette[3].color.r, 0.25f, 1e-6f);
    EXPECT_NEAR(palette[3].color.g, 0.05f, 1e-6f);
    // The blank cell is painted opaque white in the texture, not transparent.
    EXPECT_EQ(out.GetPixel32(1, 1), (Tovan::Color32{255, 255, 255, 255}));
}

TEST(TextureUtilities, PixelizeBoxEdgesRoundHalvesToEven) {
    // Six columns into four: edges at 0, 1.5, 3, 4.5, 6 round to 0, 2, 3, 4, 6.
    std::vector<Color> source;
    // The rounded edges give blocks of 2, 1, 1 and 2 columns, with means 0.1, 0.4, 0.6 and 0.9. If
    // 4.5 were rounded up to 5, the third block would hold 0.6 and 0.8 and average 0.7.
    for (float v : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
        source.emplace_back(v, 0, 0, 1);
    }
    Tovan::Texture out(4, 1, Tovan::FilterMode::Point);
    bool firstItemIsBlank = true;
    const std::vector<PaletteItem> palette = TextureUtilities::Pixelize(
        source, 6, 1, out, 4, 1, TextureUtilities::ScaleType::BoxSampling, -1, firstItemIsBlank);
    ASSERT_EQ(palette.size(), 4u);
    const float expected[] = {0.1f, 0.4f, 0.6f, 0.9f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(palette[i].color.r, expected[i], 1e-6f) << i;
    }
}

// Two columns into four put the edges at 0, 0.5, 1, 1.5 and 2, which round to 0, 0, 1, 2 and 2.
// The first and last cells would then span no column at all, yet they must take a colour instead
// of becoming blank.
TEST(TextureUtilities, PixelizeBoxSamplingOfAFinerGridLeavesNoBlankCells) {
    const std::vector<Color> source{Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    Tovan::Texture out(4, 1, Tovan::FilterMode::Point);
    bool firstItemIsBlank = true;
    const std::vector<PaletteItem> palette = TextureUtilities::Pixelize(
        source, 2, 1, out, 4, 1, TextureUtilities::ScaleType::BoxSampling, 0, firstItemIsBlank);
    EXPECT_FALSE(firstItemIsBlank);
    // With threshold 0 equal colours still share an item, so four cells make two items of two
    // cells each.
    ASSERT_EQ(palette.size(), 2u);
    EXPECT_EQ(palette[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(palette[0].xCoords, (std::vector<int>{0, 1}));
    EXPECT_EQ(palette[1].xCoords, (std::vector<int>{2, 3}));
}

// The reds 0.10 and 0.11 lie within the threshold and share an item, while 0.9 stays apart. In
// scan order the 0.9 pixel comes second, so later cells must be matched against earlier items and
// not just the latest one.
TEST(TextureUtilities, PixelizeMergesColoursWithinTheThreshold) {
    const std::vector<Color> source{Color(0.10f, 0.1f, 0.1f, 1), Color(0.11f, 0.1f, 0.1f, 1),
                                    Color(0.9f, 0.2f, 0.1f, 1), Color(0.10f, 0.1f, 0.1f, 0.3f)};
    Tovan::Texture out(2, 2, Tovan::FilterMode::Point);
    bool firstItemIsBlank = true;
    const std::vector<PaletteItem> palette = TextureUtilities::Pixelize(
        source, 2, 2, out, 2, 2, TextureUtilities::ScaleType::CenterPixel, 1.0f, firstItemIsBlank);
    // The half-transparent pixel is not blank: only alpha 0 is. It counts as opaque.
    EXPECT_FALSE(firstItemIsBlank);
    // The first item holds the cells (0, 0), (1, 0) and (1, 1). Its alpha is 1 although one of the
    // merged pixels had 0.3.
    ASSERT_EQ(palette.size(), 2u);
    EXPECT_EQ(palette[0].CellCount(), 3);
    EXPECT_EQ(palette[0].color.a, 1.0f);
    EXPECT_EQ(palette[1].color, Color(0.9f, 0.2f, 0.1f, 1));
}

// A mode outside the known ones does not fail: each cell gets white, and the equal colours merge
// into one item of four cells.
TEST(TextureUtilities, PixelizeOfAnUnknownModePaintsWhite) {
    const std::vector<Color> source = CoordinateImage(2, 2);
    Tovan::Texture out(2, 2, Tovan::FilterMode::Point);
    bool firstItemIsBlank = true;
    const std::vector<PaletteItem> palette = TextureUtilities::Pixelize(
        source, 2, 2, out, 2, 2, static_cast<TextureUtilities::ScaleType>(7), 0, firstItemIsBlank);
    ASSERT_EQ(palette.size(), 1u);
    EXPECT_EQ(palette[0].color, Color::White());
    EXPECT_EQ(palette[0].CellCount(), 4);
}

TEST(TextureUtilities, PixelizeWithoutCellsOrWithAShortArrayGivesNothing) {
    const std::vector<Color> source = CoordinateImage(2, 2);
    struct Case {
        const char* name;
        int width, height, toWidth, toHeight;
        // Asking for a grid without cells is answered quietly, but a source that does not fit its
        // stated size is logged as an error.
        bool logged;
    };
    // The source holds 4 colours. A 3 x 2 image needs 6, so that case is too short, and a width of
    // 0 leaves no pixel to sample.
    const Case cases[] = {{"NoColumns", 2, 2, 0, 2, false},
                          {"NoRows", 2, 2, 2, -1, false},
                          {"ArrayTooShort", 3, 2, 2, 2, true},
                          {"NoSource", 0, 2, 2, 2, true}};
    for (const Case& c : cases) {
        Tovan::LogCapture capture;
        Tovan::Texture out(2, 2, Tovan::FilterMode::Point);
        // The fill gives the texture a recognisable colour, and clearing the pending upload means
        // that one seen later was caused by the Pixelize call.
        out.Fill({1, 2, 3, 4});
        out.ClearPendingUpload();
        bool firstItemIsBlank = true;
        const std::vector<PaletteItem> palette =
            TextureUtilities::Pixelize(source, c.width, c.height, out, c.toWidth, c.toHeight,
                                       TextureUtilities::ScaleType::CenterPixel, 0, firstItemIsBlank);
        EXPECT_TRUE(palette.empty()) << c.name;
        EXPECT_FALSE(firstItemIsBlank) << c.name;
        // The texture's pixels stay as they were, but it is still marked for upload even when no
        // palette is produced.
        EXPECT_EQ(out.GetPixel32(0, 0), (Tovan::Color32{1, 2, 3, 4})) << c.name;
        EXPECT_FALSE(out.PendingUpload().IsEmpty()) << c.name;
        // Comparing with the flag checks both directions, so a needless error for an empty grid
        // fails too.
        EXPECT_EQ(capture.Contains(Tovan::LogLevel::Error, "[TextureUtilities] Pixelize"), c.logged)
            << c.name;
    }
}

// The longer side is scaled to 1 and the other by the ratio: 100 x 50 gives 1 and 0.5, while 50 x
// 100 gives 0.5 and 1. The depth scale is set to 1.
TEST(TextureUtilities, ScaleForTextureKeepsTheAspectRatio) {
    struct Case {
        int width, height;
        Tovan::Vector3 expected;
    };
    const Case cases[] = {
        {100, 50, {1, 0.5f, 1}}, {50, 100, {0.5f, 1, 1}}, {64, 64, {1, 1, 1}}, {3, 1, {1, 1 / 3.0f, 1}}};
    Tovan::Scene scene;
    Tovan::UIRect& image = scene.CreateObject("image").Rect();
    for (const Case& c : cases) {
        // Reset before each case, so an axis that the call leaves alone shows up as 7 instead of
        // keeping a fitting value from the case before.
        image.SetLocalScale({7, 7, 7});
        TextureUtilities::ScaleForTexture(Tovan::Texture(c.width, c.height), image);
        const Tovan::Vector3 scale = image.LocalScale();
        EXPECT_FLOAT_EQ(scale.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(scale.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(scale.z, c.expected.z) << c.width << "x" << c.height;
    }
}

// The rectangle spans the pixels whose alpha is above 0. Here they are (1, 1) and (3, 2), so
// columns 1 to 3 and rows 1 to 2 remain, a 3 x 2 copy.
TEST(TextureUtilities, TrimAlphaCopiesTheOpaqueRectangle) {
    Tovan::Texture texture(5, 4, Tovan::FilterMode::Bilinear);
    texture.SetPixel32(1, 1, {10, 20, 30, 255});
    // An alpha of 1 out of 255 is enough to count; if this pixel were ignored, the result would
    // shrink to a single pixel.
    texture.SetPixel32(3, 2, {40, 50, 60, 1});
    texture.SetPixel32(2, 1, {0, 0, 0, 0});
    const Tovan::TexturePtr trimmed = TextureUtilities::TrimAlpha(texture);
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->Width(), 3);
    EXPECT_EQ(trimmed->Height(), 2);
    // The copy is point filtered even though its source is bilinear.
    EXPECT_EQ(trimmed->Filter(), Tovan::FilterMode::Point);
    EXPECT_EQ(trimmed->GetPixel32(0, 0), (Tovan::Color32{10, 20, 30, 255}));
    // Positions shift by the rectangle's corner (1, 1), so source pixel (3, 2) becomes (2, 1).
    EXPECT_EQ(trimmed->GetPixel32(2, 1), (Tovan::Color32{40, 50, 60, 1}));
    EXPECT_EQ(trimmed->GetPixel32(1, 1), (Tovan::Color32{0, 0, 0, 0}));
    EXPECT_FALSE(trimmed->PendingUpload().IsEmpty());
    // The source texture must keep its size and pixels, as the result is a separate texture.
    EXPECT_EQ(texture.Width(), 5);
    EXPECT_EQ(texture.GetPixel32(1, 1), (Tovan::Color32{10, 20, 30, 255}));
}

// With no visible pixel there is no rectangle to copy, so callers get a null pointer and an error
// is logged.
TEST(TextureUtilities, TrimAlphaOfAFullyTransparentTextureIsNothing) {
    Tovan::LogCapture capture;
    EXPECT_EQ(TextureUtilities::TrimAlpha(Tovan::Texture(3, 3)), nullptr);
    EXPECT_TRUE(capture.Contains(Tovan::LogLevel::Error, "[TextureUtilities] TrimAlpha"));
}

TEST(TextureUtilities, CreateTextureFillsAPointFilteredTexture) {
    const Tovan::TexturePtr texture = TextureUtilities::CreateTexture(3, 2, Color(1, 0, 0, 0.5f));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Filter(), Tovan::FilterMode::Point);
    for (const Tovan::Color32& pixel : texture->Pixels32()) {
        // An alpha of 0.5 is 127.5 in bytes and is rounded up to 128.
        EXPECT_EQ(pixel, (Tovan::Color32{255, 0, 0, 128}));
    }
    EXPECT_FALSE(texture->PendingUpload().IsEmpty());
}

// An empty string passes too, so the length has to be checked separately.
bool IsLowerHex(const std::string& text) {
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(TextureUtilities, TextureHashIsThirtyTwoHexDigitsOfTheContent) {
    const Tovan::TexturePtr first = TextureUtilities::CreateTexture(4, 3, Color(0.2f, 0.4f, 0.6f, 1));
    const Tovan::TexturePtr same = TextureUtilities::CreateTexture(4, 3, Color(0.2f, 0.4f, 0.6f, 1));
    const Tovan::TexturePtr other = TextureUtilities::CreateTexture(4, 3, Color(0.2f, 0.4f, 0.6f, 1));
    // A change to a single corner pixel has to alter the hash, while equal size and content must
    // give an equal hash from two separate textures.
    other->SetPixel32(3, 2, {0, 0, 0, 0});
    const std::optional<std::string> hash = TextureUtilities::TextureHash(*first);
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->size(), 32u);
    EXPECT_TRUE(IsLowerHex(*hash)) << *hash;
    EXPECT_EQ(TextureUtilities::TextureHash(*same), hash);
    const std::optional<std::string> otherHash = TextureUtilities::TextureHash(*other);
    ASSERT_TRUE(otherHash);
    EXPECT_EQ(otherHash->size(), 32u);
    EXPECT_NE(*otherHash, *hash);
    // Stored files are named by this hash: it stays the MD5 digest of the PNG, as OpenSSL gives it.
    const std::optional<std::vector<std::uint8_t>> png = Tovan::ImageCodec::EncodePng(*first);
    ASSERT_TRUE(png);
    // MD5 gives 16 bytes, and two hex digits for each make the 32 characters checked above.
    std::array<unsigned char, 16> digest{};
    unsigned int digestSize = 0;
    ASSERT_EQ(EVP_Digest(png->data(), png->size(), digest.data(), &digestSize, EVP_md5(), nullptr), 1);
    // The format applies to each byte of the joined digest. The leading zero matters: byte 5 must
    // become "05", or the text would come out shorter than 32.
    EXPECT_EQ(*hash, fmt::format("{:02x}", fmt::join(digest, "")));
}

// A released texture gives an empty optional and a logged error, so callers have to check the
// result before using it as a file name.
TEST(TextureUtilities, TextureHashOfAReleasedTextureIsNothing) {
    Tovan::LogCapture capture;
    Tovan::Texture texture(2, 2);
    texture.Release();
    EXPECT_FALSE(TextureUtilities::TextureHash(texture));
    EXPECT_TRUE(capture.Contains(Tovan::LogLevel::Error, "[TextureUtilities] TextureHash"));
}

} // namespace
