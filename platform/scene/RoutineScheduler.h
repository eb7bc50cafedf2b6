// Runs the routines of a scene: started routines wait for frames, the end of a frame, game time or
// a condition, and are resumed by the frame loop in the order they were started.
#pragma once

#include "platform/scene/Routine.h"

#include <memory>
#include <vector>

namespace Tovan {

class Component;

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, Condition };

struct RoutineEntry {
    uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    const Component* owner = nullptr;
    Routine::Handle root;
    // The innermost routine of the chain of awaited ones: the one that waits or runs.
    Coroutines::coroutine_handle<> leaf;
    // Set when control passes between an awaiting and an awaited routine: the scheduler resumes
    // the new leaf at once, before returning to the frame loop.
    bool resumeLeaf = false;
    RoutineWait wait = RoutineWait::None;
    uint64_t waitFrame = 0;
    double wakeTime = 0;
    std::function<bool()> condition;
    bool finished = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine; it runs at once until its first wait. `owner` (may be null) lets the
    // scene stop the routines of a component. Returns an unset handle for an empty routine.
    RoutineHandle Start(Routine routine, const Component* owner);
    // Ends a routine where it waits; its frame and those of the routines it awaits are destroyed.
    // Stopping an ended or unknown routine does nothing. A routine may stop itself.
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Frame loop steps: the routine step resumes next-frame, seconds and condition waits; the
    // end-of-frame step resumes end-of-frame waits. Waits begun during a step are not resumed by it.
    void BeginFrame(uint64_t frame, double time);
    void RunRoutineStep();
    void RunEndOfFrameStep();

    uint64_t Frame() const { return frame; }
    double Time() const { return time; }

private:
    friend struct Routine::promise_type::WaitAwaiter;
    friend struct Routine::FinalAwaiter;

    void Resume(RoutineEntry& entry);
    void Collect();

    std::vector<std::unique_ptr<RoutineEntry>> entries;
    uint64_t nextId = 1;
    uint64_t frame = 0;
    double time = 0;
    int resuming = 0;
    bool inEndOfFrameStep = false;
};

} // namespace Tovan
