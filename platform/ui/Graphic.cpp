// The graphic base: colour, the mesh rebuilt on demand, and input catching.
#include "platform/ui/Graphic.h"

#include "platform/scene/UIRect.h"

namespace Tovan {

// Keeps a cached mesh that is rebuilt only when Mesh is called while the dirty flag is set. A
// rebuild empties the old parts into spare vertex lists, then PopulateMesh fills new parts, taking
// those lists back through AddPart.
void Graphic::SetColor(const Color& value) {
    if (value != color) {
        color = value;
        meshDirty = true;
    }
}

const std::vector<MeshPart>& Graphic::Mesh() {
    if (meshDirty) {
        // Cleared before PopulateMesh, so a SetVerticesDirty call made while populating still
        // causes another rebuild.
        meshDirty = false;
        // A few lists are enough for the graphics that rebuild often (one part per texture).
        constexpr std::size_t kSpareLists = 4;
        for (MeshPart& part : mesh) {
            if (spareVertices.size() < kSpareLists) {
                // clear() keeps the capacity, which is what makes the list worth saving.
                part.vertices.clear();
                spareVertices.push_back(std::move(part.vertices));
            }
        }
        mesh.clear();
        PopulateMesh(mesh);
    }
    return mesh;
}

// The returned reference lasts only until `parts` grows again, so fill one part before adding the
// next.
MeshPart& Graphic::AddPart(std::vector<MeshPart>& parts, Texture* texture) {
    MeshPart& part = parts.emplace_back();
    part.texture = texture;
    if (!spareVertices.empty()) {
        part.vertices = std::move(spareVertices.back());
        spareVertices.pop_back();
    }
    return part;
}

void Graphic::AddQuad(MeshPart& part, const Rectangle& r, const Rectangle& uv, Color32 c) {
    Vertex topLeft{r.x, r.YMax(), uv.x, uv.YMax(), c};
    Vertex topRight{r.XMax(), r.YMax(), uv.XMax(), uv.YMax(), c};
    Vertex bottomRight{r.XMax(), r.y, uv.XMax(), uv.y, c};
    Vertex bottomLeft{r.x, r.y, uv.x, uv.y, c};
    part.vertices.insert(part.vertices.end(),
                         {topLeft, topRight, bottomRight, bottomRight, bottomLeft, topLeft});
}

void Graphic::PopulateMesh(std::vector<MeshPart>& parts) {
    MeshPart part;
    AddQuad(part, Rect().LocalRect(), {0, 0, 1, 1}, color.ToColor32());
    parts.push_back(std::move(part));
}

} // namespace Tovan
