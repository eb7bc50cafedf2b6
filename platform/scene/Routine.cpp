// The routine coroutine type and its waits.
#include "platform/scene/Routine.h"

#include "platform/scene/RoutineScheduler.h"

namespace Tovan {

// A routine runs only under a scheduler: Start gives the first one its entry and each awaited
// routine inherits it here, so the entry is never missing while routines run.
void Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineEntry* entry = parent.promise().entry;
    child.promise().entry = entry;
    child.promise().continuation = parent;
    if (entry != nullptr) {
        entry->leaf = child;
        entry->resumeLeaf = true;
    }
}

void Routine::Awaiter::await_resume() {
    if (child && child.promise().exception) {
        std::rethrow_exception(child.promise().exception);
    }
}

void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.entry == nullptr) {
        return;
    }
    if (promise.continuation) {
        promise.entry->leaf = promise.continuation;
        promise.entry->resumeLeaf = true;
        return;
    }
    promise.entry->finished = true;
}

bool Routine::promise_type::WaitAwaiter::await_ready() const noexcept {
    return kind == 3 && condition && condition();
}

void Routine::promise_type::WaitAwaiter::await_suspend(Handle suspended) noexcept {
    RoutineEntry* entry = promise->entry;
    if (entry == nullptr) {
        return;
    }
    RoutineScheduler& scheduler = *entry->scheduler;
    entry->leaf = suspended;
    entry->waitFrame = scheduler.frame;
    switch (kind) {
    case 0:
        entry->wait = RoutineWait::NextFrame;
        break;
    case 1:
        entry->wait = RoutineWait::EndOfFrame;
        // A wait for the end of the frame begun while frames are being ended is for the next one.
        entry->waitFrame = scheduler.frame + (scheduler.inEndOfFrameStep ? 1 : 0);
        break;
    case 2:
        entry->wait = RoutineWait::Seconds;
        entry->wakeTime = scheduler.time + static_cast<double>(seconds);
        break;
    default:
        entry->wait = RoutineWait::Condition;
        entry->condition = condition;
        break;
    }
}

} // namespace Tovan
