// Showing one category in the category list and reporting taps on it.
#include "screens/CategoryListItem.h"

#include "create/TextureUtilities.h"
#include "game/TextureControllerComponent.h"
#include "picture/CategoryInfo.h"
#include "picture/PictureInformation.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/ShortenedText.h"

#include <fmt/format.h>

namespace Tovan::Hueset {

// Fills a pooled row with a category's name, picture count and thumbnails, and passes taps on to a
// callback. Setup stores the category and finishes with RefreshPreviews, which can later be called
// alone to update the thumbnails. A tap travels from the button connected in OnCreate through
// OnClicked to the callback. This copy takes over the links and the recorded label size, but
// neither the category nor the callback, so a clone does nothing on a tap until both are set.
CategoryListItem::CategoryListItem(const CategoryListItem& other)
    : Cloneable(other), nameText(other.nameText), nameSmallestFontSize(other.nameSmallestFontSize),
      countText(other.countText), previewImages(other.previewImages),
      nameFullFontSize(other.nameFullFontSize) {}

void CategoryListItem::OnCreate() {
    if (auto* button = Object().GetComponent<UIButton>()) {
        button->onClick.Connect([this] { OnClicked(); });
    }
}

void CategoryListItem::Setup(const CategoryInfo& category) {
    // Only the address is kept, so the category has to outlive its use by this row.
    categoryInfo = &category;
    if (nameText != nullptr) {
        // Recorded once, because fitting a long name may leave the label smaller; reading the size
        // again later would make that reduced size the new starting point.
        if (nameFullFontSize <= 0) {
            nameFullFontSize = nameText->FontSize();
        }
        ShortenedText::ShrinkToFit(*nameText, category.displayName, nameFullFontSize, nameSmallestFontSize);
    }
    if (countText != nullptr) {
        size_t count = category.PictureInfos.size();
        // Only a count of 1 is singular, so an empty category reads "0 pictures".
        countText->SetText(fmt::format("{} {}", count, count == 1 ? "picture" : "pictures"));
    }
    RefreshPreviews();
}

void CategoryListItem::RefreshPreviews() {
    if (categoryInfo == nullptr || previewImages.empty()) {
        return;
    }
    TextureControllerComponent* textures = TextureControllerComponent::Instance();
    const std::vector<PictureInformation*>& pictures = categoryInfo->PictureInfos;
    for (size_t i = 0; i < previewImages.size(); ++i) {
        UIImage* image = previewImages[i];
        if (image == nullptr) {
            continue;
        }
        // With three images and two pictures, the third image gets null here and is switched off
        // below.
        const PictureInformation* picture = i < pictures.size() ? pictures[i] : nullptr;
        TexturePtr texture;
        if (picture != nullptr && textures != nullptr) {
            texture = picture->Completed() ? textures->Controller().LoadCompletedTexture(*picture)
                                           : textures->Controller().LoadGrayscale(*picture);
        }
        image->SetEnabled(texture != nullptr);
        // A null texture is set as well, so a reused row doesn't hold on to the previous
        // category's thumbnail.
        image->SetTexture(texture);
        if (texture != nullptr) {
            TextureUtilities::ScaleForTexture(*texture, image->Rect());
        }
    }
}

void CategoryListItem::OnClicked() {
    if (categoryInfo == nullptr || !OnCategoryListItemClicked) {
        return;
    }
    // Copy: the handler may set up this row again.
    auto callback = OnCategoryListItemClicked;
    callback(*categoryInfo);
}

void CategoryListItem::RemapReferences(const CloneMap& map) {
    UIComponentBase::RemapReferences(map);
    nameText = map.Remap(nameText);
    countText = map.Remap(countText);
    // The loop takes each pointer by reference so that the list itself is changed, not a copy of
    // its entry.
    for (UIImage*& image : previewImages) {
        image = map.Remap(image);
    }
}

} // namespace Tovan::Hueset
