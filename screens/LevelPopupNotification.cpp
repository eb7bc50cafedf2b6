// The notification strip's fades on the tween engine and its wait on the frame loop.
#include "screens/LevelPopupNotification.h"

#include "device/SharingController.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIText.h"
#include "ui/PopupManager.h"
#include "ui/Tween.h"

#include <algorithm>

namespace Tovan::Hueset {

// Each notification fades the strip in and starts its own timed routine on the owning component,
// and that routine starts the fade-out when its time is up. The handles of these routines are
// collected in `waits`, the one piece of state that changes between calls, so that Clear can stop
// whatever is still pending. The answer to a save joins the same path on success and goes to the
// popup manager instead on failure.
void LevelPopupNotification::ShowNotification(Component& owner, GroupAlpha* container, UIText* text,
                                              const std::string& message) {
    if (container == nullptr) {
        Log::Error("[LevelPopupNotification] There is no notification container to show \"{}\" in", message);
        return;
    }
    if (text != nullptr) {
        text->SetText(message);
    }
    Tween::GroupFade(*container, Tween::TweenStyle::EaseOut, container->alpha, 1, fadeMilliseconds);
    // Handles of waits that have ended are dropped before a new one is added, so the list does not
    // grow with every message shown.
    std::erase_if(waits, [&owner](RoutineHandle wait) { return !owner.IsRoutineRunning(wait); });
    RoutineHandle wait = owner.StartRoutine(WaitThenHideNotification(container));
    if (wait.IsSet()) {
        waits.push_back(wait);
    }
}

void LevelPopupNotification::HideNotification(GroupAlpha* container) const {
    if (container == nullptr) {
        return;
    }
    Tween::GroupFade(*container, Tween::TweenStyle::EaseOut, container->alpha, 0, fadeMilliseconds);
}

void LevelPopupNotification::Clear(Component& owner, GroupAlpha* container) {
    for (RoutineHandle& wait : waits) {
        owner.StopRoutine(wait);
    }
    waits.clear();
    if (container == nullptr) {
        return;
    }
    // The fade goes before the alpha is set; one still running would write its own value over the
    // 0.
    Tween::RemoveTween(&container->Object(), Tween::TweenType::GroupFade);
    container->alpha = 0;
}

std::string LevelPopupNotification::SavedToDeviceText() {
    std::string place =
        SharingController::Exists() ? SharingController::Instance()->SavedPicturesPlace() : "";
    if (place.empty()) {
        return SavedToDeviceMessage;
    }
    // With a place of "Pictures" the text is "Picture save to device!", a line break and "In
    // Pictures".
    return std::string(SavedToDeviceMessage) + "\nIn " + place;
}

Routine LevelPopupNotification::WaitThenHideNotification(GroupAlpha* container) {
    co_await WaitSeconds{visibleSeconds};
    HideNotification(container);
}

void LevelPopupNotification::OnSaveToPhotosResponse(Component& owner, GroupAlpha* container, UIText* text,
                                                    bool success) {
    if (success) {
        ShowNotification(owner, container, text, SavedToDeviceText());
        return;
    }
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show("permissions_popup", std::string("Storage"));
    }
}

} // namespace Tovan::Hueset
