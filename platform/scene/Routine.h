// Routines: C++20 coroutines that the frame loop resumes. A routine runs at once until its first
// wait, then continues when the wait is over:
//     co_await NextFrame{};        // during the next frame's routine step
//     co_await EndOfFrame{};       // at the end of this frame, after layout
//     co_await WaitSeconds{0.5f};  // on the first frame at least 0.5 s of game time later
//     co_await WaitUntil{[&] { return done; }};
//     co_await OtherRoutine();     // runs another routine to its end, then continues
// An exception escaping a routine is logged and ends the whole routine; it never reaches the frame loop.
//
// No wait hands control straight to another coroutine (no await_suspend returns a handle): that
// needs guaranteed tail calls, which some targets lack. Passing control between an awaiting and an
// awaited routine instead suspends the one and asks the scheduler to resume the other, so the
// stack stays flat however deeply routines await each other.
#pragma once

#include "platform/scene/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Tovan {

class RoutineScheduler;
struct RoutineEntry;

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = Coroutines::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Whether this object holds a routine that has not been started or awaited yet.
    bool IsValid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it inside the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;
        Coroutines::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        Coroutines::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { exception = std::current_exception(); }

        // The waits a routine may use.
        struct WaitAwaiter {
            promise_type* promise;
            int kind;
            float seconds;
            std::function<bool()> condition;
            bool await_ready() const noexcept;
            void await_suspend(Handle suspended) noexcept;
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(NextFrame) noexcept { return {this, 0, 0, {}}; }
        WaitAwaiter await_transform(EndOfFrame) noexcept { return {this, 1, 0, {}}; }
        WaitAwaiter await_transform(WaitSeconds wait) noexcept { return {this, 2, wait.seconds, {}}; }
        WaitAwaiter await_transform(WaitUntil wait) noexcept {
            return {this, 3, 0, std::move(wait.condition)};
        }
        Awaiter await_transform(Routine&& routine) noexcept { return std::move(routine).operator co_await(); }
    };

private:
    friend class RoutineScheduler;
    Handle Release() { return std::exchange(handle, {}); }
    void Destroy() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }

    Handle handle;
};

// Identifies a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsSet() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace Tovan
