// A rectangle as the UI draws one: two triangles meeting on its diagonal, for draw-list tests.
#pragma once

#include "platform/render/DrawList.h"

#include <vector>

namespace Tovan::Testing {

struct QuadBox {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
};

// The six vertices of `box` in one colour, with the texture's (0, 0) at its bottom-left corner.
inline std::vector<Vertex> Quad(QuadBox box, Color32 color = {255, 255, 255, 255}) {
    Vertex bl{box.minX, box.minY, 0, 0, color};
    Vertex br{box.maxX, box.minY, 1, 0, color};
    Vertex tr{box.maxX, box.maxY, 1, 1, color};
    Vertex tl{box.minX, box.maxY, 0, 1, color};
    return {bl, br, tr, bl, tr, tl};
}

} // namespace Tovan::Testing
