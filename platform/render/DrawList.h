// What the UI hands the renderer each frame: triangles in screen pixels (origin bottom-left, y up)
// grouped into commands by texture and mask depth, with stencil mask pushes and pops in between.
#pragma once

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <vector>

namespace Tovan {

struct Vertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    Color32 color{255, 255, 255, 255};
};

enum class DrawCommandType {
    // Draw `vertexCount` vertices (a triangle list) where the stencil equals `maskDepth`.
    Triangles,
    // Raise the mask depth from maskDepth - 1 to maskDepth where these triangles cover pixels whose
    // texture alpha times vertex alpha is above `alphaCutoff`; colour is drawn only if `drawColor`.
    PushMask,
    // Lower the mask depth from maskDepth back to maskDepth - 1 over the same triangles as the push.
    PopMask,
};

struct DrawCommand {
    DrawCommandType type = DrawCommandType::Triangles;
    // Texture sampled by the triangles; null samples plain white.
    Texture* texture = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    int maskDepth = 0;
    float alphaCutoff = 0.01f;
    bool drawColor = false;
};

class DrawList {
public:
    std::vector<Vertex> vertices;
    std::vector<DrawCommand> commands;
    Color clearColor = Color::Black();
    int width = 0;
    int height = 0;

    void Clear() {
        vertices.clear();
        commands.clear();
    }

    // Appends triangles drawn at the given mask depth, merging with the previous command when it
    // uses the same texture and depth so that runs of quads become one draw call.
    void AddTriangles(Texture* texture, const Vertex* first, uint32_t count, int maskDepth) {
        if (count == 0) {
            return;
        }
        uint32_t start = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), first, first + count);
        if (!commands.empty()) {
            DrawCommand& last = commands.back();
            if (last.type == DrawCommandType::Triangles && last.texture == texture &&
                last.maskDepth == maskDepth && last.firstVertex + last.vertexCount == start) {
                last.vertexCount += count;
                return;
            }
        }
        commands.push_back({DrawCommandType::Triangles, texture, start, count, maskDepth});
    }

    // Makes room for `count` vertices at the end, for a writer that fills them in place, and
    // returns where they start. Follow with CommitTriangles (or Truncate to drop them).
    Vertex* ReserveVertices(uint32_t count) {
        size_t start = vertices.size();
        vertices.resize(start + count);
        return vertices.data() + start;
    }
    void Truncate(size_t vertexCount) { vertices.resize(vertexCount); }
    // Records the last `count` vertices as triangles, merging with the previous command if it can.
    void CommitTriangles(Texture* texture, uint32_t count, int maskDepth) {
        if (count == 0) {
            return;
        }
        uint32_t start = static_cast<uint32_t>(vertices.size()) - count;
        if (!commands.empty()) {
            DrawCommand& last = commands.back();
            if (last.type == DrawCommandType::Triangles && last.texture == texture &&
                last.maskDepth == maskDepth && last.firstVertex + last.vertexCount == start) {
                last.vertexCount += count;
                return;
            }
        }
        commands.push_back({DrawCommandType::Triangles, texture, start, count, maskDepth});
    }

    // Appends a mask push or pop with its own triangles.
    void AddMask(DrawCommandType type, Texture* texture, const Vertex* first, uint32_t count, int maskDepth,
                 float alphaCutoff, bool drawColor) {
        uint32_t start = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), first, first + count);
        commands.push_back({type, texture, start, count, maskDepth, alphaCutoff, drawColor});
    }
};

} // namespace Tovan
