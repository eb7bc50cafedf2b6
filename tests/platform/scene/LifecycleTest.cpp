// Tests of the scene's lifecycle order, activation, deferred destruction, cloning, messages and
// lookups.
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan {
namespace {

// Records every lifecycle step it sees into a shared journal.
class Recorder : public Cloneable<Recorder> {
public:
    Recorder(std::vector<std::string>* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}

    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;
    Recorder* peer = nullptr;

    void RemapReferences(const CloneMap& map) override { peer = map.Remap(peer); }

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override {
        Note("start");
        if (onStart) {
            onStart(*this);
        }
    }
    void OnUpdate() override {
        Note("update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnEndOfFrame() override { Note("end"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* step) { journal->push_back(tag + ":" + step); }
    std::vector<std::string>* journal;
    std::string tag;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Declared first: the scene's destruction still writes to it.
    std::vector<std::string> journal;
    Scene scene;

    std::vector<std::string> Take() {
        std::vector<std::string> result;
        result.swap(journal);
        return result;
    }
};

using Steps = std::vector<std::string>;

TEST_F(LifecycleTest, FrameRunsStepsInDocumentedOrder) {
    SceneObject& object = scene.CreateObject("a");
    object.AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(Take(), (Steps{"a:create", "a:enable"}));
    scene.RunFrame(0.1f);
    EXPECT_EQ(Take(), (Steps{"a:start", "a:update", "a:end"}));
    scene.RunFrame(0.1f);
    EXPECT_EQ(Take(), (Steps{"a:update", "a:end"}));
    scene.Pause(true);
    scene.Pause(false);
    EXPECT_EQ(Take(), (Steps{"a:pause", "a:resume"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
    SceneObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(&journal, "c");
    scene.RunFrame(0.1f);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Steps{"c:create", "c:enable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Steps{"c:disable"}));
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Steps{"c:enable"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
    SceneObject& maker = scene.CreateObject("maker");
    Recorder* recorder = maker.AddComponent<Recorder>(&journal, "m");
    recorder->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        scene.CreateObject("made").AddComponent<Recorder>(&journal, "n");
    };
    Take();
    scene.RunFrame(0.1f);
    // The new component has not started, so it gets no end-of-frame step yet.
    EXPECT_EQ(Take(), (Steps{"m:start", "m:update", "n:create", "n:enable", "m:end"}));
    scene.RunFrame(0.1f);
    EXPECT_EQ(Take(), (Steps{"n:start", "m:update", "n:update", "m:end", "n:end"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToEndOfFrame) {
    SceneObject& victim = scene.CreateObject("victim");
    victim.AddComponent<Recorder>(&journal, "v");
    SceneObject& killer = scene.CreateObject("killer");
    Recorder* k = killer.AddComponent<Recorder>(&journal, "k");
    scene.RunFrame(0.1f);
    Take();
    k->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        scene.Destroy(victim);
        scene.Destroy(victim); // twice is harmless
        EXPECT_TRUE(victim.IsDestroyed());
        EXPECT_EQ(scene.Find("victim"), nullptr);
    };
    scene.RunFrame(0.1f);
    // The victim was updated before the killer and is freed only after the end-of-frame steps.
    EXPECT_EQ(Take(), (Steps{"v:update", "k:update", "k:end", "v:disable", "v:destroy"}));
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingParentAndChildInOneFrameFreesBothOnce) {
    SceneObject& parent = scene.CreateObject("p");
    SceneObject& child = parent.CreateChild("c");
    child.AddComponent<Recorder>(&journal, "c");
    parent.AddComponent<Recorder>(&journal, "p");
    Take();
    scene.Destroy(child);
    scene.Destroy(parent);
    scene.RunFrame(0.1f);
    Steps steps = Take();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "c:destroy"), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "p:destroy"), 1);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(LifecycleTest, DestroyedComponentIsSkippedByLookupsAtOnce) {
    SceneObject& object = scene.CreateObject("o");
    Recorder* first = object.AddComponent<Recorder>(&journal, "1");
    scene.Destroy(*first);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    Recorder* second = object.AddComponent<Recorder>(&journal, "2");
    EXPECT_EQ(object.GetComponent<Recorder>(), second);
    scene.RunFrame(0.1f);
    EXPECT_EQ(object.Components().size(), 1u);
}

TEST_F(LifecycleTest, ShutdownDestroysEverything) {
    scene.CreateObject("a").AddComponent<Recorder>(&journal, "a");
    Take();
    scene.DestroyAll();
    EXPECT_EQ(Take(), (Steps{"a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, CloneCopiesComponentsAndRemapsInnerLinks) {
    SceneObject& original = scene.CreateObject("template");
    original.SetActive(false);
    SceneObject& inner = original.CreateChild("inner");
    Recorder* outer = original.AddComponent<Recorder>(&journal, "t");
    Recorder* innerRecorder = inner.AddComponent<Recorder>(&journal, "i");
    outer->peer = innerRecorder;
    SceneObject& holder = scene.CreateObject("holder");
    SceneObject& copy = original.Clone(&holder, "copy");
    EXPECT_EQ(copy.Name(), "copy");
    EXPECT_FALSE(copy.ActiveSelf()); // the template was inactive
    copy.SetActive(true);
    Recorder* copiedOuter = copy.GetComponent<Recorder>();
    ASSERT_NE(copiedOuter, nullptr);
    EXPECT_NE(copiedOuter, outer);
    EXPECT_EQ(copiedOuter->peer, copy.Find("inner")->GetComponent<Recorder>());
}

TEST_F(LifecycleTest, SendMessageReachesRegisteredHandler) {
    SceneObject& target = scene.CreateObject("bridge");
    Recorder* recorder = target.AddComponent<Recorder>(&journal, "b");
    std::string received;
    recorder->RegisterMessageHandler("OnPicked", [&](const std::string& text) { received = text; });
    EXPECT_TRUE(scene.SendMessage("bridge", "OnPicked", "/tmp/a.png"));
    EXPECT_EQ(received, "/tmp/a.png");
    EXPECT_FALSE(scene.SendMessage("bridge", "OnOther", "x"));
    EXPECT_FALSE(scene.SendMessage("nobody", "OnPicked", "x"));
}

TEST_F(LifecycleTest, FindByTypeAndName) {
    SceneObject& root = scene.CreateObject("root");
    SceneObject& child = root.CreateChild("panel");
    SceneObject& grandchild = child.CreateChild("title");
    grandchild.AddComponent<Recorder>(&journal, "t");
    EXPECT_EQ(root.Find("panel/title"), &grandchild);
    EXPECT_EQ(root.Find("panel/missing"), nullptr);
    EXPECT_EQ(scene.Find("title"), &grandchild);
    EXPECT_NE(scene.FindObjectOfType<Recorder>(), nullptr);
    child.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(scene.Find("title"), nullptr);
}

} // namespace
} // namespace Tovan
