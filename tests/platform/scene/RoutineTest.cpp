// Tests of routines: each kind of wait, awaiting another routine, stopping, and exceptions.
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

class Host : public Cloneable<Host> {};

class RoutineTest : public ::testing::Test {
protected:
    Scene scene;
    Host* host = scene.CreateObject("host").AddComponent<Host>();
    std::vector<std::string> journal;

    void Frame(float dt = 0.1f) { scene.RunFrame(dt); }
};

Routine Waits(std::vector<std::string>& journal, Scene& scene) {
    journal.push_back("begin");
    co_await NextFrame{};
    journal.push_back("frame " + std::to_string(scene.FrameCount()));
    co_await EndOfFrame{};
    journal.push_back("end of frame " + std::to_string(scene.FrameCount()));
    co_await WaitSeconds{0.25f};
    journal.push_back("seconds at frame " + std::to_string(scene.FrameCount()));
}

TEST_F(RoutineTest, WaitsResumeAtTheirFrames) {
    Frame(); // frame 1
    host->StartRoutine(Waits(journal, scene));
    EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
    Frame(); // frame 2: next frame, then end of the same frame
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[1], "frame 2");
    EXPECT_EQ(journal[2], "end of frame 2");
    Frame(); // time 0.3 after wait began at 0.2: 0.1 elapsed
    Frame(); // 0.2 elapsed
    EXPECT_EQ(journal.size(), 3u);
    Frame(); // 0.3 elapsed >= 0.25
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[3], "seconds at frame 5");
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

Routine Child(std::vector<std::string>& journal) {
    journal.push_back("child start");
    co_await NextFrame{};
    journal.push_back("child end");
}

Routine Parent(std::vector<std::string>& journal) {
    co_await Child(journal);
    journal.push_back("parent after child");
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideTheAwaitingOne) {
    host->StartRoutine(Parent(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"child start"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"child start", "child end", "parent after child"}));
}

// Each level awaits the next; the deepest waits one frame, and every level counts on its way out.
Routine Nested(int depth, int& unwound) {
    if (depth == 0) {
        co_await NextFrame{};
    } else {
        co_await Nested(depth - 1, unwound);
    }
    ++unwound;
}

TEST_F(RoutineTest, DeeplyNestedRoutinesStartAndFinishOnAFlatStack) {
    // Deep enough that resuming each level from inside the one before would overflow the stack.
    constexpr int kDepth = 200000;
    int unwound = 0;
    host->StartRoutine(Nested(kDepth, unwound));
    EXPECT_EQ(unwound, 0);
    Frame();
    EXPECT_EQ(unwound, kDepth + 1);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

Routine FinishesAtOnce(std::vector<std::string>& journal, int round) {
    journal.push_back("child " + std::to_string(round));
    co_return;
}

Routine ThrowsAfterAFrame() {
    co_await NextFrame{};
    throw std::runtime_error("child failed");
}

Routine AwaitsSeveral(std::vector<std::string>& journal) {
    for (int round = 0; round < 2; ++round) {
        co_await FinishesAtOnce(journal, round);
        journal.push_back("parent " + std::to_string(round));
    }
    try {
        co_await ThrowsAfterAFrame();
    } catch (const std::runtime_error& error) {
        journal.push_back(std::string("caught ") + error.what());
    }
    co_await NextFrame{};
    journal.push_back("parent end");
}

TEST_F(RoutineTest, AwaitedRoutinesReturnAndThrowIntoTheAwaitingOne) {
    host->StartRoutine(AwaitsSeveral(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"child 0", "parent 0", "child 1", "parent 1"}));
    Frame();
    EXPECT_EQ(journal.back(), "caught child failed");
    EXPECT_EQ(scene.Routines().RunningCount(), 1u);
    Frame();
    EXPECT_EQ(journal.back(), "parent end");
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

Routine Forever(int& counter) {
    while (true) {
        ++counter;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StoppedWithComponentOrDeactivation) {
    int counter = 0;
    RoutineHandle handle = host->StartRoutine(Forever(counter));
    Frame();
    EXPECT_EQ(counter, 2);
    host->Object().SetActive(false);
    EXPECT_FALSE(host->IsRoutineRunning(handle));
    Frame();
    EXPECT_EQ(counter, 2);
    host->Object().SetActive(true);
    EXPECT_FALSE(host->StartRoutine(Forever(counter)).id == 0);
    scene.Destroy(host->Object());
    Frame();
    int after = counter;
    Frame();
    EXPECT_EQ(counter, after);
}

TEST_F(RoutineTest, StopEndsARoutineWhereItWaits) {
    int counter = 0;
    RoutineHandle handle = host->StartRoutine(Forever(counter));
    host->StopRoutine(handle);
    EXPECT_FALSE(handle.IsSet());
    Frame();
    EXPECT_EQ(counter, 1);
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("bad step");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsRoutine) {
    LogCapture capture;
    host->StartRoutine(Throws());
    Frame();
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "bad step"));
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

Routine WaitsFor(bool& flag, bool& resumed) {
    co_await WaitUntil{[&] { return flag; }};
    resumed = true;
}

TEST_F(RoutineTest, WaitUntilResumesWhenConditionHolds) {
    bool flag = false;
    bool resumed = false;
    host->StartRoutine(WaitsFor(flag, resumed));
    Frame();
    EXPECT_FALSE(resumed);
    flag = true;
    Frame();
    EXPECT_TRUE(resumed);
}

} // namespace
} // namespace Tovan
