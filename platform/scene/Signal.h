// A list of callbacks that can be connected and disconnected while it is being emitted.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Tovan {

// Copying a signal gives an empty one: connections capture their receivers, and a cloned object
// must not call into the original's receivers. Components connect their own handlers when created.
template <typename... Args> class Signal {
public:
    using Callback = std::function<void(Args...)>;
    using ConnectionId = int;

    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) {
        Clear();
        return *this;
    }

    // Adds a callback; returns an id for Disconnect. Callbacks run in connection order.
    ConnectionId Connect(Callback callback) {
        ConnectionId id = nextId++;
        slots.push_back({id, std::move(callback)});
        return id;
    }
    void Disconnect(ConnectionId id) {
        for (Slot& slot : slots) {
            if (slot.id == id) {
                slot.callback = nullptr;
            }
        }
        Compact();
    }
    void Clear() {
        for (Slot& slot : slots) {
            slot.callback = nullptr;
        }
        Compact();
    }
    bool Empty() const {
        for (const Slot& slot : slots) {
            if (slot.callback) {
                return false;
            }
        }
        return true;
    }

    // Calls every connected callback. A callback connected during the emission is not called by it;
    // one disconnected during it is not called after its disconnection.
    void Emit(Args... args) {
        ++emitting;
        size_t count = slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (slots[i].callback) {
                // Copy: the callback may disconnect itself and drop its own state.
                Callback callback = slots[i].callback;
                callback(args...);
            }
        }
        --emitting;
        Compact();
    }

private:
    struct Slot {
        ConnectionId id;
        Callback callback;
    };

    void Compact() {
        if (emitting == 0) {
            std::erase_if(slots, [](const Slot& slot) { return !slot.callback; });
        }
    }

    std::vector<Slot> slots;
    ConnectionId nextId = 1;
    int emitting = 0;
};

} // namespace Tovan
