// The debug console's log: the static operations with no console, a console switched off and one
// switched on; the lines' formatting and colour tags by level; exceptions captured from any
// thread and handed to the main thread; the cap on the number of lines; a second console.
#include "debug/GameDebugManager.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Tovan::Fieldkit {
namespace {

// Off means a console that exists but has enableDebugging false; with Absent no console object is
// created at all.
enum class Console { Absent, Off, On };
enum class Op { Log, Warning, Error };

void Call(Op op, std::string_view tag, std::string_view message) {
    switch (op) {
    case Op::Log:
        GameDebugManager::Log(tag, message);
        break;
    case Op::Warning:
        GameDebugManager::LogWarning(tag, message);
        break;
    case Op::Error:
        GameDebugManager::LogError(tag, message);
        break;
    }
}

// The level under which each operation is expected in the platform's log; Log goes out as
// Information.
LogLevel LevelOf(Op op) {
    return op == Op::Log ? LogLevel::Information : op == Op::Warning ? LogLevel::Warning : LogLevel::Error;
}

// A scene with an optional bare console (no overlay), switched on or off before it is created.
class ConsoleFixture {
public:
    explicit ConsoleFixture(Console console, bool colored = false) {
        if (console == Console::Absent) {
            return;
        }
        SceneObject& object = scene.CreateObject("debug_console");
        // The object is inactive while the component is added and set up, so the settings below
        // are already in place when SetActive(true) brings it to life.
        object.SetActive(false);
        manager = object.AddComponent<GameDebugManager>();
        manager->enableDebugging = console == Console::On;
        manager->enableTextColor = colored;
        // The alpha is left out here, yet the tag expected further down ends in FF. 255, 200, 0
        // becomes #FFC800FF, since 200 is C8 in hexadecimal.
        manager->warningColor = Color::FromBytes(255, 200, 0);
        manager->errorColor = Color(1, 0, 0, 1);
        object.SetActive(true);
    }

    Scene scene;
    // Stays null when there is no console, so a test that covers Absent has to check it before
    // use. The scene holds the component, so the pointer is good only as long as the fixture.
    GameDebugManager* manager = nullptr;
};

struct StaticCase {
    Console console;
    Op op;
    // Whether the message should reach both the platform's log and the console's own text.
    bool written;
};

class StaticOperationsTest : public ::testing::TestWithParam<StaticCase> {};

TEST_P(StaticOperationsTest, WriteOnlyWhileAConsoleIsPresentAndOn) {
    const StaticCase& c = GetParam();
    ConsoleFixture fixture(c.console);
    // Capturing starts after the fixture is built, so that messages from the set-up do not disturb
    // the exact count below.
    LogCapture log;
    Call(c.op, "AdMob", "Banner Ad loaded");
    EXPECT_EQ(log.Contains(LevelOf(c.op), "[AdMob] Banner Ad loaded"), c.written);
    // Nothing else is said either: no warning about a missing console.
    EXPECT_EQ(log.Messages().size(), c.written ? 1u : 0u);
    if (fixture.manager != nullptr) {
        // The console's text shows the line without its level, so the same string is expected for
        // all three operations.
        EXPECT_EQ(fixture.manager->LogText(), c.written ? "[AdMob] Banner Ad loaded" : "");
    }
}

// Three console states times three operations make nine cases, and only the three with the console
// on are written.
INSTANTIATE_TEST_SUITE_P(
    EveryConsoleAndLevel, StaticOperationsTest,
    ::testing::Values(StaticCase{Console::Absent, Op::Log, false},
                      StaticCase{Console::Absent, Op::Warning, false},
                      StaticCase{Console::Absent, Op::Error, false}, StaticCase{Console::Off, Op::Log, false},
                      StaticCase{Console::Off, Op::Warning, false},
                      StaticCase{Console::Off, Op::Error, false}, StaticCase{Console::On, Op::Log, true},
                      StaticCase{Console::On, Op::Warning, true}, StaticCase{Console::On, Op::Error, true}));

struct FormatCase {
    Op op;
    bool colored;
    std::string expected;
};

class LogFormattingTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LogFormattingTest, LinesFollowTheFirstAfterALineFeedInTheirLevelsColour) {
    const FormatCase& c = GetParam();
    ConsoleFixture fixture(Console::On, c.colored);
    // A plain first line, so that the expected text shows both the line feed between two lines and
    // that the colour covers the second alone.
    GameDebugManager::Log("MobileAdsManager", "Initializing");
    Call(c.op, "AdMob", "Banner Ad loaded");
    EXPECT_EQ(fixture.manager->LogText(), "[MobileAdsManager] Initializing\n" + c.expected);
}

// Log stays untagged even with colours on; warnings and errors get a tag only when colours are on.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, LogFormattingTest,
    ::testing::Values(FormatCase{Op::Log, false, "[AdMob] Banner Ad loaded"},
                      FormatCase{Op::Log, true, "[AdMob] Banner Ad loaded"},
                      FormatCase{Op::Warning, false, "[AdMob] Banner Ad loaded"},
                      FormatCase{Op::Warning, true, "<color=#FFC800FF>[AdMob] Banner Ad loaded</color>"},
                      FormatCase{Op::Error, false, "[AdMob] Banner Ad loaded"},
                      FormatCase{Op::Error, true, "<color=#FF0000FF>[AdMob] Banner Ad loaded</color>"}));

