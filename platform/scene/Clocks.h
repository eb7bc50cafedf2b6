// The two clocks the game reads: the frame clock (game time, advanced by the frame loop) and the
// UTC wall clock. Both are interfaces so that tests and headless runs can drive them.
#pragma once

#include <chrono>
#include <cstdint>

namespace Tovan {

// Gives the duration of each new frame.
class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    // Seconds since the previous frame; called once per frame by the frame loop.
    virtual float NextFrameDelta() = 0;
};

// Every frame lasts the same time: headless runs and tests.
class FixedFrameClock final : public IFrameClock {
public:
    explicit FixedFrameClock(float seconds) : seconds(seconds) {}
    float NextFrameDelta() override { return seconds; }

private:
    float seconds;
};

// Real elapsed time from a monotonic source, capped so that a stall (a debugger, a suspended
// laptop) does not make animations jump.
class SteadyFrameClock final : public IFrameClock {
public:
    explicit SteadyFrameClock(float maxDelta = 0.1f) : maxDelta(maxDelta) {}
    float NextFrameDelta() override {
        auto now = std::chrono::steady_clock::now();
        float delta = started ? std::chrono::duration<float>(now - last).count() : 0.0f;
        started = true;
        last = now;
        return delta > maxDelta ? maxDelta : delta;
    }

private:
    float maxDelta;
    bool started = false;
    std::chrono::steady_clock::time_point last;
};

// Current UTC time.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
};

class SystemWallClock final : public IWallClock {
public:
    std::chrono::system_clock::time_point UtcNow() const override { return std::chrono::system_clock::now(); }
};

// A wall clock that only moves when told to; for tests.
class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(std::chrono::system_clock::time_point start = {}) : now(start) {}
    std::chrono::system_clock::time_point UtcNow() const override { return now; }
    // Rounds to the clock's tick, so that advancing by 50 ms moves exactly 50 ms.
    void Advance(std::chrono::duration<double> by) {
        now += std::chrono::round<std::chrono::system_clock::duration>(by);
    }
    void Set(std::chrono::system_clock::time_point value) { now = value; }

private:
    std::chrono::system_clock::time_point now;
};

} // namespace Tovan
