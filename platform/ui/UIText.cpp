// Text elements: laying out the string into glyph quads at the canvas's scale.
#include "platform/ui/UIText.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace Tovan {

// Setting the same string again costs no new layout. The other setters mark the vertices dirty
// even when the value is unchanged.
void UIText::SetText(std::string value) {
    if (value != text) {
        text = std::move(value);
        SetVerticesDirty();
    }
}

void UIText::SetFont(std::string value) {
    settings.font = std::move(value);
    SetVerticesDirty();
}

void UIText::SetFontSize(float value) {
    settings.fontSize = value;
    SetVerticesDirty();
}

void UIText::SetAlignment(TextAnchor value) {
    settings.alignment = value;
    SetVerticesDirty();
}

void UIText::SetOverflow(HorizontalOverflow horizontal, VerticalOverflow vertical) {
    settings.horizontalOverflow = horizontal;
    settings.verticalOverflow = vertical;
    SetVerticesDirty();
}

void UIText::SetLineSpacing(float value) {
    settings.lineSpacing = value;
    SetVerticesDirty();
}

void UIText::SetLetterSpacing(float value) {
    settings.letterSpacing = value;
    SetVerticesDirty();
}

void UIText::SetRichText(bool value) {
    settings.richText = value;
    SetVerticesDirty();
}

// Text outside a canvas is laid out at one pixel per unit.
float UIText::ScreenScale() const {
    const Canvas* canvas = Object().GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

Vector2 UIText::PreferredSize() {
    FontLibrary* fonts = GetScene().Service<FontLibrary>();
    if (fonts == nullptr) {
        return {};
    }
    // Measures with a copy, so asking for the size leaves the settings of the last layout
    // untouched. Without a font library the size is zero.
    TextSettings measured = settings;
    measured.size = Rect().Size();
    measured.pixelsPerUnit = ScreenScale();
    return TextLayout(*fonts).Measure(text, measured);
}

const TextMesh& UIText::LayoutText() {
    // Cleared before the font library is looked up, so a missing library leaves an empty mesh and
    // not the glyphs of an earlier layout.
    mesh.Clear();
    FontLibrary* fonts = GetScene().Service<FontLibrary>();
    if (fonts == nullptr) {
        Log::Error("[UIText] No font library in the scene; {} shows no text", Name());
        return mesh;
    }
    // Size, pivot, colour and scale belong to the rectangle, the graphic and the canvas, so they
    // are fetched for each layout and have no setters here.
    settings.size = Rect().Size();
    settings.pivot = Rect().Pivot();
    settings.color = GetColor();
    settings.pixelsPerUnit = ScreenScale();
    TextLayout(*fonts).Layout(text, settings, mesh);
    return mesh;
}

const TextMesh& UIText::LaidOutText() {
    Mesh(); // brings the layout up to date
    return mesh;
}

// Copies each run's slice of the shared vertex list into a part of its own: runs of 12 and 6
// vertices give parts from 0 to 12 and from 12 to 18. The texture is passed as a plain pointer, so
// the part does not own it.
void UIText::AppendTextMesh(std::vector<MeshPart>& parts) const {
    for (const TextRun& run : mesh.runs) {
        MeshPart part;
        part.texture = run.texture.get();
        part.vertices.assign(mesh.vertices.begin() + run.firstVertex,
                             mesh.vertices.begin() + run.firstVertex + run.vertexCount);
        parts.push_back(std::move(part));
    }
}

void UIText::PopulateMesh(std::vector<MeshPart>& parts) {
    // Must come first, because AppendTextMesh only reads what the last layout left in mesh.
    LayoutText();
    AppendTextMesh(parts);
}

} // namespace Tovan
