// Turns the UI trees of a scene into a draw list: canvases in sorting order, each tree depth
// first (parents under children, siblings in order), with group alpha multiplied in and masks as
// stencil pushes around the masked children. Graphics outside the enclosing rectangle mask are
// skipped, and so are children of a rectangle mask lying wholly outside it; triangles that cannot
// change a pixel (HiddenTriangles) are taken out at the end.
#pragma once

#include "platform/render/DrawList.h"

#include <vector>

namespace Tovan {

class Scene;
class SceneObject;
class Canvas;
struct Affine2D;
struct Rectangle;
struct Vector2;

class UIRenderer {
public:
    // Appends the scene's UI to `list` (which keeps its size and clear colour).
    void Build(Scene& scene, DrawList& list);

    // Whether Build ends by taking out the triangles that cannot change a pixel; off only to
    // measure that step on its own.
    bool dropHiddenTriangles = true;

    // Statistics of the last Build, for tests and the debug overlay.
    size_t GraphicsDrawn() const { return graphicsDrawn; }
    size_t GraphicsCulled() const { return graphicsCulled; }
    size_t TrianglesHidden() const { return trianglesHidden; }

    // Active canvases of the scene in drawing order (lowest sorting order first).
    static std::vector<Canvas*> SortedCanvases(Scene& scene);

private:
    struct NodeState;
    void DrawNode(SceneObject& node, const NodeState& parent, DrawList& list);

    size_t graphicsDrawn = 0;
    size_t graphicsCulled = 0;
    size_t trianglesHidden = 0;
};

} // namespace Tovan
