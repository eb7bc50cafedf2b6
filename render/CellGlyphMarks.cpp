// Laying glyphs out over single cells, with text elements reused from one list of marks to the next.
#include "render/CellGlyphMarks.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UIText.h"

#include <algorithm>

namespace Tovan::Hueset {

// Shows glyphs through a pool of text elements that grows on demand and does not shrink. SetMarks
// pairs mark i with text i, taking new texts from TextAt, and switches off those left over. A copy
// starts with pointers to the original's texts, so RemapReferences has to run before the copy's
// marks are changed.
CellGlyphMarks::CellGlyphMarks(const CellGlyphMarks& other)
    : Cloneable(other), font(other.font), color(other.color), cellSize(other.cellSize),
      glyphScale(other.glyphScale), placeInCell(other.placeInCell), maxMarks(other.maxMarks),
      marks(other.marks), texts(other.texts) {}

void CellGlyphMarks::SetMarks(std::vector<Mark> newMarks) {
    // A negative maxMarks counts as 0; cast directly to size_t it would become a huge limit.
    if (newMarks.size() > static_cast<size_t>(std::max(maxMarks, 0))) {
        newMarks.resize(static_cast<size_t>(std::max(maxMarks, 0)));
    }
    // Compared after trimming, because the stored list was trimmed too.
    if (newMarks == marks) {
        return;
    }
    marks = std::move(newMarks);
    for (size_t i = 0; i < marks.size(); ++i) {
        const Mark& mark = marks[i];
        UIText& text = TextAt(i);
        text.SetText(mark.glyph);
        text.SetColor(color);
        UIRect& rect = text.Object().Rect();
        // With the default settings, cell (2, 1) puts the glyph's centre at (300, 180).
        rect.SetAnchoredPosition({(static_cast<float>(mark.x) + placeInCell.x) * cellSize,
                                  (static_cast<float>(mark.y) + placeInCell.y) * cellSize});
        // The text may have been switched off by an earlier, shorter list.
        text.Object().SetActive(true);
    }
    for (size_t i = marks.size(); i < texts.size(); ++i) {
        texts[i]->Object().SetActive(false);
    }
}

UIText& CellGlyphMarks::TextAt(size_t index) {
    // Font, size and alignment are set once here; SetMarks sets only glyph, colour and position on
    // reuse.
    while (texts.size() <= index) {
        SceneObject& object = Object().CreateChild("mark");
        UIRect& rect = object.Rect();
        // Placed from the bottom-left corner of the picture, centred on its point in the cell.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({cellSize, cellSize});
        auto* text = object.AddComponent<UIText>();
        text->SetFont(font);
        text->SetFontSize(cellSize * glyphScale);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetOverflow(HorizontalOverflow::Overflow, VerticalOverflow::Overflow);
        texts.push_back(text);
    }
    return *texts[index];
}

void CellGlyphMarks::RemapReferences(const CloneMap& map) {
    for (UIText*& text : texts) {
        text = map.Remap(text);
    }
}

} // namespace Tovan::Hueset
