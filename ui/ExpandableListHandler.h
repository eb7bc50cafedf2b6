// A vertical list with one fixed-height row per data object, real items only in the visible rows,
// and one row at a time that grows taller (expands) and shrinks back (collapses) with an
// animation, scrolling so that the grown row sits in the middle of the viewport.
//
// Contents: construction and set-up; expanding and collapsing; the rows (visibility, filling,
// recycling, sizing); scrolling to the middle; detaching on destruction. The placeholders, the
// pool and taking items back are PooledListRows', shared with the recycling list.
//
// Sections: setup, reset and refresh; expanding and collapsing; finding rows; filling and recycling
// the shown rows; placeholder heights and their animation; following and centring; scroll events;
// unhooking.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "ui/Callback.h"
#include "ui/ExpandableListItem.h"
#include "ui/ObjectPool.h"
#include "ui/PooledListRows.h"
#include "ui/RoutineStarter.h"
#include "ui/UIAnimation.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Tovan {

// The content (`listContainer`) is anchored at the viewport's top-left corner and laid out top to
// bottom by a vertical layout group that leaves the rows' heights alone. The handler reads the
// owner's data list itself, which must outlive it; it is a plain object owned by the screen that
// shows the list, and may be destroyed before the scene (it then unhooks itself).
template <typename T> class ExpandableListHandler : public PooledListRows<ExpandableListItem<T>> {
    using Rows = PooledListRows<ExpandableListItem<T>>;

public:
    using ItemCreatedCallback = Callback<void(ExpandableListItem<T>& item)>;

    // Called once for each newly made item, before its Initialize.
    ItemCreatedCallback OnItemCreated;

    // Makes the empty pool; nothing is shown until Setup.
    ExpandableListHandler(std::vector<T>& dataObjects, ExpandableListItem<T>& listItemTemplate,
                          SceneObject& listContainer, ScrollView& listScrollRect, float expandAnimDuration)
        : Rows(listItemTemplate, listContainer, listScrollRect), dataObjects(&dataObjects),
          expandAnimDuration(expandAnimDuration) {}
    ExpandableListHandler(const ExpandableListHandler&) = delete;
    ExpandableListHandler& operator=(const ExpandableListHandler&) = delete;
    ~ExpandableListHandler() { Detach(); }

    // Follows the scroll view, makes one normal-height placeholder per data object (only the
    // missing ones when called again), lays them out and shows the first rows.
    void Setup() {
        if (connection == 0) {
            connection = listScrollRect->onValueChanged.Connect([this](Vector2) { OnScrollValueChanged(); });
        }
        AddPlaceholders(dataObjects->size(), ListItemSize());
        RebuildLayout();
        Reset();
    }
    // Back to the top with every item pooled and no row expanded; placeholders keep their heights
    // until their rows are shown again.
    void Reset() {
        MoveContent({0, 0});
        ReturnAllItems();
        RebuildLayout();
        expandedItemIndex = -1;
        UpdateList(true);
    }
    // Sets the shown items up again, telling each whether its row is the expanded one.
    void Refresh() {
        for (int index = std::max(topItemIndex, 0); index <= bottomItemIndex && index < RowCount(); ++index) {
            if (ExpandableListItem<T>* item = ItemIn(*listItemPlaceholders[index])) {
                item->IsExpanded = index == expandedItemIndex;
                item->Setup((*dataObjects)[index], item->IsExpanded);
            }
        }
    }

    // Expanding and collapsing. Requests while an animation runs are ignored, and so is a
    // collapse of a row that is not the expanded one. While an animation runs the scroll view is
    // off, so the user cannot scroll; it is switched on again when the row's animation ends.

    // Grows a row to the normal height plus `extraHeight`, collapsing the expanded row (if another)
    // in the same animation, and scrolls the grown row to the middle of the viewport (its top to
    // the viewport's top when it is taller than the viewport), never past either end.
    void ExpandListItem(int index, float extraHeight) {
        if (isExpandingOrCollapsing || index < 0 || index >= RowCount()) {
            return;
        }
        if (expandedItemIndex != -1 && expandedItemIndex != index) {
            CollapseListItem(expandedItemIndex, true);
        }
        isExpandingOrCollapsing = true;
        float newHeight = NormalHeight() + extraHeight;
        ScrollToMiddle(index, newHeight);
        expandedItemIndex = index;
        expandedHeight = newHeight;
        AnimateHeight(*listItemPlaceholders[index], newHeight, [this] { EndAnimation(); });
        listScrollRect->StopMovement();
        listScrollRect->SetEnabled(false);
        StartFollower();
        if (ExpandableListItem<T>* item = ItemIn(*listItemPlaceholders[index])) {
            item->IsExpanded = true;
        }
    }
    // Shrinks the expanded row back to the normal height. On its own it also scrolls the row to the
    // middle; as part of expanding another row, that row's expansion does the scrolling.
    void CollapseListItem(int index, bool isExpandingNewItem) {
        if (isExpandingOrCollapsing || index != expandedItemIndex || index < 0 || index >= RowCount()) {
            return;
        }
        isExpandingOrCollapsing = true;
        SceneObject& placeholder = *listItemPlaceholders[index];
        bool alone = !isExpandingNewItem;
        AnimateHeight(placeholder, NormalHeight(), [this, &placeholder, alone] {
            if (ExpandableListItem<T>* item = ItemIn(placeholder)) {
                item->Collapsed();
            }
            if (alone) {
                EndAnimation();
            }
        });
        if (alone) {
            ScrollToMiddle(index, NormalHeight());
            expandedItemIndex = -1;
            listScrollRect->StopMovement();
            listScrollRect->SetEnabled(false);
            StartFollower();
        }
        if (ExpandableListItem<T>* item = ItemIn(placeholder)) {
            item->IsExpanded = false;
        }
    }

    // An expand or collapse animation is running.
    bool IsExpandingOrCollapsing() const { return isExpandingOrCollapsing; }
    // The expanded row, -1 when none, and its height.
    int ExpandedItemIndex() const { return expandedItemIndex; }
    float ExpandedHeight() const { return expandedHeight; }
    // The template's own size; its height is the normal row height.
    Vector2 ListItemSize() const { return listItemTemplate->Object().Rect().Size(); }
    // The item of type L shown in a row, or null when the row is out of range or empty.
    template <typename L> L* GetListItem(int index) const {
        if (index < 0 || index >= static_cast<int>(listItemPlaceholders.size()) ||
            listItemPlaceholders[index]->ChildCount() == 0) {
            return nullptr;
        }
        return listItemPlaceholders[index]->Child(0)->template GetComponent<L>();
    }

private:
    using Rows::AddPlaceholders, Rows::ItemIn, Rows::LiveScrollView, Rows::MoveContent, Rows::RebuildLayout,
        Rows::RemoveListItem, Rows::ReturnAllItems, Rows::SizeOf;
    using Rows::bottomItemIndex, Rows::connection, Rows::listContainer, Rows::listItemPlaceholders,
        Rows::listItemPool, Rows::listItemTemplate, Rows::listScrollRect, Rows::movingContent,
        Rows::topItemIndex;

    // Whether the row's rectangle overlaps the viewport vertically, edges touching not counting.
    bool IsVisible(const SceneObject& placeholder) const {
        const UIRect& rect = placeholder.Rect();
        float py = rect.AnchoredPosition().y;
        float h = SizeOf(rect).y;
        float cy = listScrollRect->ContentOffset().y;
        float vh = listScrollRect->ViewportSize().y;
        return -h / 2 - py < cy + vh && cy < h / 2 - py;
    }

    void UpdateList(bool reset) {
        if (reset) {
            topItemIndex = 0;
            bottomItemIndex = FillList(0, 1);
            return;
        }
        RecycleList();
        topItemIndex = FillList(topItemIndex, -1);
        bottomItemIndex = FillList(bottomItemIndex, 1);
    }

    // Gives every empty row an item from `start` in direction `step` while rows are visible;
    // returns the last visible row, or `start`. Rows filled upwards are added on top.
    int FillList(int start, int step) {
        int last = start;
        for (int index = start; index >= 0 && index < RowCount(); index += step) {
            SceneObject& placeholder = *listItemPlaceholders[index];
            if (!IsVisible(placeholder)) {
                break;
            }
            if (placeholder.ChildCount() == 0) {
                AddListItem(index, placeholder, step < 0);
            }
            last = index;
        }
        return last;
    }

    // Takes back the items of rows that left the viewport at either end; the list runs top to
    // bottom, so after a fling past a screen the search for a visible row goes along y.
    void RecycleList() {
        int count = RowCount();
        Rows::RecycleRows(
            count, count, [this](const SceneObject& placeholder) { return IsVisible(placeholder); },
            [this](Vector2 p) { return listScrollRect->ContentOffset().y > -p.y; });
    }

    void AddListItem(int index, SceneObject& placeholder, bool addingOnTop) {
        bool instantiated = false;
        SceneObject& object = listItemPool.GetObject(placeholder, instantiated);
        SizePlaceholder(index, placeholder, addingOnTop);
        UIRect& rect = object.Rect();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
        auto* item = object.GetComponent<ExpandableListItem<T>>();
        if (item == nullptr) {
            return;
        }
        const T& dataObject = (*dataObjects)[index];
        item->Index = index;
        item->ExpandableListHandler = this;
        if (instantiated) {
            if (OnItemCreated) {
                OnItemCreated(*item);
            }
            item->Initialize(dataObject);
        }
        item->IsExpanded = index == expandedItemIndex;
        item->Setup(dataObject, item->IsExpanded);
    }

    // Gives the row its height: the expanded height for the expanded row, else the normal one. A
    // row added on top moves the content by its change of height, so the rows in view stay put.
    void SizePlaceholder(int index, SceneObject& placeholder, bool addingOnTop) {
        float target = index == expandedItemIndex ? expandedHeight : NormalHeight();
        float current = SizeOf(placeholder.Rect()).y;
        if (addingOnTop && target != current) {
            Vector2 offset = listScrollRect->ContentOffset();
            offset.y += target - current;
            MoveContent(offset);
        }
        placeholder.Rect().SetSizeWithCurrentAnchors(1, target);
        MarkLayout();
    }

    // Animates the content so that the row, `newHeight` tall once its animation ends, sits in the
    // middle of the viewport, or its top at the viewport's top when it is taller than the viewport.
    // The content stays between its ends as they will be when the animations end: the expanded
    // row's extra height goes, the new one comes.
    void ScrollToMiddle(int index, float newHeight) {
        const UIRect& rect = listItemPlaceholders[index]->Rect();
        float py = rect.AnchoredPosition().y;
        float ph = SizeOf(rect).y;
        float cy = listScrollRect->ContentOffset().y;
        float vh = listScrollRect->ViewportSize().y;
        float normal = NormalHeight();
        float oldExtra = expandedItemIndex != -1 ? expandedHeight - normal : 0;
        float depth = newHeight / 2 - (py + ph / 2);
        if (expandedItemIndex != -1 && expandedItemIndex < index) {
            depth -= oldExtra;
        }
        float change = depth - (cy + vh / 2);
        if (newHeight > vh) {
            change -= newHeight / 2 - vh / 2;
        }
        float finalContent = listScrollRect->ContentSize().y - oldExtra + (newHeight - normal);
        float target = std::clamp(cy + change, 0.0f, std::max(0.0f, finalContent - vh));
        UIAnimation& scroll = UIAnimation::PositionY(listContainer->Rect(), target, expandAnimDuration);
        scroll.style = UIAnimation::Style::EaseOut;
        scroll.startOnFirstFrame = true;
        scroll.Play();
    }

    // A height animation of a row; `onEnd` runs when it ends, unless the handler is gone by then.
    void AnimateHeight(SceneObject& placeholder, float height, Callback<void()> onEnd) {
        UIAnimation& animation = UIAnimation::Height(placeholder.Rect(), height, expandAnimDuration);
        animation.style = UIAnimation::Style::EaseOut;
        animation.startOnFirstFrame = true;
        std::weak_ptr<const char> alive = lifetime;
        animation.OnAnimationFinished = [alive, onEnd = std::move(onEnd)](SceneObject&) {
            if (!alive.expired()) {
                onEnd();
            }
        };
        animation.Play();
    }

    void EndAnimation() {
        listScrollRect->SetEnabled(true);
        isExpandingOrCollapsing = false;
    }

    // The per-frame follower: at the end of every frame of an animation the rows are recycled and
    // filled for the moving content and growing row, once more after the animation has ended.
    // It runs on an object of its own, so it outlives the screen that started it.
    void StartFollower() { RoutineStarter::StartRoutine(Follow(lifetime)); }
    Routine Follow(std::weak_ptr<const char> alive) {
        while (true) {
            co_await EndOfFrame{};
            if (alive.expired()) {
                co_return;
            }
            UpdateList(false);
            MarkLayout();
            if (!isExpandingOrCollapsing) {
                co_return;
            }
        }
    }

    float NormalHeight() const { return ListItemSize().y; }
    int RowCount() const {
        return static_cast<int>(std::min(listItemPlaceholders.size(), dataObjects->size()));
    }
    void MarkLayout() {
        if (auto* layout = listContainer->template GetComponent<LayoutGroup>()) {
            layout->SetDirty();
        }
    }
    void OnScrollValueChanged() {
        if (!movingContent) {
            UpdateList(false);
        }
    }

    // Unhooks everything that could call back into a destroyed handler, and gives the user the
    // scroll view back if an animation was cut short.
    void Detach() {
        if (ScrollView* scroll = LiveScrollView()) {
            if (connection != 0) {
                scroll->onValueChanged.Disconnect(connection);
            }
            if (isExpandingOrCollapsing) {
                scroll->SetEnabled(true);
            }
        }
        Rows::ForgetItems([](ExpandableListItem<T>& item) { item.ExpandableListHandler = nullptr; });
    }

    std::vector<T>* dataObjects;
    float expandAnimDuration;
    int expandedItemIndex = -1;
    float expandedHeight = 0;
    bool isExpandingOrCollapsing = false;
    // Lets animation callbacks and the follower notice that the handler is gone.
    std::shared_ptr<const char> lifetime = std::make_shared<const char>('e');
};

template <typename T> void ExpandableListItem<T>::Expand(float extraHeight) {
    if (ExpandableListHandler != nullptr) {
        ExpandableListHandler->ExpandListItem(Index, extraHeight);
    }
}

template <typename T> void ExpandableListItem<T>::Collapse() {
    if (ExpandableListHandler != nullptr) {
        ExpandableListHandler->CollapseListItem(Index, false);
    }
}

} // namespace Tovan
