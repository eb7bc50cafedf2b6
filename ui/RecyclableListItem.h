// The base of the rows of a recycling list: set up once when made, again each time it is given a
// row, and told when it goes back to the pool.
#pragma once

#include "ui/ClickableListItem.h"

#include <any>

namespace Tovan {

// A concrete row derives as `class PictureRow : public Cloneable<PictureRow, RecyclableListItem<T>>`.
template <typename T> class RecyclableListItem : public ClickableListItem {
public:
    // Once, when the pool has just made this item, before its first Setup.
    virtual void Initialize(const T& dataObject, const std::any& globalData) = 0;
    // Each time the item is given a row, and again when the list is refreshed.
    virtual void Setup(int index, const T& dataObject, const std::any& globalData) = 0;
    // Each time the item goes back to the pool.
    virtual void Removed() = 0;

protected:
    RecyclableListItem() = default;
    RecyclableListItem(const RecyclableListItem& other) = default;
};

} // namespace Tovan
