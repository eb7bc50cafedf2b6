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
    // In floats: a range far beyond the grid (the clamp in PopulateMesh keeps only its cells) would
    // overflow the integer difference.
    float centreX = CellSize * (static_cast<float>(x) - static_cast<float>(StartX));
    float centreY = CellSize * (static_cast<float>(y) - static_cast<float>(EndY));
    auto stampOf = [&](int digit) { return characterStream.data() + 6 * digit; };
    auto widthOf = [&](int digit) { return std::fabs(stampOf(digit)[0].x - stampOf(digit)[1].x); };
    float total = static_cast<float>(digits.size() - 1) * LetterSpacing;
    for (int digit : digits) {
        total += widthOf(digit);
    }
    float left = centreX - total * 0.5f;
    // Most significant digit first, left to right.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const Vertex* stamp = stampOf(*it);
        float width = widthOf(*it);
        float height = std::fabs(stamp[0].y - stamp[2].y);
        float right = left + width;
        float top = centreY + height * 0.5f;
        float bottom = centreY - height * 0.5f;
        const float xs[6] = {left, right, right, right, left, left};
        const float ys[6] = {top, top, bottom, bottom, bottom, top};
        for (int i = 0; i < 6; ++i) {
            Vertex vertex = stamp[i];
            vertex.x = xs[i];
            vertex.y = ys[i];
            stream.push_back(vertex);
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
    if (glyphs.QuadCount() < 10 || PictureInfo == nullptr || glyphs.runs.empty()) {
        AppendTextMesh(parts);
        return;
    }
    // Each digit's stamp belongs to the atlas page of its run; numbers go into one part per page.
    Texture* pageOfDigit[10] = {};
    for (const TextRun& run : glyphs.runs) {
        for (int digit = 0; digit < 10; ++digit) {
            uint32_t first = static_cast<uint32_t>(6 * digit);
            if (first >= run.firstVertex && first < run.firstVertex + run.vertexCount) {
                pageOfDigit[digit] = run.texture.get();
            }
        }
    }
    // The range is clamped to the grid, so a stale range never reads outside the picture.
    int lastX = std::min(EndX, PictureInfo->XCells() - 1);
    int lastY = std::min(EndY, PictureInfo->YCells() - 1);
    std::vector<Vertex> stream;
    for (int row = std::max(StartY, 0); row <= lastY; ++row) {
        for (int column = std::max(StartX, 0); column <= lastX; ++column) {
            int number = GetNumber(column, row);
            if (number == 0) {
                continue;
            }
            stream.clear();
            std::vector<int> digits = GetDigits(number);
            AddVerticies(column, row, digits, glyphs.vertices, stream);
            // AddVerticies writes the most significant digit first.
            for (size_t k = 0; k < digits.size(); ++k) {
                Texture* page = pageOfDigit[digits[digits.size() - 1 - k]];
                MeshPart* target = nullptr;
                for (MeshPart& part : parts) {
                    if (part.texture == page) {
                        target = &part;
                    }
                }
                if (target == nullptr) {
                    parts.push_back({page, {}});
                    target = &parts.back();
                }
                target->vertices.insert(target->vertices.end(),
                                        stream.begin() + static_cast<std::ptrdiff_t>(6 * k),
                                        stream.begin() + static_cast<std::ptrdiff_t>(6 * k + 6));
            }
        }
    }
}

} // namespace Tovan::Hueset
