// The debug console's tab button: label, selected colour and the press that selects it.
#include "debug/TabItem.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace Tovan::Fieldkit {

// Turns a press on the tab's button into a call of OnTabSelected with the tab's index, and colours
// the background by state. Setup must run first, as it connects the button; later calls change
// only the index and label.
void TabItem::Setup(int index, const std::string& text) {
    Index = index;
    if (tabText != nullptr) {
        tabText->SetText(text);
    }
    if (bound) {
        return;
    }
    auto* button = Object().GetComponent<UIButton>();
    if (button == nullptr) {
        Log::Error("[TabItem] Setup: object {} has no button", Object().Name());
        return;
    }
    button->onClick.Connect([this] { OnClicked(); });
    // Not reached when the button is missing, so a later Setup tries again.
    bound = true;
}

void TabItem::SetSelected(bool isSelected) {
    IsSelected = isSelected;
    if (bkgImage != nullptr) {
        bkgImage->SetColor(isSelected ? selectedColor : normalColor);
    }
}

void TabItem::OnClicked() {
    // IsSelected is not changed here; that is left to SetSelected.
    if (IsSelected || !OnTabSelected) {
        return;
    }
    OnTabSelected(Index);
}

void TabItem::RemapReferences(const CloneMap& map) {
    tabText = map.Remap(tabText);
    bkgImage = map.Remap(bkgImage);
}

} // namespace Tovan::Fieldkit
