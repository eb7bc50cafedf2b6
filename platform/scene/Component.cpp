// The component base: its object, enable and disable, and the default lifecycle steps.
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace Tovan {

UIRect& Component::Rect() const {
    return owner->Rect();
}

Scene& Component::GetScene() const {
    return owner->GetScene();
}

const std::string& Component::Name() const {
    return owner->Name();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    // For a component that is detached, destroyed, not yet created or on an inactive object,
    // storing the flag is the whole effect: the scene's active list stays as it is and no callback
    // runs.
    if (owner == nullptr || destroyed || !created || !owner->ActiveInHierarchy()) {
        return;
    }
    if (value) {
        // The scene's list is updated before the callback, so code in OnEnable already finds the
        // component listed, and code in OnDisable finds it gone.
        owner->GetScene().ComponentEnabled(*this);
        OnEnable();
    } else {
        owner->GetScene().ComponentDisabled(*this);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return owner != nullptr && enabled && !destroyed && owner->ActiveInHierarchy() && !owner->IsDestroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (owner == nullptr || !owner->ActiveInHierarchy() || destroyed) {
        // A routine cannot run for an inactive component; it would never be stopped with it.
        return {};
    }
    // Passing this as the owner is what lets StopAllOwnedBy find the routine later. The routine
    // runs to its first wait before this call returns.
    return owner->GetScene().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (owner != nullptr && handle.IsSet()) {
        owner->GetScene().Routines().Stop(handle);
    }
    // Cleared in every case, so a second call with the same handle does nothing.
    handle = {};
}

void Component::StopAllRoutines() {
    if (owner != nullptr) {
        owner->GetScene().Routines().StopAllOwnedBy(this);
    }
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return owner != nullptr && owner->GetScene().Routines().IsRunning(handle);
}

void Component::RegisterMessageHandler(const std::string& method,
                                       std::function<void(const std::string&)> handler) {
    // Registering the same method name again replaces the earlier handler.
    messageHandlers[method] = std::move(handler);
}

} // namespace Tovan
