// The centred square of an image and its sampling down to a square grid at the cells' centres.
#include "create/TextureUtilities.h"

#include <gtest/gtest.h>

using Tovan::Color;

namespace {

// A pixel that names its own column and row.
Color At(int column, int row) {
    // The channels go far beyond 1, up to 479 in the largest case. That works because the sampled
    // colours are compared as floats and are not turned into bytes.
    return {static_cast<float>(column), static_cast<float>(row), 0, 1};
}

TEST(TextureUtilitiesSquare, SamplesThePixelUnderEachCellsCentre) {
    struct Case {
        int side;
        int cells;
        std::vector<std::pair<int, int>> cellToPixel;
    };
    // The sampled pixel is (cell + 0.5) * side / cells, rounded down. For 480 pixels and 75 cells
    // a cell is 6.4 pixels wide, so cell 0 reads 3.2 as 3, cell 1 reads 9.6 as 9, and cell 74
    // reads 476.8 as 476. With more cells than pixels, neighbouring cells repeat a pixel.
    const Case cases[] = {
        {480, 75, {{0, 3}, {1, 9}, {74, 476}}},
        {4, 2, {{0, 1}, {1, 3}}},
        {2, 4, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {5, 5, {{0, 0}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        std::vector<Color> square;
        for (int row = 0; row < c.side; ++row) {
            for (int column = 0; column < c.side; ++column) {
                // Pixels are added row by row, so pixel (column, row) lies at column + row * side.
                square.push_back(At(column, row));
            }
        }
        const std::vector<Color> sampled = TextureUtilities::SampleSquare(square, c.side, c.cells);
        ASSERT_EQ(sampled.size(), static_cast<size_t>(c.cells * c.cells));
        // The first pair is cell 0, so the pixel that row and column 0 of the cells sample.
        const int first = c.cellToPixel.front().second;
        for (const auto& [cell, pixel] : c.cellToPixel) {
            // Cell (cell, 0) and cell (0, cell), at i + j * cells.
            EXPECT_EQ(sampled[static_cast<size_t>(cell)], At(pixel, first));
            EXPECT_EQ(sampled[static_cast<size_t>(cell * c.cells)], At(first, pixel));
        }
    }
    // Three colours cannot fill a 2 x 2 square, and zero cells leave nothing to sample. Both give
    // an empty result.
    EXPECT_TRUE(TextureUtilities::SampleSquare(std::vector<Color>(3), 2, 2).empty());
    EXPECT_TRUE(TextureUtilities::SampleSquare(std::vector<Color>(4), 2, 0).empty());
}

TEST(TextureUtilitiesSquare, TheCentredSquareOfAWideAndATallImage) {
    struct Case {
        int width;
        int height;
        int firstColumn;
        int firstRow;
    };
    // Half of the spare length is skipped, rounded down. The 640 x 480 image has 160 spare columns
    // and starts at column 80; the 3 x 6 image has 3 spare rows and starts at row 1.
    for (const Case& c : {Case{640, 480, 80, 0}, Case{3, 6, 0, 1}, Case{4, 4, 0, 0}}) {
        SCOPED_TRACE(c.width);
        Tovan::Texture image(c.width, c.height);
        std::vector<Tovan::Color32> texels;
        for (int row = 0; row < c.height; ++row) {
            for (int column = 0; column < c.width; ++column) {
                // A channel is one byte, so coordinates wrap at 256 and the expected values below
                // wrap the same way. The last column of the wide image's square is 559, which is
                // stored as 47.
                texels.push_back(
                    {static_cast<uint8_t>(column % 256), static_cast<uint8_t>(row % 256), 0, 255});
            }
        }
        image.SetPixels32(texels);
        const int side = std::min(c.width, c.height);
        const std::vector<Color> square = TextureUtilities::CentredSquare(image);
        ASSERT_EQ(square.size(), static_cast<size_t>(side * side));
        const Tovan::Color32 first = square.front().ToColor32();
        const Tovan::Color32 last = square.back().ToColor32();
        EXPECT_EQ(first.r, c.firstColumn % 256);
        EXPECT_EQ(first.g, c.firstRow % 256);
        EXPECT_EQ(last.r, (c.firstColumn + side - 1) % 256);
        EXPECT_EQ(last.g, (c.firstRow + side - 1) % 256);
    }
}

} // namespace
