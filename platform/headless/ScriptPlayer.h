// Plays a parsed input script into the frame loop, one frame per Step().
//
// Timing, precisely:
// - Frames are numbered from 0, the first Step(). Commands are read in order on the frame they
//   are reached, and every command up to the next frame boundary happens on that frame, in
//   script order: `down 0 5 5` then `move 0 9 9` put both events in one frame.
// - `frames N` is a boundary: the commands after it are reached N frames later (`frames 0` does
//   nothing). `wait S` is `frames ceil(S / frameTime - 1e-6)`, so a wait of exactly k frame times
//   is k frames despite rounding, and `wait 0` is nothing.
// - `tap X Y` is `down 0 X Y`, `frames 1`, `up 0 X Y`: the press on this frame, and on the next
//   frame the release first, then the commands after the tap.
// - `press NAME` is a tap at the point the press locator gives for NAME on the frame it is
//   reached. When it gives none, the run ends on that frame as with `quit`, and Error() says why.
// - `await SECONDS NAME` is a boundary reached again on every frame until the press locator finds
//   NAME; the commands after it come on that same frame. When SECONDS of the wall clock have gone
//   by first, the run ends on that frame as a failed `press` does. Each frame spent waiting yields
//   the thread for a moment, so the answers awaited get the machine's time.
// - `screenshot PATH` asks for a picture of the frame it is reached on, after that frame's events
//   have been handled and the frame drawn.
// - `quit`, or running out of commands, ends the run on the frame it is reached: that frame's
//   events, screenshots and quit flag come together, and the loop should finish the frame
//   (update, draw, screenshots) and then stop. Commands after `quit` are never played.
#pragma once

#include "platform/headless/ScriptCommand.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// What one frame of a script holds.
struct ScriptFrame {
    std::int64_t index = 0;
    // In engine pixels: origin at the bottom-left, y up.
    std::vector<InputEvent> events;
    // Relative paths of the screenshots asked for on this frame, in script order.
    std::vector<std::string> screenshots;
    // The run ends after this frame.
    bool quit = false;
};

class ScriptPlayer {
public:
    // `frameTime` is the fixed length of a frame in seconds (1/60 when it is not a positive
    // number, with a log line); `screenHeight` is the screen's height in pixels, used to turn the
    // script's top-left positions into the engine's bottom-left ones (y_engine = height - y).
    // `lines` holds the script line of each command (ScriptParseResult::lines), for errors; without
    // it errors count commands instead.
    ScriptPlayer(std::vector<ScriptCommand> commands, double frameTime, int screenHeight,
                 std::vector<int> lines = {});

    // Where a `press NAME` taps, in engine pixels; nothing when no visible object has that name.
    using PressLocator = std::function<std::optional<Vector2>(std::string_view name)>;
    // Without a locator every `press` and `await` fails.
    void SetPressLocator(PressLocator locator) { pressLocator = std::move(locator); }
    // Seconds of the wall clock from any fixed point; steady_clock's by default. Tests set their own.
    using WallClock = std::function<double()>;
    void SetWallClock(WallClock clock) { wallClock = std::move(clock); }

    // Plays the next frame. After the frame that quit, every call returns an empty frame that
    // quits again.
    ScriptFrame Step();

    // Whether a frame with the quit flag has been returned.
    bool Finished() const { return finished; }
    // Why the script stopped before its end ("line N: ..."); empty while nothing went wrong.
    const std::string& Error() const { return error; }
    // The index the next Step() will return.
    std::int64_t NextFrameIndex() const { return frameIndex; }
    double FrameTime() const { return frameTime; }

    // Frames a `wait` of this many seconds lasts at this frame time.
    static std::int64_t FramesForWait(double seconds, double frameTime);

private:
    InputEvent PointerEvent(InputEventType type, int pointerId, double x, double y,
                            PointerButton button = PointerButton::Left) const;
    // Puts a tap's press on this frame and its release on the next, at an engine position.
    void Tap(ScriptFrame& frame, Vector2 enginePosition);
    // "line N" for the command at `index`, or "command N" when the lines are unknown.
    std::string Where(std::size_t index) const;

    std::vector<ScriptCommand> commands;
    std::vector<int> lines;
    PressLocator pressLocator;
    WallClock wallClock;
    // When the `await` being played began, on the wall clock; negative while none is.
    double awaitStarted = -1;
    std::string error;
    double frameTime = 1.0 / 60.0;
    int screenHeight = 0;
    std::size_t next = 0;
    std::int64_t frameIndex = 0;
    // Commands are not read before this frame.
    std::int64_t resumeFrame = 0;
    // Releases of taps, delivered first on the following frame.
    std::vector<InputEvent> pendingReleases;
    bool finished = false;
};

} // namespace Tovan
