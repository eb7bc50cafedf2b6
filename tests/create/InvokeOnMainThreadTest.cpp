// The main-thread dispatcher: one instance, actions from many threads run on the main thread in
// queueing order, actions that queue more, and failing actions.
#include "create/InvokeOnMainThread.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Tovan {
namespace {

// Each fixture test gets a fresh scene with a dispatcher already in it. Actions go in through the
// static Action, from whatever thread, and wait until the scene runs a frame on the test's own
// thread, so a test first queues, then calls RunFrame, then looks at what ran. The scene member
// must stay declared before the dispatcher, because members are built in that order and the
// dispatcher lives and dies with its scene. The last two tests leave the fixture out, since they
// cover a missing dispatcher and the end of its scene.
class InvokeOnMainThreadTest : public ::testing::Test {
protected:
    Scene scene;
    InvokeOnMainThread* dispatcher = InvokeOnMainThread::CreateInstance();
};

TEST_F(InvokeOnMainThreadTest, CreatingTwiceLeavesOneDispatcher) {
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->Name(), "InvokeOnMainThread");
    EXPECT_EQ(InvokeOnMainThread::CreateInstance(), dispatcher);
    EXPECT_EQ(scene.FindObjectsOfType<InvokeOnMainThread>().size(), 1u);
    EXPECT_EQ(InvokeOnMainThread::Instance(), dispatcher);
}

TEST_F(InvokeOnMainThreadTest, ActionsFromManyThreadsRunOnTheMainThreadInTheirQueueingOrder) {
    constexpr int kThreads = 6;
    constexpr int kPerThread = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Touched only by the actions, so only on the main thread.
    std::vector<std::vector<int>> seen(kThreads);
    bool allOnMain = true;
    std::atomic<int> queued = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread takes its own copy of t because the loop changes t while the thread runs; the
        // rest is shared by reference and outlives the joins.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // The numbers t and i travel as arguments instead of captures: the action may run
                // after the loop has moved on or the thread has ended, when a reference to them
                // would dangle.
                InvokeOnMainThread::Action(
                    [&](const InvokeOnMainThread::Arguments& arg) {
                        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                        seen[std::any_cast<int>(arg[0])].push_back(std::any_cast<int>(arg[1]));
                    },
                    {t, i});
                // Counted only after Action returns, so a count of 12000 means that every action
                // has been queued.
                ++queued;
            }
        });
    }
    // Frames run while the threads are still queueing.
    while (queued < kThreads * kPerThread) {
        scene.RunFrame(0.016f);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The last actions may arrive after the loop's final frame but before its check of the count;
    // this frame runs them.
    scene.RunFrame(0.016f);
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(dispatcher->PendingCount(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
        // Only the order within one thread is fixed; how the threads interleave changes from run
        // to run.
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

TEST_F(InvokeOnMainThreadTest, TwoThreadsActionsRunInLockOrderBothInTheNextFrame) {
    std::vector<std::string> ran;
    std::thread first([&] { InvokeOnMainThread::Action([&](const auto&) { ran.push_back("first"); }); });
    // Joining before the second thread starts is what fixes the queueing order.
    first.join();
    std::thread second([&] { InvokeOnMainThread::Action([&](const auto&) { ran.push_back("second"); }); });
    second.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs outside the frame";
    scene.RunFrame(0.016f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(InvokeOnMainThreadTest, AnActionMayQueueMoreWhichRunInTheSameFrame) {
    std::vector<int> ran;
    // The queue starts as actions 1 and 2. Action 1 appends action 3 behind 2, and the frame goes
    // on until the queue is empty, which gives 1, 2, 3.
    InvokeOnMainThread::Action([&](const auto&) {
        ran.push_back(1);
        InvokeOnMainThread::Action([&](const auto& arg) { ran.push_back(std::any_cast<int>(arg[0])); }, {3});
    });
    InvokeOnMainThread::Action([&](const auto&) { ran.push_back(2); });
    scene.RunFrame(0.016f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(InvokeOnMainThreadTest, AFailingActionEndsTheFrameAndTheRestRunNextFrame) {
    std::vector<int> ran;
    InvokeOnMainThread::Action([&](const auto&) { ran.push_back(1); });
    InvokeOnMainThread::Action([&](const auto&) { throw std::runtime_error("consent form closed"); });
    InvokeOnMainThread::Action([&](const auto&) { ran.push_back(3); });
    LogCapture log;
    scene.RunFrame(0.016f);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "consent form closed"));
    // The failing action has left the queue as well, so it is not tried again; only the third one
    // waits.
    EXPECT_EQ(dispatcher->PendingCount(), 1u);
    scene.RunFrame(0.016f);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST(InvokeOnMainThreadWithoutDispatcher, ActionsAreDroppedWithAWarning) {
    Scene scene;
    ASSERT_EQ(InvokeOnMainThread::Instance(), nullptr);
    bool ran = false;
    LogCapture log;
    std::thread([&] { InvokeOnMainThread::Action([&](const auto&) { ran = true; }); }).join();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[InvokeOnMainThread] Action: there is no dispatcher"));
    // A dispatcher made later must not find the earlier action, which shows that it was dropped
    // and not kept for later.
    InvokeOnMainThread::CreateInstance();
    scene.RunFrame(0.016f);
    EXPECT_FALSE(ran);
}

TEST(InvokeOnMainThreadLifetime, TheDispatcherGoesWithItsScene) {
    {
        Scene scene;
        ASSERT_NE(InvokeOnMainThread::CreateInstance(), nullptr);
    }
    EXPECT_EQ(InvokeOnMainThread::Instance(), nullptr);
}

} // namespace
} // namespace Tovan
