// The base of a job that runs on a thread of its own, with a stop request, a progress value, an
// error text and a stopped state that other threads can poll. Where the platform has no threads
// the same job runs on the main thread instead, a slice of passes per frame.
#pragma once

#include "platform/runtime/Threading.h"
#include "ui/Callback.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Tovan {

enum class WorkerMode {
    // StartWorker starts a thread that runs the whole job.
    OwnThread,
    // StartWorker starts no thread; whoever polls the worker calls RunSlice every frame, which
    // runs passes on the calling thread until its time is used up.
    MainThreadSlices,
};

class Worker {
public:
    // The time a poller gives RunSlice each frame: a third of a frame at 60 frames a second.
    static constexpr std::chrono::milliseconds kFrameSlice{5};

    // What the platform offers: a thread of its own where there are threads.
    static constexpr WorkerMode PlatformMode() {
        return kPlatformHasThreads ? WorkerMode::OwnThread : WorkerMode::MainThreadSlices;
    }

    // Called once on the worker thread when the run has ended, after Stopped reads true. It must
    // not touch scene objects.
    Callback<void()> OnStopped;

    explicit Worker(WorkerMode mode = PlatformMode()) : mode(mode) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // Asks a thread started by StartWorker to stop and waits for its pass to finish. A job whose
    // passes use its own members calls Stop() and Join() in its own destructor, before they are gone.
    virtual ~Worker();

    // One pass of the job; called again and again until a stop is requested.
    virtual void DoWork() = 0;
    // Set-up before the first pass, on the worker thread.
    virtual void Begin() = 0;
    // Starts a new thread running Run, or in MainThreadSlices mode readies the run for RunSlice. A
    // worker runs once: a second call logs a warning and does nothing.
    virtual void StartWorker();
    // Marks the run as ended under the stop lock, then calls OnStopped.
    virtual void SetStopped();

    // Requests a stop; the pass that is running finishes first. May come before the start.
    void Stop();
    // The run loop: Begin, then DoWork until Stopping. An exception ends the run and is kept in
    // Error(); the worker reaches the stopped state in every case. Runs on the calling thread.
    void Run();
    // In MainThreadSlices mode, once started: goes on with the run on the calling thread, pass
    // after pass (at least one) until `budget` has gone or the run has ended, exactly as Run would.
    // Returns Stopped(). Does nothing in OwnThread mode or before the start.
    bool RunSlice(std::chrono::steady_clock::duration budget);
    WorkerMode Mode() const { return mode; }
    // Waits for the thread StartWorker made; returns at once when there is none, or when called
    // from that thread itself. Called by the worker's owner, on the thread that started it.
    void Join();

    // Whether a stop has been requested.
    bool Stopping() const;
    // Whether the run has ended. Once this reads true, everything the job wrote before the end
    // may be read without further locking.
    bool Stopped() const;
    // The progress value the job set; 0 until then.
    float Progress() const;
    void SetProgress(float value);
    // The exception's message, "\n" and the stack trace, when the run ended by an exception;
    // nothing otherwise. Read it only once Stopped reads true.
    const std::optional<std::string>& Error() const { return error; }

private:
    // Runs the loop until it ends or `deadline` has passed after a pass; SetStopped at the end.
    // Returns whether the run has ended.
    bool Advance(std::optional<std::chrono::steady_clock::time_point> deadline);

    WorkerMode mode;
    // Whether Begin has run; touched only by the thread that runs the passes.
    bool begun = false;
    std::optional<std::string> error;
    // The two locks are never held together.
    mutable std::mutex stopLock;
    mutable std::mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0;
    std::thread thread;
    // Guarded by stopLock, so that two threads cannot both start the worker.
    bool started = false;
};

} // namespace Tovan
