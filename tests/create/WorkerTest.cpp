// The worker on a real thread: how stops end the run, error paths, progress, the stopped callback,
// and the behaviour that reports a worker's end on the main thread.
#include "create/Worker.h"

#include "create/WorkerBehaviour.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

namespace Tovan {
namespace {

using namespace std::chrono_literals;

// Waits for a condition another thread brings about; false after a generous limit.
template <typename Condition> bool Eventually(Condition condition) {
    // The limit is measured on the steady clock, so a change of the system time can neither
    // shorten nor stretch the ten seconds.
    auto limit = std::chrono::steady_clock::now() + 10s;
    // The condition is tested before the limit, so one that already holds returns true without a
    // sleep, and it is tested at least once however slow the machine is.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A job whose passes are counted and whose behaviour each test picks.
class CountingJob : public Worker {
public:
    // Forever returns at once and relies on being called again, StopAfterFirst asks for its own
    // end, ThrowOnFirst leaves by an exception, and Gated holds its pass open until the test sets
    // gateOpen.
    enum class Pass { Forever, StopAfterFirst, ThrowOnFirst, Gated };
    explicit CountingJob(Pass pass) : pass(pass) {}
    // Its passes read its own members, so it must not outlive its thread.
    ~CountingJob() override {
        // The order matters. Stop comes first so that a Gated job, once released, is not called
        // again. The gate must open before Join, or Join would wait for a pass that cannot return.
        // This also cleans up when a failed ASSERT leaves a test early with the job still running.
        Stop();
        gateOpen = true;
        Join();
    }

    void Begin() override {
        // Set before the throw, so a test can tell a set-up that failed from one that was never
        // called.
        began = true;
        if (throwInBegin) {
            throw std::runtime_error("no input image");
        }
    }
    void DoWork() override {
        // A pass is counted as it starts, so one that throws still counts: ThrowOnFirst ends with
        // passes at 1.
        ++passes;
        switch (pass) {
        case Pass::Forever:
            break;
        case Pass::StopAfterFirst:
            SetProgress(1.0f);
            // Called from inside the pass, Stop is only a request; the run ends once this pass has
            // returned.
            Stop();
            break;
        case Pass::ThrowOnFirst:
            throw std::runtime_error("palette overflow");
        case Pass::Gated:
            // Tells the test that a pass is under way and cannot finish until the gate opens.
            inPass = true;
            while (!gateOpen) {
                std::this_thread::sleep_for(1ms);
            }
            // Only the worker's thread writes this counter, so reading and then storing it loses
            // no count. It is reached only by a pass that ran to its end.
            finishedPasses = finishedPasses + 1;
            inPass = false;
            break;
        }
    }

    Pass pass;
    // A plain bool is enough because it is set before the worker starts and only read afterwards.
    // The atomics below change or are read while both threads run.
    bool throwInBegin = false;
    std::atomic<bool> began = false;
    std::atomic<int> passes = 0;
    std::atomic<int> finishedPasses = 0;
    std::atomic<bool> inPass = false;
    std::atomic<bool> gateOpen = false;
};

TEST(WorkerTest, JobThatNeverStopsItselfRunsUntilAnotherThreadStopsItAndItsPassCompletes) {
    CountingJob job(CountingJob::Pass::Gated);
    job.StartWorker();
    // Stop has to arrive in the middle of a pass. Sent earlier, it could end the run with no pass
    // at all, and the comparison of the counters below would hold as 0 == 0.
    ASSERT_TRUE(Eventually([&] { return job.inPass.load(); }));
    job.Stop();
    EXPECT_TRUE(job.Stopping());
    // That something does not happen cannot be waited for, so a run that ended too early is given
    // a moment to show itself.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(job.Stopped()) << "the running pass is not cut short";
    job.gateOpen = true;
    ASSERT_TRUE(Eventually([&] { return job.Stopped(); }));
    // passes goes up at the start of a pass and finishedPasses at its end. A pass cut short would
    // leave them at 1 and 0.
    EXPECT_EQ(job.passes, job.finishedPasses);
    EXPECT_FALSE(job.Error());
}

TEST(WorkerTest, JobIsCalledAgainAndAgainUntilStopped) {
    CountingJob job(CountingJob::Pass::Forever);
    job.StartWorker();
    // DoWork returns straight away in this mode, so a count above 100 can only come from the
    // worker calling it repeatedly.
    ASSERT_TRUE(Eventually([&] { return job.passes > 100; }));
    EXPECT_FALSE(job.Stopped());
    job.Stop();
    ASSERT_TRUE(Eventually([&] { return job.Stopped(); }));
}

TEST(WorkerTest, HowARunEnds) {
    struct Case {
        const char* name;
        CountingJob::Pass pass;
        bool stopBeforeStart;
        bool throwInBegin;
        // The exact count of DoWork calls expected by the end of the run.
        int passes;
        const char* error; // the message the error starts with, or null for none
    };
    const Case cases[] = {
        {"stops itself after one pass", CountingJob::Pass::StopAfterFirst, false, false, 1, nullptr},
        {"stop before the start", CountingJob::Pass::Forever, true, false, 0, nullptr},
        {"throws on the first pass", CountingJob::Pass::ThrowOnFirst, false, false, 1, "palette overflow\n"},
        {"throws in the set-up", CountingJob::Pass::Forever, false, true, 0, "no input image\n"},
    };
    for (const Case& c : cases) {
        CountingJob job(c.pass);
        job.throwInBegin = c.throwInBegin;
        if (c.stopBeforeStart) {
            // The request must survive until the start: the run then still goes through Begin, as
            // the check of began shows, but makes 0 passes.
            job.Stop();
        }
        // Holds for the job stopped beforehand too: asking for a stop is not the same as having
        // ended.
        EXPECT_FALSE(job.Stopped()) << c.name;
        job.StartWorker();
        ASSERT_TRUE(Eventually([&] { return job.Stopped(); })) << c.name;
        EXPECT_TRUE(job.began) << c.name;
        EXPECT_EQ(job.passes, c.passes) << c.name;
        if (c.error == nullptr) {
            EXPECT_FALSE(job.Error()) << c.name;
        } else {
            ASSERT_TRUE(job.Error()) << c.name;
            // rfind with position 0 can match only at the front, so this is a starts-with test.
            EXPECT_EQ(job.Error()->rfind(c.error, 0), 0u) << *job.Error();
            // "palette overflow" and its line feed are 17 characters, so the error must have at
            // least 18.
            EXPECT_GT(job.Error()->size(), std::string(c.error).size()) << "a stack trace follows";
        }
    }
}

TEST(WorkerTest, ProgressReadsZeroUntilTheJobSetsIt) {
    CountingJob job(CountingJob::Pass::StopAfterFirst);
    EXPECT_EQ(job.Progress(), 0.0f);
    job.StartWorker();
    ASSERT_TRUE(Eventually([&] { return job.Stopped(); }));
    // The value set during the pass stays readable after the run has ended.
    EXPECT_EQ(job.Progress(), 1.0f);
}

TEST(WorkerTest, StoppedCallbackRunsOnceOnTheWorkerThreadAfterTheFlagIsSet) {
    CountingJob job(CountingJob::Pass::StopAfterFirst);
    std::atomic<int> calls = 0;
    std::atomic<bool> sawStopped = false;
    // Not atomic, so it may be read only after Join has ordered the callback's write before the
    // read.
    std::thread::id callbackThread;
    // Set before the start, because this job can end at any moment after it.
    job.OnStopped = [&] {
        ++calls;
        sawStopped = job.Stopped();
        callbackThread = std::this_thread::get_id();
    };
    job.StartWorker();
    ASSERT_TRUE(Eventually([&] { return calls > 0; }));
    // The callback raises calls first and fills in the other two afterwards, so calls > 0 does not
    // yet mean that it has finished. Join waits for the rest.
    job.Join();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sawStopped);
    EXPECT_NE(callbackThread, std::this_thread::get_id());
}

TEST(WorkerTest, RunsOnAThreadTheCallerStarts) {
    CountingJob job(CountingJob::Pass::StopAfterFirst);
    // Run is called directly, without StartWorker, and returns when the job has ended. Joining the
    // thread is therefore enough before the checks.
    std::thread thread([&] { job.Run(); });
    thread.join();
    EXPECT_TRUE(job.Stopped());
    EXPECT_EQ(job.passes, 1);
}

TEST(WorkerTest, SecondStartIsRefused) {
    CountingJob job(CountingJob::Pass::StopAfterFirst);
    job.StartWorker();
    LogCapture log;
    job.StartWorker();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Worker] StartWorker: the worker has already been started"));
    job.Join();
    // A refused start must not run the job a second time, which would make this 2.
    EXPECT_EQ(job.passes, 1);
}

TEST(WorkerTest, DestroyingARunningWorkerStopsAndWaitsForIt) {
    auto job = std::make_unique<CountingJob>(CountingJob::Pass::Forever);
    job->StartWorker();
    // Waits for a first pass so that the destruction meets a thread that is really at work.
    // Nothing but the destructor's Stop ends a Forever job.
    ASSERT_TRUE(Eventually([&] { return job->passes > 0; }));
    job.reset(); // must neither hang nor leave the thread running on a freed job
    SUCCEED();
}

TEST(WorkerBehaviourTest, CallsBackOnceOnTheMainThreadInTheFirstFrameAfterTheEnd) {
    Scene scene;
    auto job = std::make_shared<CountingJob>(CountingJob::Pass::Gated);
    // Plain variables do here, unlike in the tests above, because the callback is expected on the
    // thread that runs the frames.
    int calls = 0;
    Worker* finished = nullptr;
    std::thread::id callbackThread;
    WorkerBehaviour* behaviour = WorkerBehaviour::StartWorker(job, [&](Worker& worker) {
        ++calls;
        finished = &worker;
        callbackThread = std::this_thread::get_id();
    });
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->Name(), "worker");
    ASSERT_TRUE(Eventually([&] { return job->inPass.load(); }));
    // Frames pass while the gate holds the job in its first pass, so an early callback would show
    // up in calls.
    for (int frame = 0; frame < 3; ++frame) {
        scene.RunFrame(0.1f);
    }
    EXPECT_EQ(calls, 0);

