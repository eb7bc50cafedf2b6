#include "game/ColorPaletteList.h"

#include "game/ColorListItem.h"
#include "picture/PictureInformation.h"
#include "platform/core/Log.h"

namespace Tovan::Hueset {

namespace {
constexpr int kInitialSwatches = 5;
}

ColorPaletteList::ColorPaletteList(const ColorPaletteList& other)
    : Cloneable(other), colorListItemTemplate(other.colorListItemTemplate),
      colorListItemContainer(other.colorListItemContainer) {}

void ColorPaletteList::RemapReferences(const CloneMap& map) {
    colorListItemTemplate = map.Remap(colorListItemTemplate);
    colorListItemContainer = map.Remap(colorListItemContainer);
}

void ColorPaletteList::OnEnable() {
    if (colorListItemPool || colorListItemTemplate == nullptr) {
        if (colorListItemTemplate == nullptr) {
            Log::Error("[ColorPaletteList] No swatch template on {}", Name());
        }
        return;
    }
    SceneObject& container = ObjectPool::CreatePoolContainer(Object(), "pool_container");
    colorListItemPool =
        std::make_unique<ObjectPool>(colorListItemTemplate->Object(), kInitialSwatches, container);
}

void ColorPaletteList::SetupPaletteList(PictureInformation& picture) {
    pictureInfo = &picture;
    Clear();
    if (!colorListItemPool || colorListItemContainer == nullptr) {
        Log::Error("[ColorPaletteList] SetupPaletteList before the bar was enabled or without a container");
        return;
    }
    const std::vector<Color>& colors = picture.Colors();
    for (size_t i = 0; i < colors.size(); ++i) {
        auto* item = colorListItemPool->GetObject<ColorListItem>(*colorListItemContainer);
        if (item == nullptr) {
            Log::Error("[ColorPaletteList] The swatch template has no ColorListItem");
            return;
        }
        item->OnColorClicked = [this](int index) { OnItemClicked(index); };
        item->Setup(colors[i], static_cast<int>(i));
        colorListItems.push_back(item);
    }
    SetColorSelected(0);
    UpdateCompleted();
    colorListItemContainer->Rect().SetAnchoredPosition({0, 0});
}

void ColorPaletteList::Clear() {
    colorListItems.clear();
    if (colorListItemPool) {
        colorListItemPool->ReturnAllObjectsToPool();
    }
}

void ColorPaletteList::SetColorSelected(int index) {
    for (size_t i = 0; i < colorListItems.size(); ++i) {
        colorListItems[i]->SetSelected(static_cast<int>(i) == index);
    }
}

void ColorPaletteList::UpdateCompleted() {
    if (pictureInfo == nullptr) {
        return;
    }
    for (size_t i = 0; i < colorListItems.size(); ++i) {
        colorListItems[i]->SetCompleted(pictureInfo->IsColorComplete(static_cast<int>(i)));
    }
}

void ColorPaletteList::OnItemClicked(int index) {
    SetColorSelected(index);
    if (OnColorSelected) {
        OnColorSelected(index);
    }
}

} // namespace Tovan::Hueset
