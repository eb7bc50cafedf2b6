// Records live input as a script that a headless run can replay, so that a player's session (and
// the bug in it) can be played back frame for frame.
#pragma once

#include "platform/input/InputEvent.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <span>

namespace Tovan {

class ScriptRecorder {
public:
    // Writes to `out`, which must outlive the recorder. `screenHeight` is the screen's height in
    // pixels, to turn the engine's bottom-left positions into the script's top-left ones.
    ScriptRecorder(std::ostream& out, int screenHeight);
    // Records into a new file (replacing an old one). Nothing, with a log line, when the file
    // cannot be created.
    static std::unique_ptr<ScriptRecorder> OpenFile(const std::filesystem::path& path, int screenHeight);

    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Records one frame's events, in order. The first call's frame becomes the script's frame 0;
    // a gap since the last frame with recorded events becomes `frames N`. Pointer down, move and
    // up, the wheel (its vertical amount) and the back key are recorded; a Quit event records
    // `quit` and ends the recording. Events with no script form (cancel, pause, resize, a dropped
    // file) are written as comments, so the record says that they happened. Each line is flushed
    // as it is written, so a crash keeps everything up to the frame before it.
    void RecordFrame(std::int64_t frameIndex, std::span<const InputEvent> events);
    // Ends the recording at this frame: the frames since the last events are written out so that
    // a replay runs as long as the session did. Later calls do nothing.
    void Finish(std::int64_t frameIndex);

    bool Finished() const { return finished; }
    // False once a write has failed (a full disk); the failure is logged once.
    bool Good() const { return good; }

private:
    void WriteLine(const std::string& line);
    void Record(const InputEvent& event);
    void CatchUpTo(std::int64_t frameIndex);

    std::unique_ptr<std::ofstream> ownedFile;
    std::ostream* out = nullptr;
    int screenHeight = 0;
    bool started = false;
    // The frame the script has reached: the last frame with events, or the first frame.
    std::int64_t scriptFrame = 0;
    bool finished = false;
    bool good = true;
};

} // namespace Tovan
