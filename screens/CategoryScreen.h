// The home screen's category tab: one row per category of the catalogue, built once; choosing a
// row opens the library tab with that category's pictures.
#pragma once

#include "ui/ObjectPool.h"
#include "ui/Screen.h"

#include <memory>
#include <vector>

namespace Tovan {
class SceneObject;
} // namespace Tovan

namespace Tovan::Hueset {

class CategoryListItem;
struct CategoryInfo;

class CategoryScreen : public Cloneable<CategoryScreen, Screen> {
public:
    // Scene settings
    // The row every category is shown with; kept switched off.
    CategoryListItem* categoryListItemTemplate = nullptr;
    // Where the rows are placed, in catalogue order (usually a layout group in a scroll view).
    SceneObject* categoryListItemContainer = nullptr;

    // The rows' pool, made at set-up.
    std::unique_ptr<ObjectPool> categoryListItemPool;

    CategoryScreen() = default;
    // A copy keeps the settings and links; it makes its own pool and rows at its own set-up.
    CategoryScreen(const CategoryScreen& other);

    // Once, by the home group: makes the pool (one row in advance, its container "pool_container"
    // under this screen) and one row for every category of the game controller, in order. Without
    // a template, a container or a game controller it logs why and shows no rows; a second call
    // does nothing, so the list is never built twice.
    void Initialize() override;
    // Shows the rows' previews in the pictures' current state; the rows themselves stay.
    void OnShowing(bool back, const ScreenData& data) override;

    // A row was chosen: switches the home group "main" to its tab "library" with the category.
    void OnCategoryListItemClicked(const CategoryInfo& categoryInfo);

    // The rows, in catalogue order.
    const std::vector<CategoryListItem*>& CategoryListItems() const { return categoryListItems; }

    void RemapReferences(const CloneMap& map) override;

private:
    std::vector<CategoryListItem*> categoryListItems;
};

} // namespace Tovan::Hueset