TEST(GameDebugManagerTest, AMultiLineErrorIsColouredRowByRow) {
    ConsoleFixture fixture(Console::On, true);
    // The line feed splits the text into two stored lines, and each opens and closes its own
    // colour tag.
    fixture.manager->AddErrorLogToText("first\nsecond");
    ASSERT_EQ(fixture.manager->LogLines().size(), 2u);
    EXPECT_EQ(fixture.manager->LogLines()[0], "<color=#FF0000FF>first</color>");
    EXPECT_EQ(fixture.manager->LogLines()[1], "<color=#FF0000FF>second</color>");
}

TEST(GameDebugManagerTest, ExceptionsAreCapturedWithTheirStackTraceInTheirPlaceAndNothingElseIs) {
    ConsoleFixture fixture(Console::On, true);
    // These three go to the platform's log directly, not through the console's operations. They
    // must leave no trace in the text, whatever their level.
    Log::Write(LogLevel::Information, "plain information");
    Log::Write(LogLevel::Warning, "plain warning");
    Log::Write(LogLevel::Error, "plain error");
    GameDebugManager::Log("Test", "before");
    // Becomes three lines: the message and two rows of the trace. The line feed that ends the
    // trace must not add an empty fourth.
    Log::Write(LogLevel::Exception, "Boom", "at Paint\nat Frame\n");
    // No frame is run in this test, so an exception logged on the main thread has to be entered at
    // once to stand before this line.
    GameDebugManager::Log("Test", "after");
    // Without a stack trace the message is the only line.
    Log::Write(LogLevel::Exception, "Bare");
    EXPECT_EQ(fixture.manager->LogText(),
              "[Test] before\n<color=#FF0000FF>Boom</color>\n"
              "<color=#FF0000FF>at Paint</color>\n<color=#FF0000FF>at Frame</color>\n"
              "[Test] after\n<color=#FF0000FF>Bare</color>");
}

TEST(GameDebugManagerTest, AnExceptionOfAnotherThreadWaitsForTheMainThreadsNextFrame) {
    ConsoleFixture fixture(Console::On);
    std::thread worker([] { Log::Write(LogLevel::Exception, "worker failed", "at Convert\n"); });
    // After the join the exception has certainly been logged, so the empty text below means that
    // it is waiting and not that it is late.
    worker.join();
    EXPECT_EQ(fixture.manager->LogText(), "");
    fixture.scene.RunFrame(1.0f / 60);
    EXPECT_EQ(fixture.manager->LogText(), "worker failed\nat Convert");
}

TEST(GameDebugManagerTest, ExceptionsFromOtherThreadsAllArriveOnTheMainThread) {
    ConsoleFixture fixture(Console::On);
    // Four threads with 200 exceptions each give 800 lines. The check of the size holds only while
    // the cap on lines is not lower than that.
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, because the loop changes it while the threads already started
        // still use it.
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                // The second argument goes in front of the message, as in "worker 2: failed 0".
                Log::Exception(std::runtime_error("failed " + std::to_string(i)),
                               "worker " + std::to_string(t));
            }
        });
    }
    // The main thread keeps running frames meanwhile, as the game does.
    for (int frame = 0; frame < 5; ++frame) {
        fixture.scene.RunFrame(1.0f / 60);
    }
    // All threads must be done before the last frame, or an exception logged after it would still
    // be queued when the lines are counted.
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Whatever is still queued waits for the main thread's next frame.
    fixture.scene.RunFrame(1.0f / 60);
    const auto& lines = fixture.manager->LogLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach));
    for (int t = 0; t < kThreads; ++t) {
        // Whole lines are compared, so "failed 0" does not match "failed 10". Exactly one per
        // thread means that it was neither lost nor entered twice.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "worker " + std::to_string(t) + ": failed 0"), 1);
    }
}

TEST(GameDebugManagerTest, TheLogKeepsOnlyTheNewestLines) {
    ConsoleFixture fixture(Console::On);
    // The lines are numbered from 0 to kMaxLogLines + 4, five more than fit. Numbers 0 to 4 fall
    // out, which leaves 5 at the front.
    for (std::size_t i = 0; i < GameDebugManager::kMaxLogLines + 5; ++i) {
        GameDebugManager::Log("Test", std::to_string(i));
    }
    const auto& lines = fixture.manager->LogLines();
    ASSERT_EQ(lines.size(), GameDebugManager::kMaxLogLines);
    EXPECT_EQ(lines.front(), "[Test] 5");
    EXPECT_EQ(lines.back(), "[Test] " + std::to_string(GameDebugManager::kMaxLogLines + 4));
    fixture.manager->ClearLog();
    EXPECT_EQ(fixture.manager->LogText(), "");
}

TEST(GameDebugManagerTest, ASecondConsoleWarnsAndTheFirstStaysTheInstance) {
    ConsoleFixture fixture(Console::On);
    LogCapture log;
    SceneObject& other = fixture.scene.CreateObject("second_console");
    // The second console is switched on as well, so the message below has two enabled consoles it
    // could go to.
    other.AddComponent<GameDebugManager>()->enableDebugging = true;
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "[GameDebugManager] There is more than one GameDebugManager instance in the scene."));
    GameDebugManager::Log("Test", "to the first");
    // The text is compared as a whole, so the warning about the second console must not have been
    // entered in the first one either.
    EXPECT_EQ(fixture.manager->LogText(), "[Test] to the first");
}

TEST(GameDebugManagerTest, AConsoleSwitchedOffCapturesNothing) {
    ConsoleFixture fixture(Console::Off);
    Log::Write(LogLevel::Exception, "Boom");
    // An exception that had been queued in spite of the switch would be delivered by this frame.
    fixture.scene.RunFrame(1.0f / 60);
    EXPECT_EQ(fixture.manager->LogText(), "");
}

} // namespace
} // namespace Tovan::Fieldkit
