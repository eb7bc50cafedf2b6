// Routines run on an object of their own that is destroyed when they end, however they end.
#include "ui/RoutineStarter.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace Tovan {
namespace {

Routine CountFrames(int frames, std::vector<int>& steps) {
    for (int i = 0; i < frames; ++i) {
        steps.push_back(i);
        co_await NextFrame{};
    }
}

Routine FailAfterAFrame() {
    co_await NextFrame{};
    throw std::runtime_error("list went away");
}

TEST(RoutineStarterTest, TheRoutineOutlivesItsStarterAndItsObjectGoesWhenItEnds) {
    Scene scene;
    std::vector<int> steps;
    {
        SceneObject& list = scene.CreateObject("expandable_list");
        RoutineStarter* starter = RoutineStarter::StartRoutine(CountFrames(3, steps));
        ASSERT_NE(starter, nullptr);
        EXPECT_EQ(starter->Name(), "routine");
        scene.Destroy(list); // whoever started it may go away
    }
    EXPECT_EQ(steps, std::vector<int>{0});
    scene.RunFrame(0.1f);
    scene.RunFrame(0.1f);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(scene.Find("routine"), nullptr);
    scene.RunFrame(0.1f); // the routine ends; its object is destroyed at the end of the frame
    EXPECT_EQ(scene.Find("routine"), nullptr);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST(RoutineStarterTest, AFailingRoutineIsLoggedAndItsObjectStillGoes) {
    Scene scene;
    RoutineStarter::StartRoutine(FailAfterAFrame());
    LogCapture log;
    scene.RunFrame(0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "list went away"));
    EXPECT_EQ(scene.Find("routine"), nullptr);
}

TEST(RoutineStarterTest, AnExistingStarterRunsTheRoutineOnItsOwnObject) {
    Scene scene;
    SceneObject& holder = scene.CreateObject("holder");
    auto* starter = holder.AddComponent<RoutineStarter>();
    std::vector<int> steps;
    RoutineHandle handle = starter->RunRoutine(CountFrames(1, steps));
    EXPECT_TRUE(starter->IsRoutineRunning(handle));
    scene.RunFrame(0.1f);
    EXPECT_EQ(scene.Find("holder"), nullptr);
}

} // namespace
} // namespace Tovan
