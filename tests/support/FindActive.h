// Finding a control by the name its builder gave it, as a player sees it: the first object of that
// name, depth first in child order, that is active in the hierarchy.
#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <string_view>
#include <vector>

namespace Tovan::Testing {

inline SceneObject* FindActive(const std::vector<SceneObject*>& roots, std::string_view name) {
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        if (object->Name() == name && object->ActiveInHierarchy()) {
            return object;
        }
        for (std::size_t i = object->ChildCount(); i-- > 0;) {
            stack.push_back(object->Child(i));
        }
    }
    return nullptr;
}

inline SceneObject* FindActive(const Scene& scene, std::string_view name) {
    std::vector<SceneObject*> roots;
    for (const auto& root : scene.Roots()) {
        roots.push_back(root.get());
    }
    return FindActive(roots, name);
}

} // namespace Tovan::Testing
