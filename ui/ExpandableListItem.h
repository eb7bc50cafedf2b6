// The base of the rows of an expandable list: set up with whether its row is expanded, able to ask
// its list to grow or shrink the row, and told when a collapse of its row has ended.
#pragma once

#include "ui/UIComponentBase.h"

namespace Tovan {

template <typename T> class ExpandableListHandler;

// A concrete row derives as `class DetailRow : public Cloneable<DetailRow, ExpandableListItem<T>>`.
// Items are stretched over their row's placeholder, so they follow its height as it animates.
template <typename T> class ExpandableListItem : public UIComponentBase {
public:
    // The row this item shows.
    int Index = 0;
    // The list that gave it the row; null once that list is gone.
    Tovan::ExpandableListHandler<T>* ExpandableListHandler = nullptr;
    // Whether its row is the expanded one.
    bool IsExpanded = false;

    // Once, when the pool has just made this item, before its first Setup.
    virtual void Initialize(const T& /*dataObject*/) {}
    // Each time the item is given a row, and again when the list is refreshed.
    virtual void Setup(const T& /*dataObject*/, bool /*isExpanded*/) {}
    // When the animation that collapsed its row has ended, if it still holds the row.
    virtual void Collapsed() {}
    // Each time the item goes back to the pool.
    virtual void Removed() {}

    // Grows its row by `extraHeight` over the normal row height (see ExpandListItem).
    void Expand(float extraHeight);
    // Shrinks its row back, if it is the expanded one.
    void Collapse();

protected:
    ExpandableListItem() = default;
    ExpandableListItem(const ExpandableListItem& other)
        : UIComponentBase(other), Index(other.Index), IsExpanded(other.IsExpanded) {}
};

} // namespace Tovan

// Expand and Collapse are defined with the handler.
#include "ui/ExpandableListHandler.h"