    // Stopping before the gate opens makes the pass under way the last one.
    job->Stop();
    job->gateOpen = true;
    // The end is awaited before the frame is run, so a single frame must be enough to deliver the
    // callback.
    ASSERT_TRUE(Eventually([&] { return job->Stopped(); }));
    scene.RunFrame(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finished, job.get());
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(scene.Find("worker"), nullptr);
    // Another frame would reveal a callback that repeats.
    scene.RunFrame(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST(WorkerBehaviourTest, KeepsTheJobAliveAfterTheStarterLetsGo) {
    Scene scene;
    bool called = false;
    {
        // The test's own pointer goes away at the end of this block, possibly while the job still
        // runs. From then on the job lives only through the reference the behaviour holds.
        auto job = std::make_shared<CountingJob>(CountingJob::Pass::StopAfterFirst);
        WorkerBehaviour::StartWorker(job, [&](Worker& worker) { called = worker.Stopped(); });
    }
    ASSERT_TRUE(Eventually([&] {
        // The frames run inside the condition because the callback is delivered by a frame; merely
        // waiting would never set called.
        scene.RunFrame(0.1f);
        return called;
    }));
}

// A job run in slices on the main thread: it takes a fixed number of passes, each a little time,
// and notes the threads they run on.
class SlicedJob : public Worker {
public:
    SlicedJob(int totalPasses, bool throwOnLast)
        : Worker(WorkerMode::MainThreadSlices), totalPasses(totalPasses), throwOnLast(throwOnLast) {}
    void Begin() override { ++begins; }
    void DoWork() override {
        // A set keeps one entry per thread, so a job that stayed on the main thread leaves exactly
        // one.
        threads.insert(std::this_thread::get_id());
        std::this_thread::sleep_for(1ms);
        // The pass is counted before the comparison, so with totalPasses at 40 it is the fortieth
        // call that throws or stops.
        if (++passes == totalPasses) {
            if (throwOnLast) {
                throw std::runtime_error("bad last pass");
            }
            Stop();
        }
    }
    int totalPasses;
    bool throwOnLast;
    int begins = 0;
    int passes = 0;
    std::set<std::thread::id> threads;
};

TEST(WorkerBehaviourTest, WithoutAThreadTheJobRunsInSlicesOfFramesAndEndsAsOnItsOwnThread) {
    for (bool throwOnLast : {false, true}) {
        SCOPED_TRACE(throwOnLast ? "ending in an exception" : "stopping itself");
        Scene scene;
        auto job = std::make_shared<SlicedJob>(40, throwOnLast);
        int calls = 0;
        std::thread::id callbackThread;
        int framesToEnd = 0;
        WorkerBehaviour::StartWorker(job, [&](Worker&) {
            ++calls;
            callbackThread = std::this_thread::get_id();
        });
        EXPECT_EQ(job->passes, 0) << "nothing runs until the first frame";
        // The bound turns a job that never ends into a failed check instead of a hanging test.
        while (calls == 0 && framesToEnd < 1000) {
            scene.RunFrame(0.1f);
            ++framesToEnd;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(callbackThread, std::this_thread::get_id());
        EXPECT_EQ(job->threads, std::set<std::thread::id>{std::this_thread::get_id()});
        EXPECT_EQ(job->begins, 1);
        EXPECT_EQ(job->passes, 40);
        // Forty passes of a millisecond or more do not fit in one slice of a frame.
        EXPECT_GT(framesToEnd, 1);
        EXPECT_TRUE(job->Stopped());
        EXPECT_EQ(job->Error().has_value(), throwOnLast);
        EXPECT_EQ(scene.Find("worker"), nullptr);
        // This job had no thread of its own, and Join must still return.
        job->Join();
    }
}

} // namespace
} // namespace Tovan
