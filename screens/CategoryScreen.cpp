// Building the category list once from the catalogue and sending a chosen category to the library.
#include "screens/CategoryScreen.h"

#include "game/GameController.h"
#include "picture/CategoryInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "screens/CategoryListItem.h"
#include "screens/LibraryScreen.h"
#include "screens/MainScreen.h"
#include "ui/ScreenManager.h"

#include <any>
#include <vector>

namespace Tovan::Hueset {

// Builds one pooled row per catalogue category, refreshes their thumbnails at each showing and
// forwards a chosen category to the library. Initialize has to run first, as it fills the row list
// that OnShowing walks through; if it stopped early, the list is shorter or empty and the loop
// simply covers less. A tap goes from the row's callback to OnCategoryListItemClicked and on to
// the screen manager. This copy leaves out the pool and the rows, since those belong to the screen
// that made them.
CategoryScreen::CategoryScreen(const CategoryScreen& other)
    : Cloneable(other), categoryListItemTemplate(other.categoryListItemTemplate),
      categoryListItemContainer(other.categoryListItemContainer) {}

void CategoryScreen::Initialize() {
    Screen::Initialize();
    // The pool doubles as the sign that set-up has run. It is made before the game controller is
    // looked up, so a call that ended for want of a controller is not repeated either.
    if (categoryListItemPool) {
        return;
    }
    if (categoryListItemTemplate == nullptr || categoryListItemContainer == nullptr) {
        Log::Error("[CategoryScreen] No row template or row container on {}; no categories are listed",
                   Name());
        return;
    }
    SceneObject& poolContainer = ObjectPool::CreatePoolContainer(Object(), "pool_container");
    categoryListItemPool = std::make_unique<ObjectPool>(categoryListItemTemplate->Object(), 1, poolContainer,
                                                        PoolBehaviour::ObjectActive);
    GameController* game = GameController::Instance();
    if (game == nullptr) {
        Log::Error("[CategoryScreen] There is no game controller; no categories are listed");
        return;
    }
    // Iterating by reference matters: each row keeps the address of its category, so it must point
    // into the catalogue and not at a loop copy.
    for (const CategoryInfo& category : game->CategoryInfos()) {
        auto* row = categoryListItemPool->GetObject<CategoryListItem>(*categoryListItemContainer);
        if (row == nullptr) {
            Log::Error("[CategoryScreen] The row template has no CategoryListItem");
            return;
        }
        row->Setup(category);
        // The callback captures this screen, so the rows must not be tapped after it is gone.
        row->OnCategoryListItemClicked = [this](const CategoryInfo& chosen) {
            OnCategoryListItemClicked(chosen);
        };
        categoryListItems.push_back(row);
    }
}

void CategoryScreen::OnShowing(bool back, const ScreenData& data) {
    Screen::OnShowing(back, data);
    for (CategoryListItem* row : categoryListItems) {
        row->RefreshPreviews();
    }
}

void CategoryScreen::OnCategoryListItemClicked(const CategoryInfo& categoryInfo) {
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr) {
        Log::Error("[CategoryScreen] There is no screen manager to open {} with", categoryInfo.displayName);
        return;
    }
    // The any holds a `const CategoryInfo*`, and std::any matches types exactly, so the receiver
    // has to cast to that very pointer type.
    screens->ShowSubScreen(MainScreen::MainScreenId, LibraryScreen::LibraryScreenId,
                           std::vector<std::any>{&categoryInfo});
}

void CategoryScreen::RemapReferences(const CloneMap& map) {
    Screen::RemapReferences(map);
    categoryListItemTemplate = map.Remap(categoryListItemTemplate);
    categoryListItemContainer = map.Remap(categoryListItemContainer);
}

} // namespace Tovan::Hueset
