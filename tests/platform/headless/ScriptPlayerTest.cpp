// Frame timing of script playback: what each frame carries, waits, taps across two frames, and the
// flip from top-left script positions to bottom-left engine positions.
#include "platform/headless/ScriptPlayer.h"

#include "platform/core/Log.h"
#include "platform/headless/Script.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Tovan {
namespace {

constexpr int kHeight = 1280;
constexpr double kFrameTime = 1.0 / 60.0;

std::string Describe(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::PointerDown:
        return fmt::format("down{}({},{})", event.pointerId, event.position.x, event.position.y);
    case InputEventType::PointerMove:
        return fmt::format("move{}({},{})", event.pointerId, event.position.x, event.position.y);
    case InputEventType::PointerUp:
        return fmt::format("up{}({},{})", event.pointerId, event.position.x, event.position.y);
    case InputEventType::Wheel:
        return fmt::format("wheel({},{})[{},{}]", event.position.x, event.position.y, event.wheel.x,
                           event.wheel.y);
    case InputEventType::BackKey:
        return "back";
    default:
        return "other";
    }
}

// One frame as a line: its events, its screenshots and whether it quits.
std::string Describe(const ScriptFrame& frame) {
    std::vector<std::string> parts;
    for (const InputEvent& event : frame.events) {
        parts.push_back(Describe(event));
    }
    for (const std::string& shot : frame.screenshots) {
        parts.push_back("shot:" + shot);
    }
    if (frame.quit) {
        parts.push_back("quit");
    }
    return fmt::format("{}", fmt::join(parts, " "));
}

// Finds "ok" at (7, 9) in engine pixels and "panel/ok" at (30, 40); nothing else.
std::optional<Vector2> LocateOk(std::string_view name) {
    if (name == "ok") {
        return Vector2(7, 9);
    }
    if (name == "panel/ok") {
        return Vector2(30, 40);
    }
    return std::nullopt;
}

// Plays a script to its end (or a safety limit) and describes every frame.
std::vector<std::string> Play(const std::string& text, double frameTime = kFrameTime,
                              std::string* error = nullptr) {
    ScriptParseResult parsed = Script::Parse(text);
    EXPECT_TRUE(parsed) << parsed.error;
    ScriptPlayer player(parsed.commands, frameTime, kHeight, parsed.lines);
    player.SetPressLocator(LocateOk);
    std::vector<std::string> frames;
    for (int i = 0; i < 1000 && !player.Finished(); ++i) {
        ScriptFrame frame = player.Step();
        EXPECT_EQ(frame.index, i);
        frames.push_back(Describe(frame));
    }
    if (error != nullptr) {
        *error = player.Error();
    }
    return frames;
}

TEST(ScriptPlayer, DeliversEachCommandOnTheFrameItIsReached) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"positions flip to bottom-left", "down 0 10 20", {"down0(10,1260) quit"}},
        {"commands without a wait share a frame, in order",
         "down 0 1 1\nmove 0 2 2\ndown 1 3 3",
         {"down0(1,1279) move0(2,1278) down1(3,1277) quit"}},
        {"frames N puts the rest N frames later",
         "down 0 1 2\nframes 2\nup 0 1 2",
         {"down0(1,1278)", "", "up0(1,1278) quit"}},
        {"frames 0 is no boundary", "key back\nframes 0\nkey back", {"back back quit"}},
        {"tap releases on the next frame", "tap 5 5", {"down0(5,1275)", "up0(5,1275) quit"}},
        {"the command after a tap follows its release",
         "tap 1 1\ntap 2 2",
         {"down0(1,1279)", "up0(1,1279) down0(2,1278)", "up0(2,1278) quit"}},
        {"a tap then quit still releases", "tap 3 3\nquit", {"down0(3,1277)", "up0(3,1277) quit"}},
        {"wait counts frames at the frame time",
         "key back\nwait 0.05\nkey back",
         {"back", "", "", "back quit"}},
        {"wait 0 is nothing", "key back\nwait 0\nkey back", {"back back quit"}},
        {"a trailing wait runs out before the end", "frames 2", {"", "", "quit"}},
        {"a screenshot shows the frame of the commands before it",
         "key back\nscreenshot a.png\nkey back\nframes 1\nscreenshot b.png",
         {"back shot:a.png", "back", "shot:b.png", "quit"}},
        {"nothing after quit is played", "key back\nquit\nkey back\nscreenshot late.png", {"back quit"}},
        {"press taps at the located point, already in engine pixels",
         "press ok\nkey back",
         {"down0(7,9)", "up0(7,9) back quit"}},
        {"press takes a path as the locator reads it", "press panel/ok", {"down0(30,40)", "up0(30,40) quit"}},
        {"wheel over a point", "wheel 10 20 -2", {"wheel(10,1260)[0,-2] quit"}},
        {"an empty script ends at once", "# nothing to do", {"quit"}},
        {"off-screen positions pass through", "move 0 -5 1300", {"move0(-5,-20) quit"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.script), c.frames) << c.name;
    }
}

