// The home group's own step: opening the library from the tab bar with a category to show.
#include "screens/MainScreen.h"

#include "game/GameController.h"
#include "platform/core/Log.h"
#include "screens/LibraryScreen.h"

#include <any>
#include <vector>

namespace Tovan::Hueset {

void MainScreen::ShowLibraryTab() {
    const SubScreen* entry = GetSubScreen(LibraryScreen::LibraryScreenId);
    auto* library = entry != nullptr ? dynamic_cast<LibraryScreen*>(entry->screen) : nullptr;
    if (library == nullptr) {
        Log::Warning("[MainScreen] There is no library tab to show");
        return;
    }
    const CategoryInfo* category = library->SelectedCategoryInfo();
    if (category == nullptr) {
        GameController* game = GameController::Instance();
        if (game != nullptr && !game->CategoryInfos().empty()) {
            category = &game->CategoryInfos().front();
        }
    }
    if (category == nullptr) {
        Log::Warning("[MainScreen] There is no category to show in the library");
        return;
    }
    ShowSubScreen(LibraryScreen::LibraryScreenId, false, std::vector<std::any>{category});
}

} // namespace Tovan::Hueset
