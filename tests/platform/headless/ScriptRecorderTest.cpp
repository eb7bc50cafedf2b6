// Recording live input as script text: the text a session produces, and the promise that the text
// parses and replays into the very same events on the very same frames.
#include "platform/headless/ScriptRecorder.h"

#include "platform/core/Log.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptPlayer.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sstream>

namespace Tovan {
namespace {

constexpr int kHeight = 1280;

InputEvent Pointer(InputEventType type, int id, float x, float y,
                   PointerButton button = PointerButton::Left) {
    InputEvent event;
    event.type = type;
    event.pointerId = id;
    event.position = {x, y};
    event.button = button;
    return event;
}

InputEvent Wheel(float x, float y, float amount) {
    InputEvent event = Pointer(InputEventType::Wheel, 0, x, y);
    event.wheel = {0, amount};
    return event;
}

InputEvent Of(InputEventType type) {
    InputEvent event;
    event.type = type;
    return event;
}

void ExpectSameEvents(const std::vector<InputEvent>& got, const std::vector<InputEvent>& want,
                      std::int64_t frame) {
    ASSERT_EQ(got.size(), want.size()) << "frame " << frame;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << "frame " << frame << " event " << i;
        EXPECT_EQ(got[i].pointerId, want[i].pointerId) << "frame " << frame << " event " << i;
        // Exact: a replay must hit the same cell on the same frame.
        EXPECT_EQ(got[i].position, want[i].position) << "frame " << frame << " event " << i;
        EXPECT_EQ(got[i].wheel, want[i].wheel) << "frame " << frame << " event " << i;
        EXPECT_EQ(got[i].button, want[i].button) << "frame " << frame << " event " << i;
    }
}

TEST(ScriptRecorder, WritesTopLeftPositionsAndFrameGaps) {
    std::ostringstream out;
    ScriptRecorder recorder(out, kHeight);
    recorder.RecordFrame(100, {});
    recorder.RecordFrame(101, std::vector{Pointer(InputEventType::PointerDown, 0, 10, 1270)});
    recorder.RecordFrame(102, {});
    recorder.RecordFrame(104, std::vector{Pointer(InputEventType::PointerUp, 0, 10.5f, 1269.25f),
                                          Of(InputEventType::BackKey), Wheel(3, 4, -1)});
    recorder.Finish(110);
    EXPECT_EQ(out.str(), "# recorded input, screen height 1280 pixels, positions from the top-left\n"
                         "frames 1\n"
                         "down 0 10 10\n"
                         "frames 3\n"
                         "up 0 10.5 10.75\n"
                         "key back\n"
                         "wheel 3 1276 -1\n"
                         "frames 6\n");
}

TEST(ScriptRecorder, RecordingReplaysIntoTheSameEventsOnTheSameFrames) {
    // A session with fractional touch positions, two fingers, gaps, and events of every kind.
    std::map<std::int64_t, std::vector<InputEvent>> session = {
        {0, {Pointer(InputEventType::PointerMove, 0, 0.1f, 1279.9f)}},
        {3, {Pointer(InputEventType::PointerDown, 0, 123.456f, 654.321f)}},
        {4,
         {Pointer(InputEventType::PointerMove, 0, 124.7f, 650.03f),
          Pointer(InputEventType::PointerDown, 1, 700.25f, 0.5f)}},
        {5,
         {Pointer(InputEventType::PointerMove, 1, 333.333f, 1e-3f),
          Pointer(InputEventType::PointerUp, 0, 124.7f, 650.03f)}},
        {9, {Pointer(InputEventType::PointerUp, 1, 333.333f, 1e-3f), Wheel(360.5f, 640.75f, 0.1f)}},
        {10, {Of(InputEventType::BackKey), Wheel(1, 2, -3.75f), Of(InputEventType::DebugConsoleKey)}},
        {11, {Pointer(InputEventType::PointerDown, 0, -4.5f, 1300.f)}},
        {12, {Pointer(InputEventType::PointerUp, 0, -4.5f, 1300.f)}},
        // A right-button pan of the mouse.
        {13, {Pointer(InputEventType::PointerDown, 0, 50, 60, PointerButton::Right)}},
        {14, {Pointer(InputEventType::PointerMove, 0, 80, 90, PointerButton::Right)}},
        {15, {Pointer(InputEventType::PointerUp, 0, 80, 90, PointerButton::Right)}},
    };
    const std::int64_t start = 50;
    const std::int64_t end = 20;
    std::ostringstream out;
    ScriptRecorder recorder(out, kHeight);
    for (std::int64_t frame = 0; frame < end; ++frame) {
        auto found = session.find(frame);
        recorder.RecordFrame(start + frame,
                             found == session.end() ? std::vector<InputEvent>{} : found->second);
    }
    recorder.Finish(start + end);

    ScriptParseResult parsed = Script::Parse(out.str());
    ASSERT_TRUE(parsed) << parsed.error << "\n" << out.str();
    ScriptPlayer player(parsed.commands, 1.0 / 60, kHeight);
    for (std::int64_t frame = 0; frame <= end; ++frame) {
        ScriptFrame played = player.Step();
        ASSERT_EQ(played.index, frame);
        auto found = session.find(frame);
        ExpectSameEvents(played.events, found == session.end() ? std::vector<InputEvent>{} : found->second,
                         frame);
        EXPECT_EQ(played.quit, frame == end) << "frame " << frame;
    }
    // Positions come out short, not as 17-digit doubles.
    EXPECT_NE(out.str().find("down 0 123.456 625.679"), std::string::npos) << out.str();
}

// A session left idle for days at a high refresh rate must still replay: the gap is written as
// several lines that the parser accepts.
TEST(ScriptRecorder, AGapLongerThanOneFramesLineIsSplitIntoLinesThatParse) {
    std::ostringstream out;
    ScriptRecorder recorder(out, kHeight);
    recorder.RecordFrame(0, {});
    const std::int64_t later = 2 * std::int64_t{Script::MaxFrames} + 5;
    recorder.RecordFrame(later, std::vector{Of(InputEventType::BackKey)});
    recorder.Finish(later);
    ScriptParseResult parsed = Script::Parse(out.str());
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.commands,
              (std::vector<ScriptCommand>{FramesCommand{Script::MaxFrames}, FramesCommand{Script::MaxFrames},
                                          FramesCommand{5}, BackKeyCommand{}}));
}

