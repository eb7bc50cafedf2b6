// Tests of object pools: reuse order, initial clones and returns.
#include "ui/ObjectPool.h"

#include "platform/core/Log.h"
#include "tests/platform/UITestScene.h"
#include "ui/SingletonComponent.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

// Exercises two helpers in a live scene: object pools, which hand out clones of a template and
// take them back, and singleton components, which are found on demand and set up once. In the pool
// tests clones usually move from the container to the list and back, and returning one needs only
// the clone, since the static call finds the pool it belongs to. The singleton tests build their
// objects switched off, so that switching them on decides when the creation steps run.
class ObjectPoolTest : public ::testing::Test {
protected:
    Testing::UITestScene ui;
    SceneObject& templateObject = ui.Box("row", 10, 10, 10, 10);
    SceneObject& container = ObjectPool::CreatePoolContainer(ui.Root(), "pool_container");
    SceneObject& list = ui.Root().CreateChild("list");
};

TEST_F(ObjectPoolTest, ReturnedCloneIsHandedOutAgainBeforeNewOnes) {
    ObjectPool pool(templateObject, 0, container);
    bool instantiated = false;
    SceneObject& first = pool.GetObject(list, instantiated);
    EXPECT_TRUE(instantiated);
    SceneObject& second = pool.GetObject(list);
    SceneObject& third = pool.GetObject(list);
    EXPECT_EQ(list.ChildCount(), 3u);
    // With one clone back, the next request must give this same object; the one after finds the
    // pool empty and makes a fourth.
    ObjectPool::ReturnObjectToPool(second);
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_EQ(second.Parent(), &container);
    EXPECT_EQ(&pool.GetObject(list, instantiated), &second);
    EXPECT_FALSE(instantiated);
    pool.GetObject(list, instantiated);
    EXPECT_TRUE(instantiated);
    // Size counts the clones that are handed out as well as those waiting in the pool.
    EXPECT_EQ(pool.Size(), 4u);
    (void)first;
    (void)third;
}

TEST_F(ObjectPoolTest, InitialClonesArePooledAtOnce) {
    ObjectPool pool(templateObject, 10, container);
    EXPECT_EQ(pool.Size(), 10u);
    EXPECT_EQ(container.ChildCount(), 10u);
    for (ObjectPoolItem* item : pool.Items()) {
        EXPECT_TRUE(item->isInPool);
        EXPECT_FALSE(item->Object().ActiveSelf());
    }
}

TEST_F(ObjectPoolTest, GroupAlphaPooledCloneStaysActiveButInvisibleAndIgnoresTouches) {
    // The list is the pool's own container, so a clone can keep its place in the scene when it is
    // returned.
    ObjectPool pool(templateObject, 0, list, PoolBehaviour::GroupAlpha);
    SceneObject& clone = pool.GetObject();
    clone.Rect().SetAnchoredPosition({50, 50}); // the list's bottom-left corner is at (150, 150)
    EXPECT_EQ(ui.events->Raycast({200, 200}), &clone);
    ObjectPool::ReturnObjectToPool(clone);
    auto* group = clone.GetComponent<GroupAlpha>();
    ASSERT_NE(group, nullptr);
    // The object is still active, so the missed raycast below comes from the group's settings and
    // not from a switched-off object.
    EXPECT_TRUE(clone.ActiveInHierarchy());
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactive);
    EXPECT_EQ(ui.events->Raycast({200, 200}), nullptr);
}

TEST_F(ObjectPoolTest, ForeignObjectIsLeftAloneWithWarning) {
    LogCapture log;
    ObjectPool::ReturnObjectToPool(templateObject);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[ObjectPool] ReturnToPool: The gameObject row does not belong to any pool."));
    EXPECT_EQ(templateObject.Parent(), &ui.Root());
}

TEST_F(ObjectPoolTest, ReturnChildObjectsEmptiesTheParent) {
    ObjectPool pool(templateObject, 0, container);
    for (int i = 0; i < 3; ++i) {
        pool.GetObject(list);
    }
    // Each return takes a child out of the list, so the children shrink while they are being
    // walked through.
    ObjectPool::ReturnChildObjectsToPool(list);
    EXPECT_EQ(list.ChildCount(), 0u);
    // The three clones are back already; returning them again must not add or lose any.
    pool.ReturnAllObjectsToPool();
    EXPECT_EQ(container.ChildCount(), 3u);
}

class Manager : public SingletonComponent<Manager> {
public:
    int initializations = 0;
    // Makes a new component instead of a copy, so a clone's count starts at 0.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Manager>(); }

protected:
    void OnInitialize() override { ++initializations; }
};

TEST(SingletonComponent, FoundOnDemandBeforeItsCreationAndInitialisedOnce) {
    Scene scene;
    SceneObject& holder = scene.CreateObject("managers");
    // Switched off before the component is added, so its creation step waits for SetActive below.
    holder.SetActive(false);
    Manager* manager = holder.AddComponent<Manager>();
    {
        LogCapture log;
        EXPECT_EQ(Manager::Instance(), nullptr); // inactive objects are not found
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Returning null instance for component of type"));
    }
    holder.SetActive(true); // runs the creation step
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(manager->initializations, 1);

    LogCapture log;
    // This object is active, so the creation step runs inside AddComponent, finds the instance
    // taken and leaves the new component without set-up.
    Manager* second = scene.CreateObject("again").AddComponent<Manager>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SingletonComponent] Instance already set for type"));
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(second->initializations, 0);
    scene.Destroy(holder);
    scene.RunFrame(0.1f);
    // The second component is still in the scene, but it does not take the first one's place.
    EXPECT_FALSE(Manager::Exists());
}

// Asks for the manager from its own creation step, before the manager's creation step has run.
class Asker : public Cloneable<Asker> {
public:
    Manager* seen = nullptr;

protected:
    void OnCreate() override { seen = Manager::Instance(); }
};

TEST(SingletonComponent, AskedBeforeItsCreationStepIsSetUpOnDemandOnce) {
    Scene scene;
    SceneObject& holder = scene.CreateObject("managers");
    holder.SetActive(false);
    // Added before the manager, because the creation steps run in the order in which the
    // components were added.
    Asker* asker = holder.AddComponent<Asker>();
    Manager* manager = holder.AddComponent<Manager>();
    holder.SetActive(true); // the asker's creation step runs first
    EXPECT_EQ(asker->seen, manager);
    // Instance has set the manager up for the asker, and the manager's own creation step that
    // follows must not do it again.
    EXPECT_EQ(manager->initializations, 1);
    EXPECT_EQ(Manager::Instance(), manager);
}

} // namespace
} // namespace Tovan