TEST(ScriptPlayer, WaitLastsTheWholeFramesItCovers) {
    struct Case {
        double seconds;
        double frameTime;
        std::int64_t frames;
    };
    const Case cases[] = {
        {0.5, 1.0 / 60, 30},  {1.0 / 60, 1.0 / 60, 1},
        {0.001, 1.0 / 60, 1}, {0.3, 0.1, 3},
        {0.35, 0.1, 4},       {0, 1.0 / 60, 0},
        {2, 0.25, 8},         {1e300, 1e-300, std::int64_t{1} << 62},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScriptPlayer::FramesForWait(c.seconds, c.frameTime), c.frames)
            << c.seconds << " s at " << c.frameTime;
    }
    // Played, the 30 frames of half a second put the next command on frame 30.
    std::vector<std::string> frames = Play("wait 0.5\nkey back");
    ASSERT_EQ(frames.size(), 31u);
    EXPECT_EQ(frames[30], "back quit");
}

TEST(ScriptPlayer, APressOfANameNothingHasEndsTheRunNamingTheLineAndTheName) {
    LogCapture capture;
    std::string error;
    // The events before the press still arrive on its frame; nothing after it is played.
    EXPECT_EQ(Play("tap 1 1\n# the dialog\nkey back\npress cancel\nkey back", kFrameTime, &error),
              (std::vector<std::string>{"down0(1,1279)", "up0(1,1279) back quit"}));
    EXPECT_EQ(error, "line 4: press \"cancel\": no active, visible object has that name");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[ScriptPlayer] " + error));

    // Without a locator, or without lines, the fault counts commands.
    ScriptPlayer player({FramesCommand{1}, PressCommand{"ok"}}, kFrameTime, kHeight);
    EXPECT_EQ(Describe(player.Step()), "");
    EXPECT_EQ(Describe(player.Step()), "quit");
    EXPECT_EQ(player.Error(), "command 2: press \"ok\": no active, visible object has that name");
}

TEST(ScriptPlayer, AwaitGoesOnFrameByFrameUntilTheNameIsThereOrTheWallClockRunsOut) {
    ScriptParseResult parsed = Script::Parse("key back\n# the server's answer\nawait 5 ok\nkey back");
    ASSERT_TRUE(parsed) << parsed.error;
    struct Case {
        int foundOnCall; // 0: never
        std::vector<std::string> frames;
        std::string error;
    };
    const Case cases[] = {
        // Found on the third frame: what follows it comes on that same frame.
        {3, {"back", "", "back quit"}, ""},
        // Never found: two wall-clock seconds pass a frame, so the fourth frame is past five.
        {0,
         {"back", "", "", "quit"},
         "line 3: await \"ok\": no active, visible object had that name within 5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foundOnCall);
        LogCapture capture;
        ScriptPlayer player(parsed.commands, kFrameTime, kHeight, parsed.lines);
        int calls = 0;
        player.SetPressLocator([&](std::string_view name) -> std::optional<Vector2> {
            ++calls;
            return c.foundOnCall != 0 && calls >= c.foundOnCall ? LocateOk(name) : std::nullopt;
        });
        double now = 100;
        player.SetWallClock([&] { return now; });
        std::vector<std::string> frames;
        for (int i = 0; i < 10 && !player.Finished(); ++i) {
            frames.push_back(Describe(player.Step()));
            now += 2;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(player.Error(), c.error);
    }
}

TEST(ScriptPlayer, KeepsQuittingAfterTheEnd) {
    ScriptPlayer player({BackKeyCommand{}}, kFrameTime, kHeight);
    EXPECT_EQ(Describe(player.Step()), "back quit");
    EXPECT_TRUE(player.Finished());
    ScriptFrame after = player.Step();
    EXPECT_EQ(after.index, 1);
    EXPECT_EQ(Describe(after), "quit");
    EXPECT_EQ(player.NextFrameIndex(), 2);
}

TEST(ScriptPlayer, RefusesANonsenseFrameTime) {
    for (double frameTime : {0.0, -1.0, std::nan("")}) {
        LogCapture capture;
        ScriptPlayer player({}, frameTime, kHeight);
        EXPECT_DOUBLE_EQ(player.FrameTime(), 1.0 / 60.0);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[ScriptPlayer]"));
    }
}

} // namespace
} // namespace Tovan
