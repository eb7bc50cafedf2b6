// Turns script commands into per-frame input, keeping the frame accounting in one place.
#include "platform/headless/ScriptPlayer.h"

#include "platform/core/Log.h"

#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <thread>

namespace Tovan {

namespace {
// Inherits the call operator of each lambda, so they form one overload set and std::visit picks
// the handler by the command's type. A command type added to ScriptCommand without a handler in
// Step fails to compile.
template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;
} // namespace

// The parameters share their names with the members: inside the body a bare `frameTime` is the
// argument, not the field.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, double frameTime, int screenHeight,
                           std::vector<int> lines)
    : commands(std::move(commands)), lines(std::move(lines)), wallClock([] {
          // A steady clock does not jump when the system time is adjusted, so an `await` limit
          // measures real elapsed time.
          return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }),
      screenHeight(screenHeight) {
    // Infinity passes `> 0`, hence the separate finiteness test: dividing by it would turn every
    // wait into 0 frames. When the test fails, the member keeps its initial 1/60.
    if (std::isfinite(frameTime) && frameTime > 0) {
        this->frameTime = frameTime;
    } else {
        Log::Warning("[ScriptPlayer] Frame time {} is not a positive number; using 1/60 s", frameTime);
    }
}

std::int64_t ScriptPlayer::FramesForWait(double seconds, double frameTime) {
    // Written as negated comparisons so that NaN, which compares false with everything, also gives
    // 0 frames.
    if (!(seconds > 0) || !(frameTime > 0)) {
        return 0;
    }
    // The small allowance keeps 0.5 s at 1/60 s from becoming 31 frames through rounding.
    double frames = std::ceil(seconds / frameTime - 1e-6);
    // Far beyond any real run, and small enough that adding a frame index cannot overflow.
    constexpr std::int64_t kMostFrames = std::int64_t{1} << 62;
    // Must come before the cast, since converting a double outside the integer's range is
    // undefined. An infinite wait ends here too.
    if (frames >= static_cast<double>(kMostFrames)) {
        return kMostFrames;
    }
    // A wait of less than a millionth of a frame rounds up to 0 and so makes no boundary. At 1/60
    // s, 0.51 s is 30.6 frames and gives 31.
    return frames <= 0 ? 0 : static_cast<std::int64_t>(frames);
}

InputEvent ScriptPlayer::PointerEvent(InputEventType type, int pointerId, double x, double y,
                                      PointerButton button) const {
    InputEvent event;
    event.type = type;
    event.pointerId = pointerId;
    event.button = button;
    // Computed in double so that a recorder's exact inverse reproduces the engine's float.
    event.position = {static_cast<float>(x), static_cast<float>(static_cast<double>(screenHeight) - y)};
    return event;
}

// Only queues the two events and sets the resume frame. The caller must also set `boundary`,
// because Step compares `resumeFrame` only on entry and would otherwise go on reading commands on
// this frame.
void ScriptPlayer::Tap(ScriptFrame& frame, Vector2 enginePosition) {
    InputEvent press;
    press.type = InputEventType::PointerDown;
    press.pointerId = kPrimaryPointerId;
    press.position = enginePosition;
    frame.events.push_back(press);
    // Copied from the press, so the release carries the same pointer, button and position.
    InputEvent release = press;
    release.type = InputEventType::PointerUp;
    pendingReleases.push_back(release);
    resumeFrame = frame.index + 1;
}

// Called from a handler while `next` is still the index of the command being played. Without
// lines, index 0 reads "command 1".
std::string ScriptPlayer::Where(std::size_t index) const {
    if (index < lines.size()) {
        return fmt::format("line {}", lines[index]);
    }
    return fmt::format("command {}", index + 1);
}

