// Glyphs drawn over single cells of the picture: the cross on a wrongly painted cell, the pattern
// symbol of the selected colour. The component sits on an object that covers the picture content,
// whose units are `cellSize` per cell from its bottom-left corner; it keeps one text element per
// mark shown and reuses them, so a pan that shows the same marks again builds nothing new.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace Tovan {
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class CellGlyphMarks : public Cloneable<CellGlyphMarks> {
public:
    // One glyph on cell (x, y), cells counted from the bottom-left.
    struct Mark {
        int x = 0;
        int y = 0;
        std::string glyph;
        bool operator==(const Mark&) const = default;
    };

    // Scene settings: the glyphs' font and colour, a cell's size in the object's units, the glyph
    // size as a fraction of a cell, and where in the cell the glyph's centre lies (0 to 1 across
    // and up; the middle by default).
    std::string font;
    Color color = Color::Black();
    float cellSize = 120;
    float glyphScale = 0.5f;
    Vector2 placeInCell{0.5f, 0.5f};
    // At most this many marks are shown; the rest of a longer list is dropped, first come first.
    int maxMarks = 600;

    CellGlyphMarks() = default;
    // A copy keeps the settings and shows the same marks on its own copies of the texts.
    CellGlyphMarks(const CellGlyphMarks& other);

    // Shows exactly these marks. The same list as the last one changes nothing.
    void SetMarks(std::vector<Mark> newMarks);
    // Shows no marks.
    void ClearMarks() { SetMarks({}); }
    const std::vector<Mark>& Marks() const { return marks; }

    void RemapReferences(const CloneMap& map) override;

private:
    UIText& TextAt(size_t index);

    std::vector<Mark> marks;
    // The text elements made so far; those past the marks shown are switched off.
    std::vector<UIText*> texts;
};

} // namespace Tovan::Hueset
