// One row of the category list: the category's name, how many pictures it holds and a few of its
// thumbnails; a tap hands the category to whoever listens.
#pragma once

#include "ui/Callback.h"
#include "ui/UIComponentBase.h"

#include <vector>

namespace Tovan {
class UIImage;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

struct CategoryInfo;

class CategoryListItem : public Cloneable<CategoryListItem, UIComponentBase> {
public:
    // Scene settings
    // Shows the category's display name; a name too wide for it at the label's own size is set
    // smaller, down to nameSmallestFontSize, and cut with an ellipsis only if still too wide.
    UIText* nameText = nullptr;
    float nameSmallestFontSize = 30;
    // Optional: shows how many pictures the category holds ("24 pictures").
    UIText* countText = nullptr;
    // Optional: square images that show the category's first pictures, in order; each is switched
    // off when the category has fewer pictures than images.
    std::vector<UIImage*> previewImages;

    // The category shown, or null before Setup. It belongs to the game controller's catalogue.
    const CategoryInfo* categoryInfo = nullptr;
    // Called with the row's category when the row is tapped: the one hook of the screen that owns
    // the pooled row, replaced when the row is set up again. A tap while it is unset does nothing.
    Callback<void(const CategoryInfo&)> OnCategoryListItemClicked;

    CategoryListItem() = default;
    // A copy (a pooled clone) keeps the links and shows no category until its own Setup.
    CategoryListItem(const CategoryListItem& other);

    // Keeps the category and shows its name, its picture count and its previews.
    void Setup(const CategoryInfo& category);
    // Shows the previews again in the pictures' current state (grey with the colours painted so
    // far, or finished), so a row built once still tells what the player has done since.
    void RefreshPreviews();
    // What the row's button does: OnCategoryListItemClicked(categoryInfo), when both are set.
    void OnClicked();

    void RemapReferences(const CloneMap& map) override;

protected:
    // Connects the button on the row's own element, so each pooled clone answers for itself.
    void OnCreate() override;

private:
    // The name label's size as built, which every Setup starts from (a pooled row shows one
    // category after another); 0 until the first Setup.
    float nameFullFontSize = 0;
};

} // namespace Tovan::Hueset