// Delivers the releases left by the last frame, then plays commands until one sets a boundary or
// the list runs out. `resumeFrame` and `next` carry the position in the script from one call to
// the next.
ScriptFrame ScriptPlayer::Step() {
    ScriptFrame frame;
    frame.index = frameIndex++;
    if (finished) {
        frame.quit = true;
        return frame;
    }
    // Taken before any command is read, so in two taps in a row the first one's release precedes
    // the second one's press.
    frame.events = std::move(pendingReleases);
    // A moved-from vector has unspecified contents; clearing it keeps old releases from being sent
    // again.
    pendingReleases.clear();
    // `frames 3` reached on frame 10 sets 13: frames 11 and 12 return here, and frame 13 reads on.
    if (frame.index < resumeFrame) {
        return frame;
    }

    bool boundary = false;
    while (!boundary && next < commands.size()) {
        // A `return` inside a handler leaves only that handler; `next` still advances below.
        std::visit(
            Overloaded{
                [&](const PointerDownCommand& c) {
                    frame.events.push_back(
                        PointerEvent(InputEventType::PointerDown, c.pointerId, c.x, c.y, c.button));
                },
                [&](const PointerMoveCommand& c) {
                    frame.events.push_back(
                        PointerEvent(InputEventType::PointerMove, c.pointerId, c.x, c.y, c.button));
                },
                [&](const PointerUpCommand& c) {
                    frame.events.push_back(
                        PointerEvent(InputEventType::PointerUp, c.pointerId, c.x, c.y, c.button));
                },
                [&](const TapCommand& c) {
                    Tap(frame,
                        PointerEvent(InputEventType::PointerDown, kPrimaryPointerId, c.x, c.y).position);
                    boundary = true;
                },
                [&](const PressCommand& c) {
                    std::optional<Vector2> at = pressLocator ? pressLocator(c.name) : std::nullopt;
                    // Set for both outcomes: a tap needs the next frame for its release, and a
                    // failure must stop the reading.
                    boundary = true;
                    if (at) {
                        Tap(frame, *at);
                        return;
                    }
                    // Tapping somewhere else would go on to test the wrong thing.
                    error = fmt::format("{}: press \"{}\": no active, visible object has that name",
                                        Where(next), c.name);
                    Log::Error("[ScriptPlayer] {}", error);
                    finished = true;
                },
                [&](const AwaitCommand& c) {
                    std::optional<Vector2> at = pressLocator ? pressLocator(c.name) : std::nullopt;
                    if (at) {
                        // Resets the start time so that a later `await` measures its own time. No
                        // boundary is set, so the following commands play on this frame.
                        awaitStarted = -1;
                        return;
                    }
                    double now = wallClock();
                    if (awaitStarted < 0) {
                        awaitStarted = now;
                    }
                    boundary = true;
                    // Checked after the lookup, so an object that appears just as the time runs
                    // out still counts. With 0 seconds, a name missing on the first look fails at
                    // once.
                    if (now - awaitStarted >= c.seconds) {
                        error = fmt::format(
                            "{}: await \"{}\": no active, visible object had that name within {} s",
                            Where(next), c.name, c.seconds);
                        Log::Error("[ScriptPlayer] {}", error);
                        finished = true;
                        return;
                    }
                    // Played again on the next frame.
                    --next;
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                },
                [&](const WheelCommand& c) {
                    InputEvent event = PointerEvent(InputEventType::Wheel, kPrimaryPointerId, c.x, c.y);
                    event.wheel = {0, static_cast<float>(c.amount)};
                    frame.events.push_back(event);
                },
                [&](const BackKeyCommand&) {
                    InputEvent event;
                    event.type = InputEventType::BackKey;
                    frame.events.push_back(event);
                },
                [&](const DebugKeyCommand&) {
                    InputEvent event;
                    event.type = InputEventType::DebugConsoleKey;
                    frame.events.push_back(event);
                },
                [&](const TypeCommand& c) {
                    InputEvent event;
                    event.type = InputEventType::TextInput;
                    event.text = c.text;
                    frame.events.push_back(event);
                },
                [&](const EraseKeyCommand&) {
                    InputEvent event;
                    event.type = InputEventType::EraseKey;
                    frame.events.push_back(event);
                },
                [&](const FramesCommand& c) {
                    resumeFrame = frame.index + c.count;
                    // With a count of 0 the loop goes straight on to the next command on this
                    // frame.
                    boundary = c.count > 0;
                },
                [&](const WaitCommand& c) {
                    std::int64_t frames = FramesForWait(c.seconds, frameTime);
                    resumeFrame = frame.index + frames;
                    boundary = frames > 0;
                },
                [&](const ScreenshotCommand& c) {
                    // The shot shows what the commands before it did: the ones after it wait for
                    // the next frame, or a press written after it would already show as pressed.
                    frame.screenshots.push_back(c.path);
                    resumeFrame = frame.index + 1;
                    boundary = true;
                },
                [&](const QuitCommand&) {
                    finished = true;
                    boundary = true;
                },
            },
            commands[next]);
        ++next;
    }
    // A boundary in the last command postpones the end: a script of one `tap` presses on frame 0,
    // then releases and quits on frame 1. A closing `frames 5` likewise runs its frames before the
    // quit.
    if (!boundary && next >= commands.size()) {
        finished = true;
    }
    frame.quit = finished;
    return frame;
}

} // namespace Tovan
