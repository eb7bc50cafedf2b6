// Where a script's `press NAME` taps: the first object of that name that a player could see, and
// the centre of its rectangle.
#pragma once

#include "platform/core/Vector2.h"

#include <string_view>

namespace Tovan {

class Scene;
class SceneObject;

class PressTarget {
public:
    // The first object, depth first through the roots and their children in order, that `path`
    // names and that is visible: active in hierarchy, not destroyed, and not faded out by a group
    // alpha of 0 on it or above it (up to a group that ignores its parents). `path` is a name, or
    // names joined by "/": "panel/button" is an object named "button" whose parent is named
    // "panel", wherever that parent sits. Null when nothing matches.
    static SceneObject* Find(const Scene& scene, std::string_view path);

    // Whether the object is visible in the sense Find uses.
    static bool IsVisible(const SceneObject& object);

    // The centre of the object's rectangle in engine pixels (origin at the bottom-left, y up), as
    // the renderer and the event system place it.
    static Vector2 Centre(const SceneObject& object);
};

} // namespace Tovan
