// Hands raw pointer events of its element to callbacks, for components that track pointers
// themselves (the picture's touch surface). Entries are called in the order they were added.
#pragma once

#include "platform/pointer/PointerHandlers.h"
#include "platform/scene/Component.h"

#include <functional>
#include <vector>

namespace Tovan {

// Routes each pointer event an element receives to the callbacks registered for its type. The
// handler overrides turn an interface call into an EventTriggerType and pass it to Fire, which
// walks the entries in order. The event travels by reference through all of them, so a change made
// by one callback is seen by the next.
enum class EventTriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    Cancel,
    Scroll
};

class EventTrigger : public Cloneable<EventTrigger>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerCancelHandler,
                     public IScrollHandler,
                     public IAnyButtonHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;

    // Several entries may share a type, and adding the same callback twice makes it run twice. The
    // callback must not be empty: Fire calls it unchecked, and an empty std::function throws.
    void AddEntry(EventTriggerType type, Callback callback) {
        entries.push_back({type, std::move(callback)});
    }
    void ClearEntries() { entries.clear(); }
    // Counts the entries of all types together.
    size_t EntryCount() const { return entries.size(); }

    void OnPointerDown(PointerEventData& event) override { Fire(EventTriggerType::PointerDown, event); }
    void OnPointerUp(PointerEventData& event) override { Fire(EventTriggerType::PointerUp, event); }
    void OnPointerClick(PointerEventData& event) override { Fire(EventTriggerType::PointerClick, event); }
    void OnBeginDrag(PointerEventData& event) override { Fire(EventTriggerType::BeginDrag, event); }
    void OnDrag(PointerEventData& event) override { Fire(EventTriggerType::Drag, event); }
    void OnEndDrag(PointerEventData& event) override { Fire(EventTriggerType::EndDrag, event); }
    void OnPointerCancel(PointerEventData& event) override { Fire(EventTriggerType::Cancel, event); }
    void OnScroll(PointerEventData& event) override { Fire(EventTriggerType::Scroll, event); }

private:
    struct Entry {
        EventTriggerType type;
        Callback callback;
    };

    void Fire(EventTriggerType type, PointerEventData& event) {
        // Copy: a callback may add or clear entries.
        std::vector<Entry> current = entries;
        // Walking the copy means that an entry added by a callback first runs at the next event,
        // and that entries cleared by a callback still run for this one.
        for (Entry& entry : current) {
            if (entry.type == type) {
                entry.callback(event);
            }
        }
    }

    std::vector<Entry> entries;
};

} // namespace Tovan
