// Cutting the centred square out of an image and sampling it down to a square grid of cells.
#include "create/TextureUtilities.h"

#include <algorithm>
#include <cmath>

// Halving the surplus rounds down: a 7 x 4 image gives side 4 and column0 1, dropping one column
// on the left and two on the right. The result is side x side colours, row by row, the layout
// SampleSquare expects.
std::vector<Tovan::Color> TextureUtilities::CentredSquare(const Tovan::Texture& image) {
    const int side = std::min(image.Width(), image.Height());
    const int column0 = (image.Width() - side) / 2;
    const int row0 = (image.Height() - side) / 2;
    const std::vector<Tovan::Color32>& texels = image.Pixels32();
    std::vector<Tovan::Color> square;
    square.reserve(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const size_t index = static_cast<size_t>(row0 + row) * static_cast<size_t>(image.Width()) +
                                 static_cast<size_t>(column0 + column);
            square.push_back(Tovan::Color::FromColor32(texels[index]));
        }
    }
    return square;
}

std::vector<Tovan::Color> TextureUtilities::SampleSquare(std::span<const Tovan::Color> square, int side,
                                                         int cells) {
    // Testing side first keeps a negative value from becoming a huge size in the cast.
    if (side < 1 || cells < 1 || square.size() < static_cast<size_t>(side) * static_cast<size_t>(side)) {
        return {};
    }
    const float step = static_cast<float>(side) / static_cast<float>(cells);
    const auto source = [step, side](int cell) {
        // Picks the pixel under the middle of each cell: side 10 and 4 cells give step 2.5 and
        // pixels 1, 3, 6, 8. With more cells than pixels, pixels repeat: side 2 and 4 cells give
        // 0, 0, 1, 1.
        const int index = static_cast<int>(std::floor(step / 2 + step * static_cast<float>(cell)));
        return std::clamp(index, 0, side - 1);
    };
    std::vector<Tovan::Color> sampled;
    sampled.reserve(static_cast<size_t>(cells) * static_cast<size_t>(cells));
    for (int j = 0; j < cells; ++j) {
        const size_t row = static_cast<size_t>(source(j)) * static_cast<size_t>(side);
        for (int i = 0; i < cells; ++i) {
            sampled.push_back(square[row + static_cast<size_t>(source(i))]);
        }
    }
    return sampled;
}
