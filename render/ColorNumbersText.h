// The colour numbers of a picture's visible cells as one mesh. The element's own text is the ten
// digits; their laid-out glyph quads serve as stamps, one copy per digit of every still-numbered
// cell in the visible range, so a picture of any size costs only what is on screen.
#pragma once

#include "platform/ui/UIText.h"

#include <cstddef>
#include <vector>

namespace Tovan::Hueset {

class PictureInformation;

class ColorNumbersText : public Cloneable<ColorNumbersText, UIText> {
public:
    ColorNumbersText();

    // The picture whose numbers are drawn; null draws the digits' own text.
    const PictureInformation* PictureInfo = nullptr;
    // The visible cell range, both ends included; an empty range (end before start) draws nothing.
    int StartX = 0;
    int StartY = 0;
    int EndX = -1;
    int EndY = -1;
    // Side of one cell in the element's local units.
    float CellSize = 120;
    // Gap between neighbouring digits of one number, in local units.
    float LetterSpacing = 0;

    // The number shown in a cell: 0 (nothing) for a blank or correctly painted cell, otherwise the
    // cell's palette index plus one.
    int GetNumber(int x, int y) const;
    // Decimal digits, least significant first; [0] for 0; empty for a negative number.
    static std::vector<int> GetDigits(int number);
    // Appends the quads of one cell's number (digits least significant first) to `stream`,
    // stamping them from `characterStream` (six vertices per digit 0 to 9).
    void AddVerticies(int x, int y, const std::vector<int>& digits,
                      const std::vector<Vertex>& characterStream, std::vector<Vertex>& stream) const;
    void AddNumber(int x, int y, int number, const std::vector<Vertex>& characterStream,
                   std::vector<Vertex>& stream) const;
    // Marks the mesh for rebuilding after the range, the picture or its progress changed.
    void Rebuild() { SetVerticesDirty(); }

protected:
    void PopulateMesh(std::vector<MeshPart>& parts) override;

private:
    // AddNumber's placement, writing each digit's quad straight into the part of its atlas page
    // without any allocation of its own.
    void AppendNumber(int x, int y, int number, const std::vector<Vertex>& characterStream,
                      const size_t (&partOfDigit)[10], std::vector<MeshPart>& parts) const;
    // The placement of one number's digits (most significant first) about the centre of cell
    // (x, y): each digit's six vertices go to the list `listOf(digit)` returns.
    template <typename ListOfDigit>
    void StampDigits(int x, int y, const int* digits, int count, const std::vector<Vertex>& characterStream,
                     ListOfDigit listOf) const;
};

} // namespace Tovan::Hueset