TEST(ScriptRecorder, QuitEndsTheRecording) {
    std::ostringstream out;
    ScriptRecorder recorder(out, kHeight);
    recorder.RecordFrame(
        0, std::vector{Of(InputEventType::BackKey), Of(InputEventType::Quit), Of(InputEventType::BackKey)});
    recorder.RecordFrame(5, std::vector{Of(InputEventType::BackKey)});
    recorder.Finish(9);
    EXPECT_TRUE(recorder.Finished());
    ScriptParseResult parsed = Script::Parse(out.str());
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.commands, (std::vector<ScriptCommand>{BackKeyCommand{}, QuitCommand{}}));
}

TEST(ScriptRecorder, EventsWithoutAScriptFormBecomeHarmlessComments) {
    std::ostringstream out;
    ScriptRecorder recorder(out, kHeight);
    InputEvent dropped = Of(InputEventType::FileDropped);
    dropped.path = "photo.png\ntap 1 1\nquit";
    InputEvent sideways = Wheel(1, 1, 0);
    sideways.wheel = {2, 0};
    recorder.RecordFrame(0, std::vector{Pointer(InputEventType::PointerCancel, 0, 1, 1), dropped,
                                        Of(InputEventType::Pause), Of(InputEventType::Resize), sideways,
                                        Pointer(InputEventType::PointerDown, -1, 1, 1)});
    ScriptParseResult parsed = Script::Parse(out.str());
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_TRUE(parsed.commands.empty()) << out.str();
    EXPECT_NE(out.str().find("# pointer cancelled"), std::string::npos);
    EXPECT_EQ(out.str().find("photo.png"), std::string::npos)
        << "a dropped file's name must not reach the script";
}

TEST(ScriptRecorder, EachLineIsInTheFileAsSoonAsItIsRecorded) {
    Testing::TempFolder folder("record");
    const std::filesystem::path path = folder.Join("session.txt");
    std::unique_ptr<ScriptRecorder> recorder = ScriptRecorder::OpenFile(path, kHeight);
    ASSERT_TRUE(recorder);
    recorder->RecordFrame(0, std::vector{Pointer(InputEventType::PointerDown, 0, 5, 1275)});
    // Read while the recorder is still alive, as after a crash.
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("down 0 5 5\n"), std::string::npos) << text;
    recorder.reset();

    LogCapture capture;
    EXPECT_FALSE(ScriptRecorder::OpenFile("/nonexistent-folder/session.txt", kHeight));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[ScriptRecorder]"));
}

TEST(ScriptRecorder, AFailedWriteIsReportedOnce) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    LogCapture capture;
    ScriptRecorder recorder(out, kHeight);
    recorder.RecordFrame(0, std::vector{Of(InputEventType::BackKey)});
    recorder.RecordFrame(1, std::vector{Of(InputEventType::BackKey)});
    EXPECT_FALSE(recorder.Good());
    int errors = 0;
    for (const LogMessage& message : capture.Messages()) {
        errors += message.level == LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace Tovan
