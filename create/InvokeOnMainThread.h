// The queue that brings actions from other threads onto the main thread: any thread queues, and
// the dispatcher runs everything queued, in queueing order, during the main thread's frame.
#pragma once

#include "platform/scene/Component.h"
#include "ui/Callback.h"

#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Tovan {

class InvokeOnMainThread : public Cloneable<InvokeOnMainThread> {
public:
    using Arguments = std::vector<std::any>;
    using MainThreadAction = Callback<void(const Arguments&)>;

    InvokeOnMainThread() = default;
    // A copy has empty queues and is not the dispatcher.
    InvokeOnMainThread(const InvokeOnMainThread& other) : Cloneable(other) {}

    // Main thread: creates the scene object "InvokeOnMainThread" with the dispatcher in the
    // current scene, once; later calls return the same dispatcher. Null, with an error, when there
    // is no scene.
    static InvokeOnMainThread* CreateInstance();
    // The dispatcher, or null before CreateInstance. Any thread.
    static InvokeOnMainThread* Instance();
    // Any thread: queues `action` to be called with `arg` on the main thread. Before
    // CreateInstance there is no queue: the action is dropped with a warning.
    static void Action(MainThreadAction action, Arguments arg = {});
    // Any thread: queues `action` for the main thread, where it runs only if what `alive` watches
    // still exists then (an answer for an owner that has gone in the meantime is dropped).
    template <typename T> static void ActionWhileAlive(std::weak_ptr<T> alive, std::function<void()> action) {
        Action([alive = std::move(alive), action = std::move(action)](const Arguments&) {
            if (alive.lock() != nullptr) {
                action();
            }
        });
    }

    // Any thread: the queueing itself. An action may queue further actions; they run in the same
    // frame.
    void QueueAction(MainThreadAction action, Arguments arg);
    // Empties both queues.
    void Init();
    // How many actions wait for the next frame.
    std::size_t PendingCount() const;

protected:
    // Runs every queued action while holding the lock, so a thread that queues meanwhile waits for
    // the frame's actions to end; an action must never wait for a thread that is queueing. An
    // action that throws is logged and ends the frame's run; those behind it run next frame.
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Read from any thread, so it is only touched under lockObj.
    static inline InvokeOnMainThread* instance = nullptr;
    // Guards both queues and the instance; re-entrant so that an action may queue.
    static inline std::recursive_mutex lockObj;

    // Kept in step: the n-th action is called with the n-th argument array.
    std::deque<MainThreadAction> actions;
    std::deque<Arguments> args;
};

} // namespace Tovan
