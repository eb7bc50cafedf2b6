// The worker's run loop and its locked flags.
#include "create/Worker.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <fmt/format.h>
#include <memory>
#include <typeinfo>
#include <utility>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#endif

namespace Tovan {

namespace {

std::string Demangle(const char* name) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                    std::free);
    if (status == 0 && readable) {
        return readable.get();
    }
#endif
    return name;
}

// C++ keeps no trace of where an exception was thrown; the best there is, is the worker thread's
// stack where it was caught, led by the exception's type.
std::string StackTrace(const std::type_info* type) {
    std::string trace =
        type != nullptr ? "  exception type " + Demangle(type->name()) : "  exception of unknown type";
#if __has_include(<execinfo.h>)
    void* frames[32];
    int count = ::backtrace(frames, 32);
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    for (int i = 0; symbols && i < count; ++i) {
        trace += "\n  at ";
        trace += symbols.get()[i];
    }
#endif
    return trace;
}

} // namespace

Worker::~Worker() {
    if (thread.joinable()) {
        Stop();
        Join();
    }
}

void Worker::StartWorker() {
    bool again = false;
    {
        std::lock_guard lock(stopLock);
        again = std::exchange(started, true);
    }
    if (again) {
        Log::Warning("[Worker] StartWorker: the worker has already been started; a worker runs once");
        return;
    }
    if (mode == WorkerMode::MainThreadSlices) {
        return;
    }
    thread = std::thread([this] { Run(); });
}

void Worker::SetStopped() {
    {
        std::lock_guard lock(stopLock);
        stopped = true;
    }
    // A copy, since the callback may destroy this worker (and with it the member) while it runs.
    Callback<void()> callback = OnStopped;
    if (callback) {
        callback();
    }
}

void Worker::Stop() {
    std::lock_guard lock(stopLock);
    stopping = true;
}

void Worker::Run() {
    Advance(std::nullopt);
}

bool Worker::RunSlice(std::chrono::steady_clock::duration budget) {
    {
        std::lock_guard lock(stopLock);
        if (mode != WorkerMode::MainThreadSlices || !started || stopped) {
            return stopped;
        }
    }
    return Advance(std::chrono::steady_clock::now() + budget);
}

bool Worker::Advance(std::optional<std::chrono::steady_clock::time_point> deadline) {
    bool ended = false;
    try {
        if (!std::exchange(begun, true)) {
            Begin();
        }
        for (bool passed = false;; passed = true) {
            if (Stopping()) {
                ended = true;
                break;
            }
            if (passed && deadline && std::chrono::steady_clock::now() >= *deadline) {
                break;
            }
            DoWork();
        }
    } catch (const std::exception& failure) {
        error = fmt::format("{}\n{}", failure.what(), StackTrace(&typeid(failure)));
        ended = true;
    } catch (...) {
        error = fmt::format("An exception of an unknown type\n{}", StackTrace(nullptr));
        ended = true;
    }
    if (ended) {
        // The callback may destroy this worker: nothing of it is touched after.
        SetStopped();
    }
    return ended;
}

void Worker::Join() {
    if (!thread.joinable()) {
        return;
    }
    if (thread.get_id() == std::this_thread::get_id()) {
        // The job is going away from its own OnStopped; the thread ends right after.
        thread.detach();
        return;
    }
    thread.join();
}

bool Worker::Stopping() const {
    std::lock_guard lock(stopLock);
    return stopping;
}

bool Worker::Stopped() const {
    std::lock_guard lock(stopLock);
    return stopped;
}

float Worker::Progress() const {
    std::lock_guard lock(progressLock);
    return progress;
}

void Worker::SetProgress(float value) {
    std::lock_guard lock(progressLock);
    progress = value;
}

} // namespace Tovan
