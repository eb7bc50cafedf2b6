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
// - `screenshot PATH` asks for a picture of the frame it is reached on, after that frame's events
//   have been handled and the frame drawn.
// - `quit`, or running out of commands, ends the run on the frame it is reached: that frame's
//   events, screenshots and quit flag come together, and the loop should finish the frame
//   (update, draw, screenshots) and then stop. Commands after `quit` are never played.
#pragma once

#include "platform/headless/ScriptCommand.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <string>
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
    ScriptPlayer(std::vector<ScriptCommand> commands, double frameTime, int screenHeight);

    // Plays the next frame. After the frame that quit, every call returns an empty frame that
    // quits again.
    ScriptFrame Step();

    // Whether a frame with the quit flag has been returned.
    bool Finished() const { return finished; }
    // The index the next Step() will return.
    std::int64_t NextFrameIndex() const { return frameIndex; }
    double FrameTime() const { return frameTime; }

    // Frames a `wait` of this many seconds lasts at this frame time.
    static std::int64_t FramesForWait(double seconds, double frameTime);

private:
    InputEvent PointerEvent(InputEventType type, int pointerId, double x, double y,
                            PointerButton button = PointerButton::Left) const;

    std::vector<ScriptCommand> commands;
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
