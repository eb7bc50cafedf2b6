// Takes out of a draw list the triangles that cannot change a pixel.
#include "platform/render/HiddenTriangles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace Tovan {

namespace {

// The pixels are what must be covered, not the exact edges: a background a hair narrower than the
// window (layout scales in floating point) still covers every pixel. Columns (and rows) are
// counted by their centres, i + 0.5, clamped to the screen; a centre on a cover's edge counts as
// uncovered, whichever way the rasteriser rounds it.
struct PixelSpan {
    float first;
    float last;
};

// The pixels a triangle from `low` to `high` may touch, at most those of the screen.
PixelSpan TouchedPixels(float low, float high, float screen) {
    return {std::max(std::ceil(low - 0.5f), 0.0f), std::min(std::floor(high - 0.5f), screen - 1)};
}

// The pixels a rectangle from `low` to `high` surely covers.
PixelSpan CoveredPixels(float low, float high) {
    return {std::floor(low - 0.5f) + 1, std::ceil(high - 0.5f) - 1};
}

bool Within(PixelSpan inner, PixelSpan outer) {
    // An empty inner span (off the screen) touches nothing there is to cover.
    return !(inner.first <= inner.last) || (inner.first >= outer.first && inner.last <= outer.last);
}

struct Cover {
    // The rectangle itself, for a quick first look: a triangle on the screen that is not within a
    // pixel of it is not under it.
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    PixelSpan columns;
    PixelSpan rows;
    float area = 0;
    // The list's vertex index of the rectangle's first vertex: it hides what comes before.
    std::size_t firstVertex = 0;
};

struct Bounds {
    float minX;
    float minY;
    float maxX;
    float maxY;
};

Bounds TriangleBounds(const Vertex* v) {
    return {std::min({v[0].x, v[1].x, v[2].x}), std::min({v[0].y, v[1].y, v[2].y}),
            std::max({v[0].x, v[1].x, v[2].x}), std::max({v[0].y, v[1].y, v[2].y})};
}

bool IsOpaque(const Vertex* v, int count) {
    return std::all_of(v, v + count, [](const Vertex& vertex) { return vertex.color.a == 255; });
}

bool IsTransparent(const Vertex* v) {
    return v[0].color.a == 0 && v[1].color.a == 0 && v[2].color.a == 0;
}

// The corner (0..3: bit 0 the right side, bit 1 the top) of `bounds` that the vertex sits on, or
// -1 when it sits on none.
int CornerOf(const Vertex& vertex, const Bounds& bounds) {
    const bool left = vertex.x == bounds.minX;
    const bool right = vertex.x == bounds.maxX;
    const bool bottom = vertex.y == bounds.minY;
    const bool top = vertex.y == bounds.maxY;
    if ((!left && !right) || (!bottom && !top)) {
        return -1;
    }
    return (right ? 1 : 0) | (top ? 2 : 0);
}

// Whether the six vertices are two triangles that tile an axis-aligned rectangle: each takes three
// of its corners, and the corners they leave out are opposite, so they meet on a diagonal.
bool IsRectangle(const Vertex* v, Bounds& bounds) {
    const Bounds first = TriangleBounds(v);
    const Bounds second = TriangleBounds(v + 3);
    bounds = {std::min(first.minX, second.minX), std::min(first.minY, second.minY),
              std::max(first.maxX, second.maxX), std::max(first.maxY, second.maxY)};
    if (!(bounds.maxX > bounds.minX && bounds.maxY > bounds.minY)) {
        return false;
    }
    std::array<int, 2> missing{};
    for (int triangle = 0; triangle < 2; ++triangle) {
        int corners = 0;
        for (int i = 0; i < 3; ++i) {
            const int corner = CornerOf(v[triangle * 3 + i], bounds);
            if (corner < 0 || (corners & (1 << corner)) != 0) {
                return false;
            }
            corners |= 1 << corner;
        }
        missing[triangle] = __builtin_ctz(~corners & 0xF);
    }
    return (missing[0] ^ missing[1]) == 3;
}

// The commands follow each other through the vertices, so they can be compacted in one pass.
bool CommandsAreConsecutive(const DrawList& list) {
    std::size_t next = 0;
    for (const DrawCommand& command : list.commands) {
        if (command.firstVertex != next) {
            return false;
        }
        next += command.vertexCount;
    }
    return next == list.vertices.size();
}

// The large opaque rectangles drawn outside every mask; the MaxCovers largest when there are more.
std::vector<Cover> FindCovers(const DrawList& list) {
    std::vector<Cover> covers;
    const float minArea =
        HiddenTriangles::MinCoverShare * static_cast<float>(list.width) * static_cast<float>(list.height);
    int openMasks = 0;
    for (const DrawCommand& command : list.commands) {
        if (command.type == DrawCommandType::PushMask) {
            ++openMasks;
            continue;
        }
        if (command.type == DrawCommandType::PopMask) {
            --openMasks;
            continue;
        }
        if (openMasks != 0 || command.maskDepth != 0 || command.texture != nullptr) {
            continue;
        }
        for (std::uint32_t at = 0; at + 6 <= command.vertexCount; at += 6) {
            const Vertex* v = &list.vertices[command.firstVertex + at];
            Bounds bounds{};
            if (IsOpaque(v, 6) && IsRectangle(v, bounds)) {
                Cover cover{bounds.minX,
                            bounds.minY,
                            bounds.maxX,
                            bounds.maxY,
                            CoveredPixels(bounds.minX, bounds.maxX),
                            CoveredPixels(bounds.minY, bounds.maxY),
                            (bounds.maxX - bounds.minX) * (bounds.maxY - bounds.minY),
                            command.firstVertex + at};
                if (cover.area >= minArea) {
                    covers.push_back(cover);
                }
            }
        }
    }
    if (covers.size() > HiddenTriangles::MaxCovers) {
        std::partial_sort(covers.begin(), covers.begin() + HiddenTriangles::MaxCovers, covers.end(),
                          [](const Cover& a, const Cover& b) { return a.area > b.area; });
        covers.resize(HiddenTriangles::MaxCovers);
    }
    return covers;
}

// Moves `count` vertices down the list (to <= from), as compaction does.
void MoveVertices(std::vector<Vertex>& vertices, std::size_t from, std::size_t to, std::size_t count) {
    if (from != to && count > 0) {
        std::memmove(&vertices[to], &vertices[from], count * sizeof(Vertex));
    }
}

bool UnderACover(const DrawList& list, std::size_t firstVertex, const std::vector<Cover>& covers) {
    const auto width = static_cast<float>(list.width);
    const auto height = static_cast<float>(list.height);
    // A first look at one corner: on the screen, a corner more than a pixel outside a cover puts a
    // pixel of the triangle outside it too. (Off the screen it may not; a NaN is never on it.)
    const Vertex& corner = list.vertices[firstVertex];
    const bool cornerOnScreen = corner.x >= 0 && corner.x <= width && corner.y >= 0 && corner.y <= height;
    std::optional<Bounds> bounds;
    // The covers are latest first, so the first one that is not later ends the search.
    for (const Cover& cover : covers) {
        if (cover.firstVertex <= firstVertex) {
            return false;
        }
        if (cornerOnScreen && (corner.x < cover.minX - 1 || corner.x > cover.maxX + 1 ||
                               corner.y < cover.minY - 1 || corner.y > cover.maxY + 1)) {
            continue;
        }
        if (!bounds) {
            bounds = TriangleBounds(&list.vertices[firstVertex]);
            // NaN coordinates compare false everywhere, so such a triangle is never taken for hidden.
            if (!(bounds->minX <= bounds->maxX && bounds->minY <= bounds->maxY)) {
                return false;
            }
        }
        if (Within(TouchedPixels(bounds->minX, bounds->maxX, width), cover.columns) &&
            Within(TouchedPixels(bounds->minY, bounds->maxY, height), cover.rows)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::size_t HiddenTriangles::Drop(DrawList& list) {
    if (list.commands.empty() || !CommandsAreConsecutive(list)) {
        return 0;
    }
    std::vector<Cover> covers = FindCovers(list);
    std::sort(covers.begin(), covers.end(),
              [](const Cover& a, const Cover& b) { return a.firstVertex > b.firstVertex; });
    // Nothing after the last cover can be under one: those triangles are only looked at for
    // transparency, which is most of a frame's (its text and the picture's marks).
    const std::size_t coveredBefore = covers.empty() ? 0 : covers.front().firstVertex;
    std::size_t dropped = 0;
    std::size_t write = 0;
    std::size_t keptCommands = 0;
    for (DrawCommand& command : list.commands) {
        const std::size_t first = write;
        const std::size_t end = command.firstVertex + command.vertexCount;
        // The kept vertices move down in runs, and not at all until something has been dropped.
        std::size_t run = command.firstVertex;
        if (command.type == DrawCommandType::Triangles) {
            for (std::size_t at = command.firstVertex; at + 3 <= end; at += 3) {
                const bool hidden = IsTransparent(&list.vertices[at]) ||
                                    (at < coveredBefore && UnderACover(list, at, covers));
                if (hidden) {
                    MoveVertices(list.vertices, run, write, at - run);
                    write += at - run;
                    run = at + 3;
                    ++dropped;
                }
            }
        }
        // A stray vertex or two past a command's last triangle draws nothing either way; it is kept.
        MoveVertices(list.vertices, run, write, end - run);
        write += end - run;
        if (write == first && command.type == DrawCommandType::Triangles) {
            continue;
        }
        command.firstVertex = static_cast<std::uint32_t>(first);
        command.vertexCount = static_cast<std::uint32_t>(write - first);
        list.commands[keptCommands++] = command;
    }
    list.commands.resize(keptCommands);
    list.vertices.resize(write);
    return dropped;
}

} // namespace Tovan
