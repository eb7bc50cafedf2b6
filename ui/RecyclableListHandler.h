// A scrolling list of any length that holds real items only in the rows overlapping the viewport:
// every data object gets a cheap empty placeholder, and items move between placeholders and a pool.
//
// Contents: construction and settings; data changes; scrolling to a row; the rows (visibility,
// filling, recycling); giving items; clicks; detaching on destruction. The placeholders, the pool
// and taking items back are PooledListRows', shared with the expandable list.
//
// Sections: data and item sizes; setup, reset and refresh; scrolling to a row; finding rows;
// filling and recycling the shown rows; scroll and click events; unhooking.
#pragma once

#include "platform/core/Log.h"
#include "platform/core/Vector2.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "ui/Callback.h"
#include "ui/ObjectPool.h"
#include "ui/PooledListRows.h"
#include "ui/RecyclableListItem.h"

#include <algorithm>
#include <any>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Tovan {

// The scroll view's content (`listContainer`) must be anchored at the viewport's top-left corner
// and laid out by a layout group that places its children from its top-left corner (a column or a
// grid); placeholders keep their centre pivot, so a placeholder's anchored position is its centre.
// The handler is a plain object owned by the screen that shows the list. It must not be copied,
// and it must be destroyed before the scene it lives in; destroying it first is safe: it
// disconnects from the scroll view, and its rows' presses and pooled items no longer reach it.
template <typename T> class RecyclableListHandler : public PooledListRows<RecyclableListItem<T>> {
    using Rows = PooledListRows<RecyclableListItem<T>>;

public:
    using ItemCreatedCallback = Callback<void(RecyclableListItem<T>& item)>;
    using ItemClickedCallback = Callback<void(const T& dataObject)>;

    // The cap of the constructor without one.
    static constexpr int kNoCap = std::numeric_limits<int32_t>::max();

    // Called once for each newly made item, before its Initialize.
    ItemCreatedCallback OnListItemCreated;
    // Called with the data object of a pressed row. Rows given out while this is unset are not
    // clickable: a press logs a warning.
    ItemClickedCallback OnListItemClicked;

    // Copies the data and makes the empty pool; nothing is shown until Setup.
    RecyclableListHandler(std::vector<T> dataObjects, RecyclableListItem<T>& listItemTemplate,
                          SceneObject& listContainer, ScrollView& listScrollRect)
        : RecyclableListHandler(std::move(dataObjects), kNoCap, listItemTemplate, listContainer,
                                listScrollRect) {}
    // The same, showing at most `maxItems` rows.
    RecyclableListHandler(std::vector<T> dataObjects, int maxItems, RecyclableListItem<T>& listItemTemplate,
                          SceneObject& listContainer, ScrollView& listScrollRect)
        : Rows(listItemTemplate, listContainer, listScrollRect), dataObjects(std::move(dataObjects)),
          maxItems(maxItems) {
        itemCount = CountFor(this->dataObjects.size(), maxItems);
    }
    RecyclableListHandler(const RecyclableListHandler&) = delete;
    RecyclableListHandler& operator=(const RecyclableListHandler&) = delete;
    virtual ~RecyclableListHandler() { Detach(); }

    // Data changes. Each one keeps the placeholders made so far, makes only the missing ones,
    // rebuilds the layout once and refills the list from its top.

    // Replaces the data, keeping the stored global data and cap.
    virtual void UpdateDataObjects(std::vector<T> newDataObjects) {
        UpdateDataObjects(std::move(newDataObjects), globalData, maxItems);
    }
    // Replaces the data and the global data; the cap becomes the new list's length.
    virtual void UpdateDataObjects(std::vector<T> newDataObjects, std::any newGlobalData) {
        int count = static_cast<int>(std::min<size_t>(newDataObjects.size(), kNoCap));
        UpdateDataObjects(std::move(newDataObjects), std::move(newGlobalData), count);
    }
    // Replaces the data, the global data and the cap.
    virtual void UpdateDataObjects(std::vector<T> newDataObjects, std::any newGlobalData, int newMaxItems) {
        globalData = std::move(newGlobalData);
        maxItems = newMaxItems;
        dataObjects = std::move(newDataObjects);
        itemCount = CountFor(dataObjects.size(), maxItems);
        SyncPlaceholdersObjects();
        Reset(true);
    }
    // Forces the item size ((0, 0): the template's own). Placeholders keep their size; items made
    // or given a row from now on get the new one.
    virtual void UpdateOverrideItemSize(Vector2 size) {
        overrideItemSize = size;
        Reset(true);
    }
    // Stores the values handed to every item, starts following the scroll view and shows the
    // first rows. Called once by the owner after construction.
    virtual void Setup(std::any newGlobalData, Vector2 newOverrideItemSize = {}) {
        globalData = std::move(newGlobalData);
        overrideItemSize = newOverrideItemSize;
        if (connection != 0) {
            listScrollRect->onValueChanged.Disconnect(connection);
        }
        connection = listScrollRect->onValueChanged.Connect([this](Vector2) { OnScrollValueChanged(); });
        SyncPlaceholdersObjects();
        Reset(true);
    }
    // Stops the scroll view's motion, optionally puts the list back at its top, takes every item
    // back and refills the visible rows. Ends a scroll-to animation.
    virtual void Reset(bool resetListPosition) {
        listScrollRect->StopMovement();
        if (resetListPosition) {
            MoveContent({0, 0});
        }
        ReturnAllItems();
        UpdateList(true);
        isAnimating = false;
    }
    // Sets the shown items up again with their (possibly changed) data objects; the list does not
    // move and keeps its items. Ends a scroll-to animation.
    virtual void Refresh() {
        listScrollRect->StopMovement();
        int last = std::min(bottomItemIndex, RowCount() - 1);
        for (int index = std::max(topItemIndex, 0); index <= last; ++index) {
            if (RecyclableListItem<T>* item = ItemIn(*listItemPlaceholders[index])) {
                item->Setup(index, dataObjects[index], globalData);
            }
        }
        isAnimating = false;
    }
    // Empties the list and its global data; the cap becomes 0, so a later one-argument
    // UpdateDataObjects shows nothing until a form with global data sets a new cap.
    virtual void ClearAll() {
        MoveContent({0, 0});
        UpdateDataObjects({}, std::any{});
        isAnimating = false;
    }
    // Empties the list, keeping the global data and the cap.
    virtual void ClearDataObjects() {
        MoveContent({0, 0});
        UpdateDataObjects(std::vector<T>{});
        isAnimating = false;
    }
    // The index of the first equal data object, or -1. Without == on T nothing is found unless a
    // subclass overrides this.
    virtual int GetDataObjectIndex(const T& dataObject) const {
        if constexpr (std::equality_comparable<T>) {
            auto it = std::find(dataObjects.begin(), dataObjects.end(), dataObject);
            return it == dataObjects.end() ? -1 : static_cast<int>(it - dataObjects.begin());
        } else {
            return -1;
        }
    }

    // Scrolling to a row. The routine moves the content at the end of each frame, eased out over
    // `duration` seconds, so that the row sits in the middle of the viewport, or as near as the
    // content's ends allow; the caller starts it (Component::StartRoutine). An empty routine comes
    // back for a row that is out of range or inactive. A later ScrollTo, Reset, Refresh, ClearAll
    // or ClearDataObjects ends it without another move.

    // ScrollTo the row of a data object (-1, an empty routine, when it is not in the list).
    virtual Routine ScrollTo(const T& dataObject, float duration) {
        // Named through a member pointer so that lists of ints, whose two overloads would be
        // ambiguous, still reach the (overridable) row form.
        Routine (RecyclableListHandler::*byRow)(int, float) = &RecyclableListHandler::ScrollTo;
        return (this->*byRow)(GetDataObjectIndex(dataObject), duration);
    }
    virtual Routine ScrollTo(int index, float duration) {
        if (index < 0 || index >= static_cast<int>(listItemPlaceholders.size()) ||
            !listItemPlaceholders[index]->ActiveSelf()) {
            return {};
        }
        animateFrom = listScrollRect->ContentOffset();
        animateTo = CentredOffset(listItemPlaceholders[index]->Rect().AnchoredPosition());
        time = 0;
        animDuration = duration;
        isAnimating = true;
        // A fling left running would carry the content away from the row once the animation ends.
        listScrollRect->StopMovement();
        return ScrollSteps(++animationGeneration, lifetime);
    }

    // The item of type L shown in a row, or null when the row is out of range, inactive or empty.
    template <typename L> L* GetListItem(int index) const {
        if (index < 0 || index >= static_cast<int>(listItemPlaceholders.size())) {
            return nullptr;
        }
        SceneObject& placeholder = *listItemPlaceholders[index];
        if (!placeholder.ActiveSelf() || placeholder.ChildCount() == 0) {
            return nullptr;
        }
        return placeholder.Child(0)->template GetComponent<L>();
    }

    // The number of rows: the smaller of the cap and the number of data objects. Placeholders()
    // may hold more, switched off.
    int ItemCount() const { return itemCount; }
    // The forced item size when one is set, else the template's own size.
    Vector2 ListItemSize() const {
        if (overrideItemSize.SquaredLength() >= 1e-10f) {
            return overrideItemSize;
        }
        return listItemTemplate->Object().Rect().Size();
    }
    const std::vector<T>& DataObjects() const { return dataObjects; }
    bool IsAnimating() const { return isAnimating; }

protected:
    using Rows::AddPlaceholders, Rows::ItemIn, Rows::LiveScrollView, Rows::MoveContent, Rows::RebuildLayout,
        Rows::RemoveListItem, Rows::ReturnAllItems, Rows::SizeOf;
    using Rows::bottomItemIndex, Rows::connection, Rows::listContainer, Rows::listItemPlaceholders,
        Rows::listItemPool, Rows::listItemTemplate, Rows::listScrollRect, Rows::movingContent,
        Rows::topItemIndex;

    // What the visibility test compares a placeholder with: the content offset and viewport size.
    struct View {
        Vector2 offset;
        Vector2 size;
    };

    View CurrentView() const { return {listScrollRect->ContentOffset(), listScrollRect->ViewportSize()}; }

    // Whether the placeholder is active and its rectangle overlaps the viewport, both taken in the
    // content's frame (origin at the content's top-left, y up), edges touching not counting.
    static bool IsVisible(const SceneObject& placeholder, const View& view) {
        if (!placeholder.ActiveSelf()) {
            return false;
        }
        const UIRect& rect = placeholder.Rect();
        Vector2 p = rect.AnchoredPosition();
        Vector2 s = SizeOf(rect);
        Vector2 c = view.offset;
        return c.y < s.y / 2 - p.y && -s.y / 2 - p.y < c.y + view.size.y &&
               p.x - s.x / 2 < view.size.x - c.x && p.x + s.x / 2 > -c.x;
    }
    bool IsVisible(const SceneObject& placeholder) const { return IsVisible(placeholder, CurrentView()); }

    // Activates one placeholder per row, making the missing ones, deactivates the rest and lays
    // the container out at once so that visibility can be tested straight away.
    void SyncPlaceholdersObjects() {
        size_t count = static_cast<size_t>(itemCount);
        for (size_t i = 0; i < std::min(count, listItemPlaceholders.size()); ++i) {
            listItemPlaceholders[i]->SetActive(true);
        }
        AddPlaceholders(count, ListItemSize());
        for (size_t i = count; i < listItemPlaceholders.size(); ++i) {
            listItemPlaceholders[i]->SetActive(false);
        }
        RebuildLayout();
    }

    // After a reset: fills downwards from the first visible row. On a scroll: takes back the
    // items of rows that left the viewport, then fills upwards and downwards.
    void UpdateList(bool reset) {
        View view = CurrentView();
        if (reset) {
            for (int index = 0; index < RowCount(); ++index) {
                if (IsVisible(*listItemPlaceholders[index], view)) {
                    topItemIndex = index;
                    break;
                }
            }
            bottomItemIndex = FillList(topItemIndex, 1, view);
            return;
        }
        RecycleList(view);
        topItemIndex = FillList(topItemIndex, -1, view);
        bottomItemIndex = FillList(bottomItemIndex, 1, view);
    }

    // Gives every empty row an item from `start` in direction `step` until a row is not visible;
    // returns the last visible row, or `start` when it is not visible itself.
    int FillList(int start, int step, const View& view) {
        int last = start;
        int count = static_cast<int>(listItemPlaceholders.size());
        for (int index = start; index >= 0 && index < count; index += step) {
            SceneObject& placeholder = *listItemPlaceholders[index];
            if (!IsVisible(placeholder, view)) {
                break;
            }
            if (placeholder.ChildCount() == 0) {
                AddListItem(index, placeholder);
            }
            last = index;
        }
        return last;
    }

    // Takes back the items of rows that left the viewport at either end, placeholders past the
    // rows included; after a fling past a screen the search for a visible row goes along the
    // list's own axis.
    void RecycleList(const View& view) {
        Rows::RecycleRows(
            static_cast<int>(listItemPlaceholders.size()), RowCount(),
            [&view](const SceneObject& placeholder) { return IsVisible(placeholder, view); },
            [this, &view](Vector2 p) {
                return listScrollRect->vertical ? view.offset.y > -p.y : p.x < -view.offset.x;
            });
    }

    // Gives a row an item from the pool and sets it up with the row's data object.
    void AddListItem(int index, SceneObject& placeholder) {
        if (index < 0 || index >= static_cast<int>(dataObjects.size())) {
            return;
        }
        bool instantiated = false;
        SceneObject& object = listItemPool.GetObject(placeholder, instantiated);
        auto* item = object.GetComponent<RecyclableListItem<T>>();
        if (item == nullptr) {
            return;
        }
        const T& dataObject = dataObjects[index];
        item->Index = index;
        if (OnListItemClicked) {
            item->Data = dataObject;
            item->OnListItemClicked = [this](int row, const std::any& data) { OnItemClicked(row, data); };
        } else {
            item->Data.reset();
            item->OnListItemClicked = nullptr;
        }
        if (overrideItemSize != Vector2{}) {
            object.Rect().SetSize(overrideItemSize);
        }
        if (instantiated) {
            if (OnListItemCreated) {
                OnListItemCreated(*item);
            }
            item->Initialize(dataObject, globalData);
        }
        item->Setup(index, dataObject, globalData);
    }

    // The data objects (a private copy) and what every item is handed along with them.
    std::vector<T> dataObjects;
    std::any globalData;
    int maxItems = kNoCap;
    Vector2 overrideItemSize;
    int itemCount = 0;
    // The scroll-to animation.
    bool isAnimating = false;
    Vector2 animateFrom;
    Vector2 animateTo;
    float time = 0;
    float animDuration = 0;

private:
    // The rows that have a placeholder: all of them once Setup has run.
    int RowCount() const { return std::min(itemCount, static_cast<int>(listItemPlaceholders.size())); }
    static int CountFor(size_t dataCount, int cap) {
        return std::max(0,
                        static_cast<int>(std::min<size_t>(dataCount, static_cast<size_t>(std::max(cap, 0)))));
    }
    static float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

    // The content offset that centres a row at `p`, kept between the content's two ends (content
    // shorter than the viewport stays at its start).
    Vector2 CentredOffset(Vector2 p) const {
        View view = CurrentView();
        Vector2 content = listScrollRect->ContentSize();
        Vector2 target = view.offset;
        if (listScrollRect->vertical) {
            target.y = std::clamp(-p.y - view.size.y / 2, 0.0f, std::max(0.0f, content.y - view.size.y));
        } else {
            target.x = std::clamp(view.size.x / 2 - p.x, std::min(0.0f, view.size.x - content.x), 0.0f);
        }
        return target;
    }

    Routine ScrollSteps(uint64_t generation, std::weak_ptr<const char> alive) {
        while (true) {
            co_await EndOfFrame{};
            if (alive.expired() || generation != animationGeneration || !isAnimating) {
                co_return;
            }
            time += listContainer->GetScene().DeltaTime();
            float t = animDuration > 0 ? std::clamp(EaseOut(time / animDuration), 0.0f, 1.0f) : 1.0f;
            listScrollRect->SetContentOffset(animateFrom + (animateTo - animateFrom) * t);
            if (time >= animDuration) {
                isAnimating = false;
                co_return;
            }
        }
    }

    void OnScrollValueChanged() {
        if (!movingContent) {
            UpdateList(false);
        }
    }

    // The click step: a row's press becomes OnListItemClicked with its data object.
    void OnItemClicked(int, const std::any& data) {
        if (!OnListItemClicked) {
            return;
        }
        if (const T* dataObject = std::any_cast<T>(&data)) {
            ItemClickedCallback callback = OnListItemClicked;
            callback(*dataObject);
        }
    }

    // Unhooks everything that could call back into a destroyed handler.
    void Detach() {
        if (ScrollView* scroll = LiveScrollView(); scroll != nullptr && connection != 0) {
            scroll->onValueChanged.Disconnect(connection);
        }
        Rows::ForgetItems([](RecyclableListItem<T>& item) { item.OnListItemClicked = nullptr; });
    }

    uint64_t animationGeneration = 0;
    // Lets a running scroll-to routine notice that its handler is gone.
    std::shared_ptr<const char> lifetime = std::make_shared<const char>('l');
};

} // namespace Tovan
