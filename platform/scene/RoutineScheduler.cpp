// Starts, resumes and stops a scene's routines in the order they were started.
#include "platform/scene/RoutineScheduler.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Tovan {

RoutineScheduler::~RoutineScheduler() {
    // Only roots are destroyed here. The frame of an awaited routine belongs to the Routine object
    // being awaited, normally a temporary inside the awaiting frame, and goes with it.
    for (auto& entry : entries) {
        if (entry->root) {
            entry->root.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    // Entries live on the heap because promises keep a pointer to them, which must survive growth
    // of the vector.
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId++;
    entry->scheduler = this;
    entry->owner = owner;
    entry->root = handle;
    entry->leaf = handle;
    handle.promise().entry = entry.get();
    RoutineEntry& started = *entry;
    entries.push_back(std::move(entry));
    // The id is copied out before the routine runs: one that ends without waiting is freed by
    // Collect below, and its entry with it.
    RoutineHandle result{started.id};
    Resume(started);
    Collect();
    return result;
}

// Runs an entry until it waits or ends. If A awaits B, A suspends with B as the leaf and the loop
// resumes B; when B ends, its final awaiter names A and the loop resumes A. The loop does not look
// at finished, so a routine that stops itself still runs on to its next wait.
void RoutineScheduler::Resume(RoutineEntry& entry) {
    entry.wait = RoutineWait::None;
    entry.condition = nullptr;
    ++resuming;
    // Starting an awaited routine and finishing one each suspend the running routine and name the
    // next; running them here rather than from inside the awaiters keeps the stack flat.
    do {
        entry.resumeLeaf = false;
        entry.leaf.resume();
    } while (entry.resumeLeaf);
    --resuming;
    // An exception in an awaited routine is rethrown in the one awaiting it, so what nobody caught
    // ends up in the root. The done() test leaves out routines that were merely stopped.
    if (entry.finished && entry.root && entry.root.done() && entry.root.promise().exception) {
        try {
            std::rethrow_exception(entry.root.promise().exception);
        } catch (const std::exception& error) {
            Log::Exception(error, "[RoutineScheduler] A routine ended with an exception");
        } catch (...) {
            Log::Write(LogLevel::Exception, "[RoutineScheduler] A routine ended with an unknown exception");
        }
        entry.root.promise().exception = nullptr;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries) {
        if (entry->id == handle.id) {
            entry->finished = true;
        }
    }
    // Does nothing while a routine is being resumed, which is how a routine can stop itself
    // without its frame being destroyed under it.
    Collect();
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    // Null marks routines without an owner; they must not be stopped as a group here.
    if (owner == nullptr) {
        return;
    }
    for (auto& entry : entries) {
        if (entry->owner == owner) {
            entry->finished = true;
        }
    }
    Collect();
}

void RoutineScheduler::StopAll() {
    for (auto& entry : entries) {
        entry->finished = true;
    }
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.IsSet() && std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
               return entry->id == handle.id && !entry->finished;
           });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& entry) { return !entry->finished; }));
}

void RoutineScheduler::BeginFrame(uint64_t newFrame, double newTime) {
    frame = newFrame;
    time = newTime;
}

void RoutineScheduler::RunRoutineStep() {
    // Entries started during this step are appended and have already run to their first wait.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries[i];
        // A wait begun in frame 5 has waitFrame 5, so it is passed over in frame 5 and looked at
        // from frame 6 on.
        if (entry.finished || entry.waitFrame >= frame) {
            continue;
        }
        bool ready = false;
        switch (entry.wait) {
        case RoutineWait::NextFrame:
            ready = true;
            break;
        case RoutineWait::Seconds:
            ready = time >= entry.wakeTime;
            break;
        case RoutineWait::Condition:
            ready = !entry.condition || entry.condition();
            break;
        default:
            break;
        }
        if (ready) {
            Resume(entry);
        }
    }
    Collect();
}

void RoutineScheduler::RunEndOfFrameStep() {
    // Must be set before the first Resume: an end-of-frame wait begun during this step in frame 7
    // then gets waitFrame 8 and is not resumed again in frame 7.
    inEndOfFrameStep = true;
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries[i];
        if (!entry.finished && entry.wait == RoutineWait::EndOfFrame && entry.waitFrame <= frame) {
            Resume(entry);
        }
    }
    inEndOfFrameStep = false;
    Collect();
}

void RoutineScheduler::Collect() {
    // The step loops and Resume still hold references to entries, so removal waits for a call made
    // when no routine is running.
    if (resuming > 0) {
        return;
    }
    // Destroying a frame may run destructors that start or stop routines, so detach first.
    std::vector<Routine::Handle> finishedRoots;
    // The remaining entries keep their order, and so routines keep resuming in the order they were
    // started.
    std::erase_if(entries, [&](const std::unique_ptr<RoutineEntry>& entry) {
        if (!entry->finished) {
            return false;
        }
        if (entry->root) {
            finishedRoots.push_back(entry->root);
        }
        return true;
    });
    for (Routine::Handle root : finishedRoots) {
        root.destroy();
    }
}

} // namespace Tovan
