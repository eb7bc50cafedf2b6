// The home group's own steps: opening the library from the tab bar with a category to show, and
// the create tab behind its camera permission.
#include "screens/MainScreen.h"

#include "device/NativePlugin.h"
#include "game/GameController.h"
#include "platform/core/Log.h"
#include "screens/CreateScreen.h"
#include "screens/LibraryScreen.h"
#include "ui/PopupManager.h"

#include <any>
#include <vector>

namespace Tovan::Hueset {

namespace {

// Decides what the home screen's tab buttons open. The library tab is shown with a category picked
// here, while the create tab depends on the camera permission, checked when the button is tapped
// or reported later through a message handler registered at creation. A refusal on either path
// ends in the same popup.
void ShowCameraPermissionPopup() {
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show("permissions_popup", std::string("Camera"));
    }
}

} // namespace

void MainScreen::ShowLibraryTab() {
    const SubScreen* entry = GetSubScreen(LibraryScreen::LibraryScreenId);
    // Null also when the tab exists but its screen is of another type.
    auto* library = entry != nullptr ? dynamic_cast<LibraryScreen*>(entry->screen) : nullptr;
    if (library == nullptr) {
        Log::Warning("[MainScreen] There is no library tab to show");
        return;
    }
    const CategoryInfo* category = library->SelectedCategoryInfo();
    if (category == nullptr) {
        GameController* game = GameController::Instance();
        if (game != nullptr && !game->CategoryInfos().empty()) {
            // This points into the controller's own list, and the library keeps the pointer as its
            // selection, so the list's elements must stay in place while it is shown.
            category = &game->CategoryInfos().front();
        }
    }
    if (category == nullptr) {
        Log::Warning("[MainScreen] There is no category to show in the library");
        return;
    }
    // The any holds a `const CategoryInfo*`, the type the library looks for first.
    ShowSubScreen(LibraryScreen::LibraryScreenId, false, std::vector<std::any>{category});
}

void MainScreen::OnCreate() {
    ScreenGroup::OnCreate();
    RegisterMessageHandler(CameraPermissionAnswerMethod, [this](const std::string& message) {
        OnRequestCameraPermissionFinished(message);
    });
}

void MainScreen::TryShowCreateScreen() {
    if (NativePlugin::HasCameraPermission()) {
        ShowCreateScreen();
        return;
    }
    ShowCameraPermissionPopup();
}

void MainScreen::ShowCreateScreen() {
    ShowSubScreen(CreateScreen::CreateScreenId);
}

void MainScreen::OnRequestCameraPermissionFinished(const std::string& message) {
    // The match is exact: "True" or an empty text counts as a refusal.
    if (message == "true") {
        ShowCreateScreen();
        return;
    }
    ShowCameraPermissionPopup();
}

} // namespace Tovan::Hueset
