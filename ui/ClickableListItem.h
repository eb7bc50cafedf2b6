// A list row that turns a press of the button on its own element into a callback carrying the
// row's index and data, so that the list's owner hears which row was chosen.
#pragma once

#include "ui/Callback.h"
#include "ui/UIComponentBase.h"

#include <any>

namespace Tovan {

class UIButton;

class ClickableListItem : public Cloneable<ClickableListItem, UIComponentBase> {
public:
    // Called with (Index, Data) when the row's button is pressed.
    using ClickCallback = Callback<void(int index, const std::any& data)>;

    // The row this item currently shows.
    int Index = 0;
    // What the owner wants back with a press (the row's data object for recycling lists).
    std::any Data;
    // The press callback; a press without one is logged as a warning and goes nowhere.
    ClickCallback OnListItemClicked;

    ClickableListItem() = default;
    // A copy (a pooled clone) looks its own button up and carries no callback of the original.
    ClickableListItem(const ClickableListItem& other);

    // The button on this element, looked up on first use and kept; null when there is none.
    UIButton* Button();

    // What a press of the button does: hands (Index, Data) to OnListItemClicked. A row that cannot
    // be chosen right now may answer the press itself instead.
    virtual void OnButtonClicked();

protected:
    // The first enabling connects the button's click; an element without a button logs an error
    // and stays unclickable.
    void OnEnable() override;
    void OnDestroy() override;

private:
    UIButton* uiButton = nullptr;
    bool buttonLookedUp = false;
    bool connected = false;
    int connection = 0;
};

} // namespace Tovan
