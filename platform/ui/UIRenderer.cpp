// Turns UI trees into a draw list: sorting, tints and group alpha, masks as stencil ranges.
#include "platform/ui/UIRenderer.h"

#include "platform/render/HiddenTriangles.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIMask.h"

#include <algorithm>
#include <limits>

namespace Tovan {

// Walks each canvas tree depth first and writes one flat draw list. Each node copies its parent's
// NodeState, works out its own transform, size, alpha, mask depth and clip, and hands the result
// to its children, so nothing needs restoring on the way back. The list is shared by the whole
// walk: a node adds its own triangles before its children's, and masks are pushed before the
// children and popped after them. Build resets the counters first and drops hidden triangles last,
// once the list is complete.
struct UIRenderer::NodeState {
    Affine2D world;
    Vector2 size;
    Vector2 pivot;
    float alpha = 1;
    int maskDepth = 0;
    // clip is meaningful only while this is true; it is an upright box in the space that world
    // maps to.
    bool clipped = false;
    Rectangle clip;
};

namespace {

// Takes all four corners because rotation or a negative scale can make any of them the extreme
// one. The result encloses a rotated rectangle but is larger than it.
Rectangle WorldBounds(const Affine2D& world, const Rectangle& local) {
    Vector2 corners[4] = {world.Apply({local.x, local.y}), world.Apply({local.x, local.YMax()}),
                          world.Apply({local.XMax(), local.YMax()}), world.Apply({local.XMax(), local.y})};
    Vector2 min = corners[0], max = corners[0];
    for (const Vector2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    return Rectangle::FromMinMax(min, max);
}

// Multiplies a vertex colour by a graphic's tint and its group alpha.
struct VertexTint {
    float r = 1, g = 1, b = 1, a = 1;
    bool identity = true;

    VertexTint(const Color& tint, float alpha)
        : r(tint.r), g(tint.g), b(tint.b), a(tint.a * alpha),
          identity(tint == Color::White() && alpha >= 1.0f) {}

    // Adding 0.5 before the cast rounds to nearest: 255 at factor 0.5 gives 128. Factors are
    // expected within 0..1, as a larger product may not fit in a byte.
    Color32 Apply(Color32 c) const {
        if (identity) {
            return c;
        }
        auto scale = [](uint8_t v, float f) {
            return static_cast<uint8_t>(static_cast<float>(v) * f + 0.5f);
        };
        return {scale(c.r, r), scale(c.g, g), scale(c.b, b), scale(c.a, a)};
    }
};

} // namespace

std::vector<Canvas*> UIRenderer::SortedCanvases(Scene& scene) {
    std::vector<Canvas*> canvases;
    for (const auto& root : scene.Roots()) {
        if (!root->ActiveInHierarchy() || root->IsDestroyed()) {
            continue;
        }
        if (auto* canvas = root->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            canvases.push_back(canvas);
        }
    }
    // The stable sort keeps scene order among equals: roots with orders 0, 5, 0 draw as first,
    // third, second.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void UIRenderer::Build(Scene& scene, DrawList& list) {
    graphicsDrawn = 0;
    graphicsCulled = 0;
    for (Canvas* canvas : SortedCanvases(scene)) {
        NodeState root;
        root.world = Affine2D::Identity();
        root.size = {0, 0};
        root.pivot = {0.5f, 0.5f};
        root.clipped = true;
        // The clip starts as the whole draw area, so graphics outside it are culled even without a
        // mask.
        root.clip = {0, 0, static_cast<float>(list.width), static_cast<float>(list.height)};
        DrawNode(canvas->Object(), root, list);
    }
    trianglesHidden = dropHiddenTriangles ? HiddenTriangles::Drop(list) : 0;
}

void UIRenderer::DrawNode(SceneObject& node, const NodeState& parent, DrawList& list) {
    // ActiveSelf is enough here: the walk starts at active roots and never goes below an inactive
    // node.
    if (!node.ActiveSelf() || node.IsDestroyed()) {
        return;
    }
    const UIRect& rect = node.Rect();
    NodeState state = parent;
    state.size = rect.SizeIn(parent.size);
    state.pivot = rect.Pivot();
    state.world = parent.world * rect.LocalToParentIn(parent.size, parent.pivot);
    // The pivot is the local origin: size 100x40 with pivot (0.5, 0) spans x -50..50 and y 0..40.
    Rectangle localRect{-state.pivot.x * state.size.x, -state.pivot.y * state.size.y, state.size.x,
                        state.size.y};

    Graphic* graphic = nullptr;
    UIMask* mask = nullptr;
    RectMask* rectMask = nullptr;
    for (const auto& component : node.Components()) {
        if (component->IsDestroyed() || !component->Enabled()) {
            continue;
        }
        switch (component->Role()) {
        case UIRole::Graphic:
            // With several graphics on one object, the first enabled one is drawn.
            graphic = graphic != nullptr ? graphic : static_cast<Graphic*>(component.get());
            break;
        case UIRole::GroupAlpha: {
            auto* group = static_cast<GroupAlpha*>(component.get());
            // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores
            // parent groups.
            state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
            break;
        }
        case UIRole::Mask:
            mask = static_cast<UIMask*>(component.get());
            break;
        case UIRole::RectMask:
            rectMask = static_cast<RectMask*>(component.get());
            break;
        default:
            break;
        }
    }
    if (state.alpha <= 0.0f) {
        return; // an invisible group draws nothing below it
    }
    // Nodes without an area skip this test, so an empty grouping node still reaches its children.
    if (parent.clipped && parent.maskDepth > 0 && state.size.x > 0 && state.size.y > 0 &&
        !WorldBounds(state.world, localRect).Overlaps(parent.clip)) {
        return;
    }

    bool masking = false;

    if (graphic != nullptr) {
        const std::vector<MeshPart>& mesh = graphic->Mesh();
        for (const MeshPart& part : mesh) {
            uint32_t count = static_cast<uint32_t>(part.vertices.size());
            if (count == 0) {
                continue;
            }
            // Transform straight into the list; culled parts are cut off again.
            size_t start = list.vertices.size();
            Vertex* out = list.ReserveVertices(count);
            // The limits start inverted so the first vertex sets both; empty parts were skipped
            // above, so they never reach the overlap test.
            float minX = std::numeric_limits<float>::max(), minY = minX;
            float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
            const Affine2D& m = state.world;
            VertexTint tint(graphic->Tint(), state.alpha);
            for (const Vertex& v : part.vertices) {
                float x = m.a * v.x + m.c * v.y + m.tx;
                float y = m.b * v.x + m.d * v.y + m.ty;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                *out++ = {x, y, v.u, v.v, tint.Apply(v.color)};
            }
            bool visible =
                !state.clipped || Rectangle::FromMinMax({minX, minY}, {maxX, maxY}).Overlaps(state.clip);
            if (mask != nullptr) {
                // Copied out before the cut, so the pointer passed to AddMask does not point into
                // the list itself. Mask parts are pushed even when outside the clip, and count as
                // neither drawn nor culled.
                std::vector<Vertex> transformed(list.vertices.begin() + static_cast<std::ptrdiff_t>(start),
                                                list.vertices.end());
                list.Truncate(start);
                list.AddMask(DrawCommandType::PushMask, part.texture, transformed.data(), count,
                             state.maskDepth + 1, mask->alphaCutoff, mask->showMaskGraphic);
                masking = true;
            } else if (visible) {
                list.CommitTriangles(part.texture, count, state.maskDepth);
                ++graphicsDrawn;
            } else {
                list.Truncate(start);
                ++graphicsCulled;
            }
        }
    }
    size_t maskStart = list.commands.size();
    // A RectMask on the same object takes effect only if no graphic has formed a mask. A UIMask
    // whose graphic is absent or has no vertices masks nothing.
    if (masking) {
        state.maskDepth += 1;
    } else if (rectMask != nullptr) {
        MeshPart quad;
        Graphic::AddQuad(quad, localRect, {0, 0, 1, 1}, Color32{255, 255, 255, 255});
        for (Vertex& v : quad.vertices) {
            Vector2 p = state.world.Apply({v.x, v.y});
            v.x = p.x;
            v.y = p.y;
        }
        list.AddMask(DrawCommandType::PushMask, nullptr, quad.vertices.data(), 6, state.maskDepth + 1, 0.0f,
                     false);
        masking = true;
        state.maskDepth += 1;
        Rectangle bounds = WorldBounds(state.world, localRect);
        // The stencil quad follows the exact, possibly rotated shape; this box serves only for
        // culling. A clip of x 0..800 and bounds of 700..900 leave 700..800. A UIMask leaves the
        // clip as it was.
        state.clip = state.clipped ? Rectangle::Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
    if (masking) {
        maskStart = list.commands.size() - 1;
    }

    for (size_t i = 0; i < node.ChildCount(); ++i) {
        DrawNode(*node.Child(i), state, list);
    }

    if (masking) {
        // Undo the push over the same triangles so siblings see the parent's mask again.
        std::vector<DrawCommand> pushes;
        // Masks among the descendants were pushed at greater depths, so the depth test passes over
        // them: with this node at 1, a child's mask is at 2.
        for (size_t i = maskStart; i < list.commands.size(); ++i) {
            if (list.commands[i].type == DrawCommandType::PushMask &&
                list.commands[i].maskDepth == state.maskDepth) {
                pushes.push_back(list.commands[i]);
            }
        }
        for (const DrawCommand& push : pushes) {
            // The push's vertices are still in place, because the walk below only cuts the list
            // back to sizes it reached later. They are copied so AddMask does not read from the
            // list it is changing.
            std::vector<Vertex> copy(list.vertices.begin() + push.firstVertex,
                                     list.vertices.begin() + push.firstVertex + push.vertexCount);
            list.AddMask(DrawCommandType::PopMask, push.texture, copy.data(), push.vertexCount,
                         push.maskDepth, push.alphaCutoff, false);
        }
    }
}

} // namespace Tovan
