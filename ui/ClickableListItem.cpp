// A list row's button press turned into the row's index and data for its list.
#include "ui/ClickableListItem.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"

namespace Tovan {

ClickableListItem::ClickableListItem(const ClickableListItem& other)
    : Cloneable<ClickableListItem, UIComponentBase>(other), Index(other.Index), Data(other.Data) {}

UIButton* ClickableListItem::Button() {
    if (!buttonLookedUp) {
        buttonLookedUp = true;
        uiButton = Object().GetComponent<UIButton>();
    }
    return uiButton;
}

void ClickableListItem::OnEnable() {
    if (connected) {
        return;
    }
    connected = true;
    UIButton* button = Button();
    if (button == nullptr) {
        Log::Error("[ClickableListItem] There is no UIButton on the object {}, so it cannot be clicked",
                   Object().Name());
        return;
    }
    connection = button->onClick.Connect([this] { OnButtonClicked(); });
}

void ClickableListItem::OnDestroy() {
    if (uiButton == nullptr || connection == 0) {
        return;
    }
    // The button may have been removed on its own and freed already: only a button still on this
    // element is safe to disconnect from.
    for (UIButton* button : Object().GetComponents<UIButton>()) {
        if (button == uiButton) {
            button->onClick.Disconnect(connection);
        }
    }
    connection = 0;
}

void ClickableListItem::OnButtonClicked() {
    if (!OnListItemClicked) {
        Log::Warning("[ClickableListItem] OnListItemClicked has not been set on object {}", Object().Name());
        return;
    }
    // Copy: the callback may replace itself (a list refilled from inside a click).
    ClickCallback callback = OnListItemClicked;
    callback(Index, Data);
}

} // namespace Tovan
