// The home screen "main": a screen group whose tabs are the category list, the library of one
// category, the player's works and the create tab, switched by the tab bar.
#pragma once

#include "ui/ScreenGroup.h"

namespace Tovan::Hueset {

class MainScreen : public Cloneable<MainScreen, ScreenGroup> {
public:
    // The id of the home screen, which the category list and the screen manager address it by.
    static constexpr const char* MainScreenId = "main";

    // The tabs come from the group's `subScreens`; there are no settings of its own.
    MainScreen() { id = MainScreenId; }

    // The device bridge's answer to a camera permission request, sent to this object by name.
    static constexpr const char* CameraPermissionAnswerMethod = "OnRequestCameraPermissionFinished";

    // Bound to the library's tab button: shows the library with the category it shows already,
    // or with the game controller's first category before one has been chosen, so that the tab
    // bar always opens a library with pictures in it. Logs a warning and stays when there is no
    // library tab or no category at all.
    void ShowLibraryTab();

    // Bound to the create tab's button: shows the create tab when the camera may be used, and
    // otherwise opens "permissions_popup" with "Camera" and stays on the tab it is on.
    void TryShowCreateScreen();
    // Shows the create tab (not immediately, no data).
    void ShowCreateScreen();
    // The permission answer: "true" shows the create tab; any other text opens the permissions
    // popup with "Camera".
    void OnRequestCameraPermissionFinished(const std::string& message);

protected:
    void OnCreate() override;
};

} // namespace Tovan::Hueset
