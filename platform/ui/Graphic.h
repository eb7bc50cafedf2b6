// The base of everything a UI element draws: a colour, a mesh in the element's local space built
// on demand, and whether the element catches pointer events.
#pragma once

#include "platform/core/Affine2D.h"
#include "platform/core/Color.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Tovan {

// Triangles of one texture in a graphic's local space (six vertices per quad).
struct MeshPart {
    Texture* texture = nullptr;
    std::vector<Vertex> vertices;
};

class Graphic : public Component {
public:
    // Colour multiplied into the mesh; group alpha multiplies into its alpha when drawn.
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);
    // A multiplier applied when drawing, on top of the colour (buttons show their state with it,
    // so the colour the element was given stays its own).
    const Color& Tint() const { return tint; }
    void SetTint(const Color& value) { tint = value; }
    // Whether pointer events stop at this element (the first handler up the tree receives them).
    bool raycastTarget = true;

    // The mesh for the current rectangle and settings; rebuilt only after something changed.
    const std::vector<MeshPart>& Mesh();
    // Asks for the mesh to be rebuilt before it is next drawn.
    void SetVerticesDirty() { meshDirty = true; }

    UIRole Role() const override { return UIRole::Graphic; }

    // Appends a quad covering `rect` in local space with these texture coordinates.
    static void AddQuad(MeshPart& part, const Rectangle& rect, const Rectangle& uv, Color32 color);

protected:
    Graphic() = default;
    Graphic(const Graphic& other)
        : Component(other), raycastTarget(other.raycastTarget), color(other.color) {}

    // Fills `parts` for the current rectangle; the default draws a plain quad of the colour.
    virtual void PopulateMesh(std::vector<MeshPart>& parts);
    // Appends an empty part for `texture` to `parts`, on the storage of a part of the previous
    // mesh when there is one, so that a graphic rebuilt every frame does not allocate.
    MeshPart& AddPart(std::vector<MeshPart>& parts, Texture* texture);
    void OnRectChanged() override { meshDirty = true; }
    void OnEnable() override { meshDirty = true; }

private:
    Color color = Color::White();
    Color tint = Color::White();
    std::vector<MeshPart> mesh;
    // Emptied vertex lists of the previous mesh, kept for AddPart.
    std::vector<std::vector<Vertex>> spareVertices;
    bool meshDirty = true;
};

} // namespace Tovan
