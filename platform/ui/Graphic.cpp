// The graphic base: colour, the mesh rebuilt on demand, and input catching.
#include "platform/ui/Graphic.h"

#include "platform/scene/UIRect.h"

namespace Tovan {

void Graphic::SetColor(const Color& value) {
    if (value != color) {
        color = value;
        meshDirty = true;
    }
}

const std::vector<MeshPart>& Graphic::Mesh() {
    if (meshDirty) {
        meshDirty = false;
        for (MeshPart& part : mesh) {
            part.vertices.clear();
        }
        mesh.clear();
        PopulateMesh(mesh);
    }
    return mesh;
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
