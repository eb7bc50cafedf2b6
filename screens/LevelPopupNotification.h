// The notification strip of the level popups: a short message that fades in, stays for a few
// seconds and fades out again, shared by the popups that offer sharing and saving.
#pragma once

#include "platform/scene/Routine.h"

#include <string>
#include <vector>

namespace Tovan {
class Component;
class GroupAlpha;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class LevelPopupNotification {
public:
    // What a popup shows once its picture has been saved to the device's gallery.
    static constexpr const char* SavedToDeviceMessage = "Picture save to device!";

    // The saved notice: SavedToDeviceMessage, with a second line naming the folder the picture went
    // to where the device has one to name.
    static std::string SavedToDeviceText();

    // Milliseconds of each fade (in and out), both easing out.
    float fadeMilliseconds = 350;
    // Seconds of game time from a notification until its fade-out starts.
    float visibleSeconds = 3;

    LevelPopupNotification() = default;
    // A copy (a cloned popup) keeps the timings; no wait of the original carries over.
    LevelPopupNotification(const LevelPopupNotification& other)
        : fadeMilliseconds(other.fadeMilliseconds), visibleSeconds(other.visibleSeconds) {}
    LevelPopupNotification& operator=(const LevelPopupNotification&) = delete;

    // Writes `message` into `text`, fades `container` from its current alpha to 1 and starts a
    // wait, owned by `owner`, after which it fades back to 0. A second notification during the
    // wait fades in again from wherever the strip is and starts its own wait; the earlier wait
    // still ends at its own time and starts the fade-out. Nothing (logged) without a container.
    void ShowNotification(Component& owner, GroupAlpha* container, UIText* text, const std::string& message);
    // Fades `container` from its current alpha to 0.
    void HideNotification(GroupAlpha* container) const;
    // The answer to saving the picture to the device: the saved notice (SavedToDeviceText), or, when the
    // picture could not be saved, the permissions popup asking for the storage permission.
    void OnSaveToPhotosResponse(Component& owner, GroupAlpha* container, UIText* text, bool success);
    // Stops every wait and any fade and leaves the strip transparent. A popup calls it when it
    // opens, so a message cut short by the popup closing does not reappear over the next picture.
    void Clear(Component& owner, GroupAlpha* container);

private:
    Routine WaitThenHideNotification(GroupAlpha* container);

    std::vector<RoutineHandle> waits;
};

} // namespace Tovan::Hueset
