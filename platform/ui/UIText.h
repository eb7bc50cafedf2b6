// A text element: lays its string out with the scene's font library into glyph quads, rasterised
// for the screen scale of its canvas. Subclasses may read the laid-out glyphs back and replace the
// mesh (the cell numbers stamp digit glyphs this way).
#pragma once

#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace Tovan {

class UIText : public Cloneable<UIText, Graphic> {
public:
    UIText() { raycastTarget = false; }

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    // Font name as the font library resolves it ("DejaVu Sans:bold"); empty is the default font.
    const std::string& Font() const { return settings.font; }
    void SetFont(std::string value);
    float FontSize() const { return settings.fontSize; }
    void SetFontSize(float value);
    void SetAlignment(TextAnchor value);
    TextAnchor Alignment() const { return settings.alignment; }
    void SetOverflow(HorizontalOverflow horizontal, VerticalOverflow vertical);
    void SetLineSpacing(float value);
    void SetLetterSpacing(float value);
    float LetterSpacing() const { return settings.letterSpacing; }
    void SetRichText(bool value);

    // The size the text would like (widest line, all lines at the current width), for layouts.
    Vector2 PreferredSize();
    // The glyphs of the last layout (six vertices per character with ink), in local space.
    const TextMesh& LaidOutText();

protected:
    void PopulateMesh(std::vector<MeshPart>& parts) override;
    // Lays the text out again for the current rectangle and screen scale.
    const TextMesh& LayoutText();
    // Appends the text's own glyph quads (one part per atlas page).
    void AppendTextMesh(std::vector<MeshPart>& parts) const;

private:
    float ScreenScale() const;

    std::string text;
    TextSettings settings;
    TextMesh mesh;
};

} // namespace Tovan
