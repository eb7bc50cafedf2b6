// The back button's fades on leaving and reaching the home screen.
#include "ui/ScreenBackButton.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIButton.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimation.h"

namespace Tovan {

// Two subscriptions made at start drive the button: its click asks the screen manager to go back,
// and the manager's switch event picks a fade by comparing both screen ids with the main screen's.
// They are disconnected on destruction because their callbacks hold a bare this pointer.
void ScreenBackButton::OnButtonClicked() {
    if (ScreenManager* manager = ScreenManager::Instance()) {
        manager->Back();
    }
}

void ScreenBackButton::OnStart() {
    button = Object().GetComponent<UIButton>();
    if (button != nullptr) {
        clickConnection = button->onClick.Connect([this] { OnButtonClicked(); });
    }
    // Matches the main screen, where the fade out also ends at 0.
    CG().alpha = 0;
    if (ScreenManager* manager = ScreenManager::Instance()) {
        switchConnection = manager->OnSwitchingScreens.Connect(
            [this](const std::string& fromId, const std::string& toId) { OnSwitchingScreens(fromId, toId); });
    }
}

void ScreenBackButton::OnDestroy() {
    if (button != nullptr && !button->IsDestroyed()) {
        button->onClick.Disconnect(clickConnection);
    }
    // The manager may have gone first at shutdown; Exists never looks it up again.
    if (switchConnection != 0 && ScreenManager::Exists()) {
        ScreenManager::Instance()->OnSwitchingScreens.Disconnect(switchConnection);
    }
}

void ScreenBackButton::OnSwitchingScreens(const std::string& fromId, const std::string& toId) {
    ScreenManager* manager = ScreenManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // The destination is tested first, so a switch from the main screen to itself would fade out.
    // A switch between two other screens matches neither test and leaves the alpha alone.
    if (toId == manager->MainScreenId()) {
        Fade(1, 0);
    } else if (fromId == manager->MainScreenId()) {
        Fade(0, 1);
    }
}

void ScreenBackButton::Fade(float from, float to) {
    UIAnimation& fade = UIAnimation::Alpha(CG(), from, to, fadeDuration);
    fade.style = UIAnimation::Style::EaseOut;
    fade.startOnFirstFrame = true;
    fade.Play();
}

} // namespace Tovan
