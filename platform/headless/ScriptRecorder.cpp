// Writes live input as script lines, converting positions back to top-left pixels with numbers
// chosen so that the replay reproduces the engine's values bit for bit.
#include "platform/headless/ScriptRecorder.h"

#include "platform/core/FromChars.h"
#include "platform/core/Log.h"
#include "platform/headless/Script.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Tovan {

namespace {

// The shortest decimal (at most 17 significant digits) for `value` that `rebuild` turns back
// into exactly `target`. Live positions are floats; printing the double of a float in full
// would give 17-digit noise for every touch.
template <typename Rebuild> double ShortestExact(double value, float target, Rebuild rebuild) {
    for (int digits = 1; digits <= 17; ++digits) {
        std::string text = fmt::format("{:.{}g}", value, digits);
        double parsed = 0;
        FromChars(text.data(), text.data() + text.size(), parsed);
        if (rebuild(parsed) == target) {
            return parsed;
        }
    }
    return value;
}

const char* Describe(InputEventType type) {
    switch (type) {
    case InputEventType::PointerCancel:
        return "pointer cancelled";
    case InputEventType::FileDropped:
        return "file dropped";
    case InputEventType::Pause:
        return "paused";
    case InputEventType::Resume:
        return "resumed";
    case InputEventType::Resize:
        return "resized";
    default:
        return "event";
    }
}

} // namespace

ScriptRecorder::ScriptRecorder(std::ostream& out, int screenHeight) : out(&out), screenHeight(screenHeight) {}

std::unique_ptr<ScriptRecorder> ScriptRecorder::OpenFile(const std::filesystem::path& path,
                                                         int screenHeight) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file->is_open()) {
        Log::Error("[ScriptRecorder] Could not create the recording {}", path.string());
        return nullptr;
    }
    auto recorder = std::make_unique<ScriptRecorder>(*file, screenHeight);
    recorder->ownedFile = std::move(file);
    return recorder;
}

void ScriptRecorder::WriteLine(const std::string& line) {
    if (!good) {
        return;
    }
    *out << line << '\n';
    out->flush();
    if (!*out) {
        good = false;
        Log::Error("[ScriptRecorder] Writing the recording failed; the rest of the session is not recorded");
    }
}

void ScriptRecorder::CatchUpTo(std::int64_t frameIndex) {
    if (!started) {
        started = true;
        scriptFrame = frameIndex;
        WriteLine(fmt::format("# recorded input, screen height {} pixels, positions from the top-left",
                              screenHeight));
        return;
    }
    if (frameIndex < scriptFrame) {
        Log::Warning("[ScriptRecorder] Frame {} comes after frame {}; recording it as the same frame",
                     frameIndex, scriptFrame);
        return;
    }
    // A session left idle for longer than one `frames` line may hold is written as several, so
    // the recording still replays.
    while (frameIndex > scriptFrame) {
        const std::int64_t gap = std::min<std::int64_t>(frameIndex - scriptFrame, Script::MaxFrames);
        WriteLine(Script::Format(FramesCommand{static_cast<int>(gap)}));
        scriptFrame += gap;
    }
}

void ScriptRecorder::RecordFrame(std::int64_t frameIndex, std::span<const InputEvent> events) {
    if (finished) {
        return;
    }
    if (!started) {
        CatchUpTo(frameIndex);
    }
    if (events.empty()) {
        return;
    }
    CatchUpTo(frameIndex);
    for (const InputEvent& event : events) {
        Record(event);
        if (finished) {
            return;
        }
    }
}

void ScriptRecorder::Record(const InputEvent& event) {
    const double height = static_cast<double>(screenHeight);
    auto x = [&] {
        return ShortestExact(event.position.x, event.position.x, [](double d) { return float(d); });
    };
    // The player computes float(height - y) in double; this is its exact inverse.
    auto y = [&] {
        return ShortestExact(height - static_cast<double>(event.position.y), event.position.y,
                             [height](double d) { return static_cast<float>(height - d); });
    };
    bool pointer = event.type == InputEventType::PointerDown || event.type == InputEventType::PointerMove ||
                   event.type == InputEventType::PointerUp || event.type == InputEventType::Wheel;
    if (pointer && (!std::isfinite(event.position.x) || !std::isfinite(event.position.y))) {
        WriteLine("# pointer event at a position that is not a number");
        return;
    }
    if (pointer && event.type != InputEventType::Wheel && event.pointerId < 0) {
        WriteLine(fmt::format("# pointer {} has no script form", event.pointerId));
        return;
    }
    switch (event.type) {
    case InputEventType::PointerDown:
        WriteLine(Script::Format(PointerDownCommand{event.pointerId, x(), y(), event.button}));
        return;
    case InputEventType::PointerMove:
        WriteLine(Script::Format(PointerMoveCommand{event.pointerId, x(), y(), event.button}));
        return;
    case InputEventType::PointerUp:
        WriteLine(Script::Format(PointerUpCommand{event.pointerId, x(), y(), event.button}));
        return;
    case InputEventType::Wheel:
        // The script's wheel is vertical only; a purely sideways turn has nothing to replay.
        if (event.wheel.y != 0 && std::isfinite(event.wheel.y)) {
            double amount = ShortestExact(event.wheel.y, event.wheel.y, [](double d) { return float(d); });
            WriteLine(Script::Format(WheelCommand{x(), y(), amount}));
        }
        return;
    case InputEventType::BackKey:
        WriteLine(Script::Format(BackKeyCommand{}));
        return;
    case InputEventType::DebugConsoleKey:
        WriteLine(Script::Format(DebugKeyCommand{}));
        return;
    case InputEventType::TextInput:
        // A line holds the text to its end, so text with a line break is written a line at a time.
        for (size_t start = 0; start < event.text.size();) {
            size_t end = std::min(event.text.find('\n', start), event.text.size());
            if (end > start) {
                WriteLine(Script::Format(TypeCommand{event.text.substr(start, end - start)}));
            }
            start = end + 1;
        }
        return;
    case InputEventType::EraseKey:
        WriteLine(Script::Format(EraseKeyCommand{}));
        return;
    case InputEventType::Quit:
        WriteLine(Script::Format(QuitCommand{}));
        finished = true;
        return;
    default:
        WriteLine(fmt::format("# {} (not replayed)", Describe(event.type)));
        return;
    }
}

void ScriptRecorder::Finish(std::int64_t frameIndex) {
    if (finished) {
        return;
    }
    if (started) {
        CatchUpTo(frameIndex);
    }
    finished = true;
}

} // namespace Tovan
