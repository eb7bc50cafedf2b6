// The number overlay: stamping digit glyph quads over the visible, still-numbered cells.
#include "render/ColorNumbersText.h"

#include "picture/PictureInformation.h"

#include <algorithm>
#include <cmath>

namespace Tovan::Hueset {

ColorNumbersText::ColorNumbersText() {
    SetText("0123456789");
    SetOverflow(HorizontalOverflow::Overflow, VerticalOverflow::Overflow);
}

int ColorNumbersText::GetNumber(int x, int y) const {
    if (PictureInfo == nullptr) {
        return 0;
    }
    int number = PictureInfo->ColorNumbers()[static_cast<size_t>(y)][static_cast<size_t>(x)];
    if (number == -1) {
        return 0;
    }
    if (PictureInfo->HasProgress() &&
        PictureInfo->Progress()[static_cast<size_t>(y)][static_cast<size_t>(x)] == -1) {
        return 0;
    }
    return number + 1;
}

std::vector<int> ColorNumbersText::GetDigits(int number) {
    std::vector<int> digits;
    if (number < 0) {
        return digits;
    }
    do {
        digits.push_back(number % 10);
        number /= 10;
    } while (number > 0);
    return digits;
}

void ColorNumbersText::AddVerticies(int x, int y, const std::vector<int>& digits,
                                    const std::vector<Vertex>& characterStream,
                                    std::vector<Vertex>& stream) const {
    if (digits.empty()) {
        return;
    }
    std::vector<int> mostFirst(digits.rbegin(), digits.rend());
    StampDigits(x, y, mostFirst.data(), static_cast<int>(mostFirst.size()), characterStream,
                [&](int) -> std::vector<Vertex>& { return stream; });
}

template <typename ListOfDigit>
void ColorNumbersText::StampDigits(int x, int y, const int* digits, int count,
                                   const std::vector<Vertex>& characterStream, ListOfDigit listOf) const {
    // In floats: a range far beyond the grid (the clamp in PopulateMesh keeps only its cells) would
    // overflow the integer difference.
    float centreX = CellSize * (static_cast<float>(x) - static_cast<float>(StartX));
    float centreY = CellSize * (static_cast<float>(y) - static_cast<float>(EndY));
    auto stampOf = [&](int digit) { return characterStream.data() + 6 * digit; };
    auto widthOf = [&](int digit) { return std::fabs(stampOf(digit)[0].x - stampOf(digit)[1].x); };
    float total = static_cast<float>(count - 1) * LetterSpacing;
    for (int k = 0; k < count; ++k) {
        total += widthOf(digits[k]);
    }
    float left = centreX - total * 0.5f;
    // Left to right, the most significant digit first.
    for (int k = 0; k < count; ++k) {
        const Vertex* stamp = stampOf(digits[k]);
        float right = left + widthOf(digits[k]);
        float half = std::fabs(stamp[0].y - stamp[2].y) * 0.5f;
        const float xs[6] = {left, right, right, right, left, left};
        const float ys[6] = {centreY + half, centreY + half, centreY - half,
                             centreY - half, centreY - half, centreY + half};
        std::vector<Vertex>& out = listOf(digits[k]);
        for (int i = 0; i < 6; ++i) {
            Vertex vertex = stamp[i];
            vertex.x = xs[i];
            vertex.y = ys[i];
            out.push_back(vertex);
        }
        left = right + LetterSpacing;
    }
}

void ColorNumbersText::AddNumber(int x, int y, int number, const std::vector<Vertex>& characterStream,
                                 std::vector<Vertex>& stream) const {
    AddVerticies(x, y, GetDigits(number), characterStream, stream);
}

void ColorNumbersText::PopulateMesh(std::vector<MeshPart>& parts) {
    const TextMesh& glyphs = LayoutText();
    if (glyphs.QuadCount() < 10 || PictureInfo == nullptr || glyphs.runs.empty() ||
        !PictureInfo->LoadPictureFile()) {
        AppendTextMesh(parts);
        return;
    }
    // Each digit's stamp belongs to the atlas page of its run; numbers go into one part per page,
    // made before the cells are visited so that no cell adds a part or searches for one.
    size_t partOfDigit[10] = {};
    size_t firstPart = parts.size();
    for (int digit = 0; digit < 10; ++digit) {
        uint32_t first = static_cast<uint32_t>(6 * digit);
        Texture* page = nullptr;
        for (const TextRun& run : glyphs.runs) {
            if (first >= run.firstVertex && first < run.firstVertex + run.vertexCount) {
                page = run.texture.get();
            }
        }
        size_t found = parts.size();
        for (size_t i = firstPart; i < parts.size(); ++i) {
            if (parts[i].texture == page) {
                found = i;
            }
        }
        if (found == parts.size()) {
            AddPart(parts, page);
        }
        partOfDigit[digit] = found;
    }
    // The range is clamped to the grid, so a stale range never reads outside the picture.
    const CellGrid& numbers = PictureInfo->ColorNumbers();
    const CellGrid* progress = PictureInfo->HasProgress() ? &PictureInfo->Progress() : nullptr;
    int lastX = std::min(EndX, PictureInfo->XCells() - 1);
    int lastY = std::min(EndY, PictureInfo->YCells() - 1);
    int firstX = std::max(StartX, 0);
    int firstY = std::max(StartY, 0);
    if (lastX >= firstX && lastY >= firstY) {
        // Two digits a cell at most in most pictures; kept from one rebuild to the next.
        size_t cells = static_cast<size_t>(lastX - firstX + 1) * static_cast<size_t>(lastY - firstY + 1);
        parts[partOfDigit[0]].vertices.reserve(cells * 12);
    }
    for (int row = firstY; row <= lastY; ++row) {
        const std::vector<int>& numberRow = numbers[static_cast<size_t>(row)];
        const std::vector<int>* progressRow =
            progress != nullptr ? &(*progress)[static_cast<size_t>(row)] : nullptr;
        for (int column = firstX; column <= lastX; ++column) {
            int number = numberRow[static_cast<size_t>(column)];
            // As GetNumber: nothing on a blank cell or one painted with its own colour.
            if (number == -1 ||
                (progressRow != nullptr && (*progressRow)[static_cast<size_t>(column)] == -1)) {
                continue;
            }
            AppendNumber(column, row, number + 1, glyphs.vertices, partOfDigit, parts);
        }
    }
}

void ColorNumbersText::AppendNumber(int x, int y, int number, const std::vector<Vertex>& characterStream,
                                    const size_t (&partOfDigit)[10], std::vector<MeshPart>& parts) const {
    // Most significant first; an int has at most ten decimal digits.
    int digits[10];
    int count = 0;
    do {
        digits[count++] = number % 10;
        number /= 10;
    } while (number > 0 && count < 10);
    std::reverse(digits, digits + count);
    StampDigits(x, y, digits, count, characterStream,
                [&](int digit) -> std::vector<Vertex>& { return parts[partOfDigit[digit]].vertices; });
}

} // namespace Tovan::Hueset
