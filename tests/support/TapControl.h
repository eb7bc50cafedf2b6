// Taps on a running game's controls through its event system, as a player's pointer makes them.
#pragma once

#include "platform/input/EventSystem.h"
#include "platform/runtime/Application.h"
#include "tests/support/FindActive.h"

#include <array>
#include <string>

namespace Tovan::Testing {

inline Vector2 CentreOf(const SceneObject& object) {
    std::array<Vector2, 4> c = object.Rect().WorldCorners();
    return (c[0] + c[2]) * 0.5f;
}

// Presses the first active control of that name, lets go a frame later, moves the pointer off so
// that no hover tint stays, and runs `settleFrames` frames for what the tap starts. False when
// there is no such control or a frame fails.
inline bool TapControl(Application& app, const std::string& name, int settleFrames = 36) {
    SceneObject* object = FindActive(app.GetScene(), name);
    if (object == nullptr) {
        return false;
    }
    Vector2 centre = CentreOf(*object);
    app.Events().ProcessEvents({{InputEventType::PointerDown, 0, centre}});
    if (!app.RunFrame()) {
        return false;
    }
    app.Events().ProcessEvents({{InputEventType::PointerUp, 0, centre}});
    app.Events().ProcessEvents({{InputEventType::PointerMove, 0, {1, 1}}});
    for (int i = 0; i < settleFrames; ++i) {
        if (!app.RunFrame()) {
            return false;
        }
    }
    return true;
}

} // namespace Tovan::Testing
