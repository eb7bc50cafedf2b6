// Finding the object a script presses by name: a walk of the scene tree in order, matching the
// name (or the path of names ending at it) and skipping what a player could not see.
#include "platform/headless/PressTarget.h"

#include "platform/scene/Scene.h"
#include "platform/ui/GroupAlpha.h"

namespace Tovan {

namespace {

// Whether the object's own name and its ancestors' names end the path, read from its last part.
bool MatchesPath(const SceneObject& object, std::string_view path) {
    const SceneObject* node = &object;
    while (true) {
        std::size_t slash = path.rfind('/');
        std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (node == nullptr || node->Name() != part) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        path = path.substr(0, slash);
        node = node->Parent();
    }
}

SceneObject* FindBelow(SceneObject& node, std::string_view path) {
    // An inactive or destroyed object hides everything below it.
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) {
        return nullptr;
    }
    if (MatchesPath(node, path) && PressTarget::IsVisible(node)) {
        return &node;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (SceneObject* found = FindBelow(*node.Child(i), path)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

SceneObject* PressTarget::Find(const Scene& scene, std::string_view path) {
    if (path.empty()) {
        return nullptr;
    }
    for (const auto& root : scene.Roots()) {
        if (SceneObject* found = FindBelow(*root, path)) {
            return found;
        }
    }
    return nullptr;
}

bool PressTarget::IsVisible(const SceneObject& object) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) {
        return false;
    }
    // Alphas multiply down the tree, so one group at 0 hides the object, unless a group nearer to
    // it starts afresh by ignoring its parents.
    for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
        const auto* group = node->GetComponent<GroupAlpha>();
        if (group == nullptr || !group->Enabled()) {
            continue;
        }
        if (group->alpha <= 0) {
            return false;
        }
        if (group->ignoreParentGroups) {
            break;
        }
    }
    return true;
}

Vector2 PressTarget::Centre(const SceneObject& object) {
    auto corners = object.Rect().WorldCorners();
    // Bottom-left and top-right: their midpoint is the centre of a turned or scaled rectangle too.
    return (corners[0] + corners[2]) * 0.5f;
}

} // namespace Tovan
