// The rows that the recycling and the expandable list share: one cheap placeholder per row in the
// list's content, real items from a pool only in the rows that overlap the viewport, and the run
// of rows that hold them.
//
// Contents: construction; the rows (placeholders, taking items back, recycling the ends of the
// shown run); moving the content; unhooking on destruction.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "ui/ObjectPool.h"

#include <algorithm>
#include <vector>

namespace Tovan {

// `Item` is the lists' row component (RecyclableListItem<T>, ExpandableListItem<T>); it is told
// by Removed() when it goes back to the pool. A list derives from this and keeps the rest: which
// rows are visible, how a row gets its item, and when the list follows its scroll view.
template <typename Item> class PooledListRows {
public:
    PooledListRows(const PooledListRows&) = delete;
    PooledListRows& operator=(const PooledListRows&) = delete;

    // The first and last row holding an item (equal, possibly empty, when nothing is shown).
    int TopItemIndex() const { return topItemIndex; }
    int BottomItemIndex() const { return bottomItemIndex; }
    // Every placeholder made so far, in row order.
    const std::vector<SceneObject*>& Placeholders() const { return listItemPlaceholders; }
    const ObjectPool& Pool() const { return listItemPool; }

protected:
    // Makes the empty pool of clones of the template, in a container of its own inside the list's
    // content that its layout group leaves out.
    PooledListRows(Item& listItemTemplate, SceneObject& listContainer, ScrollView& listScrollRect)
        : listItemTemplate(&listItemTemplate), listContainer(&listContainer), listScrollRect(&listScrollRect),
          poolContainer(&CreateIgnoredPoolContainer(listContainer)),
          listItemPool(listItemTemplate.Object(), 0, *poolContainer, PoolBehaviour::ObjectActive),
          containerRef(&listContainer), scrollRef(&listScrollRect.Object()) {}
    ~PooledListRows() = default;

    // Makes the missing placeholders, `size` each, until there are `count`; the ones made before
    // keep their size.
    void AddPlaceholders(size_t count, Vector2 size) {
        while (listItemPlaceholders.size() < count) {
            SceneObject& placeholder = listContainer->CreateChild("list_item");
            placeholder.Rect().SetSize(size);
            listItemPlaceholders.push_back(&placeholder);
        }
    }

    // Lays the content out at once, so that visibility can be tested straight away.
    void RebuildLayout() {
        if (auto* layout = listContainer->GetComponent<LayoutGroup>()) {
            layout->RebuildImmediate();
        }
    }

    // Hands a row's item back to the pool and tells it so; a row without exactly one child is left.
    void RemoveListItem(SceneObject& placeholder) {
        if (placeholder.ChildCount() != 1) {
            return;
        }
        SceneObject& object = *placeholder.Child(0);
        auto* item = object.GetComponent<Item>();
        ObjectPool::ReturnObjectToPool(object);
        if (item != nullptr) {
            item->Removed();
        }
    }

    // Takes back every item that a row holds.
    void ReturnAllItems() {
        for (ObjectPoolItem* poolItem : listItemPool.Items()) {
            SceneObject* placeholder = poolItem->isInPool ? nullptr : poolItem->Object().Parent();
            if (placeholder != nullptr) {
                RemoveListItem(*placeholder);
            }
        }
    }

    // Takes back the items of the shown rows that left the viewport at either end, among the first
    // `count` rows, as `visible(placeholder)` tells. When every shown row left at once (a fling
    // past a screen), finds the first visible row among the first `rows`, from the old place
    // onwards in the direction the content went, and makes it the only shown row, for the fills to
    // grow from; `wentPast(anchoredPosition)` tells whether the content went past a row there.
    template <typename Visible, typename WentPast>
    void RecycleRows(int count, int rows, const Visible& visible, const WentPast& wentPast) {
        if (count == 0) {
            return;
        }
        while (topItemIndex <= bottomItemIndex && topItemIndex >= 0 && topItemIndex < count &&
               !visible(*listItemPlaceholders[topItemIndex])) {
            RemoveListItem(*listItemPlaceholders[topItemIndex]);
            ++topItemIndex;
        }
        while (bottomItemIndex >= topItemIndex && bottomItemIndex >= 0 && bottomItemIndex < count &&
               !visible(*listItemPlaceholders[bottomItemIndex])) {
            RemoveListItem(*listItemPlaceholders[bottomItemIndex]);
            --bottomItemIndex;
        }
        if (topItemIndex <= bottomItemIndex || rows == 0) {
            return;
        }
        // After the data shrank both indices may point past the rows; the last row is the nearest.
        int anchor = topItemIndex < rows ? topItemIndex : std::clamp(bottomItemIndex, 0, rows - 1);
        int step = wentPast(listItemPlaceholders[anchor]->Rect().AnchoredPosition()) ? 1 : -1;
        for (int index = anchor; index >= 0 && index < rows; index += step) {
            if (visible(*listItemPlaceholders[index])) {
                topItemIndex = index;
                bottomItemIndex = index;
                return;
            }
        }
    }

    // Moves the content without the move refilling the list (the caller refills it): the list's
    // scroll handler does nothing while `movingContent` is set.
    void MoveContent(Vector2 offset) {
        bool wasMoving = movingContent;
        movingContent = true;
        listScrollRect->SetContentOffset(offset);
        movingContent = wasMoving;
    }

    // Point-anchored rectangles (what layout groups leave) need no walk up to the canvas.
    static Vector2 SizeOf(const UIRect& rect) {
        return rect.AnchorMin() == rect.AnchorMax() ? rect.SizeDelta() : rect.Size();
    }

    // The item a row holds, or null when it holds none.
    static Item* ItemIn(const SceneObject& placeholder) {
        return placeholder.ChildCount() == 1 ? placeholder.Child(0)->GetComponent<Item>() : nullptr;
    }

    // The list's scroll view, or null once the scene has destroyed it.
    ScrollView* LiveScrollView() const {
        SceneObject* scrollObject = scrollRef.Get();
        if (scrollObject == nullptr) {
            return nullptr;
        }
        for (ScrollView* scroll : scrollObject->GetComponents<ScrollView>()) {
            if (scroll == listScrollRect) {
                return scroll;
            }
        }
        return nullptr;
    }

    // Unhooks the pool's items from a list that is going away, unless the scene has destroyed the
    // content and them already: none goes back to the pool through it any more, and `forget(item)`
    // drops each item's own links to the list.
    template <typename Forget> void ForgetItems(const Forget& forget) {
        if (containerRef.Get() == nullptr) {
            return;
        }
        for (ObjectPoolItem* poolItem : listItemPool.Items()) {
            poolItem->pool = nullptr;
            if (auto* item = poolItem->Object().GetComponent<Item>()) {
                forget(*item);
            }
        }
    }

    Item* listItemTemplate;
    SceneObject* listContainer;
    ScrollView* listScrollRect;
    SceneObject* poolContainer;
    ObjectPool listItemPool;
    std::vector<SceneObject*> listItemPlaceholders;
    int topItemIndex = 0;
    int bottomItemIndex = 0;
    // The list's subscription to its scroll view's moves (0 when none).
    int connection = 0;
    bool movingContent = false;

private:
    static SceneObject& CreateIgnoredPoolContainer(SceneObject& container) {
        SceneObject& pool = ObjectPool::CreatePoolContainer(container, "pool_container");
        pool.AddComponent<LayoutElement>()->ignoreLayout = true;
        return pool;
    }

    ObjectRef containerRef;
    ObjectRef scrollRef;
};

} // namespace Tovan
