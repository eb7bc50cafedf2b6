// The spawner's timing and pool, and the spawned objects' fades and return to the pool.
#include "ui/ObjectSpawner.h"

#include "platform/core/Log.h"
#include "platform/ui/GroupAlpha.h"
#include "tests/platform/UITestScene.h"
#include "ui/SpawnObject.h"

#include <gtest/gtest.h>
#include <vector>

namespace Tovan {
namespace {

// Steps a spawner through frames of known length and watches the copies it hands out, fades and
// takes back. CountingSpawn counts its Spawned calls, which tells a reused copy from a new one.
// The fixture switches the template off and gives it to the spawner. Shown and SpawnCount then
// read the spawner's pool, which may still be null before a frame has run, so the tests run a
// frame before calling them.
class CountingSpawn : public Cloneable<CountingSpawn, SpawnObject> {
public:
    int spawnedCount = 0;
    void Spawned() override { ++spawnedCount; }
};

class ObjectSpawnerTest : public ::testing::Test {
protected:
    Testing::UITestScene ui;
    SceneObject& spawnerObject = ui.Box("spawner", 200, 200, 100, 100);
    SceneObject& templateObject = ui.Box("bubble", 50, 50, 20, 20);
    CountingSpawn* spawnTemplate = templateObject.AddComponent<CountingSpawn>();
    ObjectSpawner* spawner = nullptr;

    void SetUp() override {
        templateObject.SetActive(false);
        spawner = spawnerObject.AddComponent<ObjectSpawner>();
        spawner->spawnObjectTemplate = spawnTemplate;
        spawner->spawnRate = 0.5f;
    }

    // Handed-out copies, in the pool's order.
    std::vector<CountingSpawn*> Shown() const {
        std::vector<CountingSpawn*> shown;
        for (const ObjectPoolItem* item : spawner->SpawnObjectPool()->Items()) {
            if (!item->isInPool) {
                shown.push_back(item->Object().GetComponent<CountingSpawn>());
            }
        }
        return shown;
    }
    int SpawnCount() const {
        int total = 0;
        for (const ObjectPoolItem* item : spawner->SpawnObjectPool()->Items()) {
            // Adds up calls, not copies, and includes those back in the pool, so a copy spawned
            // twice counts as 2.
            total += item->Object().GetComponent<CountingSpawn>()->spawnedCount;
        }
        return total;
    }
};

TEST_F(ObjectSpawnerTest, FirstSpawnOnTheFirstFrameThenOneEveryRateSeconds) {
    // Frames of 1/8 s: spawns on frames 1, 5 and 9, that is at 0, 0.5 and 1 s.
    const int expected[] = {1, 1, 1, 1, 2, 2, 2, 2, 3};
    for (int count : expected) {
        // 0.125 and 0.5 are exact in binary, so the timer gathers no rounding error that could
        // shift a spawn by a frame.
        ui.Frame(0.125f);
        EXPECT_EQ(SpawnCount(), count);
    }
    // The copies live under the spawner, shown through their group alpha.
    for (CountingSpawn* shown : Shown()) {
        EXPECT_EQ(shown->Object().Parent(), &spawnerObject);
        EXPECT_EQ(shown->CG().alpha, 1);
        EXPECT_EQ(shown->ParentRectT(), &spawnerObject.Rect());
    }
    EXPECT_EQ(Shown().size(), 3u);
}

TEST_F(ObjectSpawnerTest, ObjectThatDiedIsHandedOutAgain) {
    ui.Frame(0.125f);
    CountingSpawn* first = Shown().at(0);
    first->Die();
    EXPECT_EQ(first->CG().alpha, 0);
    EXPECT_FALSE(first->CG().interactive);
    EXPECT_TRUE(Shown().empty());
    // Four frames make the 0.5 s up to the second spawn, which takes the returned copy instead of
    // making another.
    for (int frame = 0; frame < 4; ++frame) {
        ui.Frame(0.125f);
    }
    EXPECT_EQ(Shown(), (std::vector<CountingSpawn*>{first}));
    EXPECT_EQ(first->spawnedCount, 2);
    EXPECT_EQ(spawner->SpawnObjectPool()->Size(), 1u);
}

TEST_F(ObjectSpawnerTest, FadeInThenFadeOutReturnsTheObjectToThePool) {
    // Keeps the second spawn far beyond the end of this test, so only one copy is ever out.
    spawner->spawnRate = 100;
    ui.Frame(0.125f);
    CountingSpawn* bubble = Shown().at(0);
    bubble->FadeIn(0.5f);
    // The fade sets its starting alpha at once, before a frame runs; after 0.25 s of 0.5 it is
    // half way.
    EXPECT_EQ(bubble->CG().alpha, 0);
    ui.Frame(0.25f);
    EXPECT_FLOAT_EQ(bubble->CG().alpha, 0.5f);
    ui.Frame(0.25f);
    EXPECT_FLOAT_EQ(bubble->CG().alpha, 1);
    EXPECT_EQ(Shown().size(), 1u);

    bubble->FadeOut(0.5f);
    ui.Frame(0.25f);
    EXPECT_FLOAT_EQ(bubble->CG().alpha, 0.5f);
    EXPECT_EQ(Shown().size(), 1u);
    ui.Frame(0.25f);
    // The copy stays out of the pool until the fade has ended; the check at half time still finds
    // it handed out.
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(bubble->CG().alpha, 0);
}

TEST_F(ObjectSpawnerTest, DyingDuringAFadeOutIsNotUndoneWhenTheFadeWouldHaveEnded) {
    // At this rate the spawns fall on frames 1 and 3, while the fade started after frame 1 would
    // last to frame 5.
    spawner->spawnRate = 0.25f;
    ui.Frame(0.125f);
    CountingSpawn* bubble = Shown().at(0);
    bubble->FadeOut(0.5f);
    ui.Frame(0.125f);
    bubble->Die();
    // The next spawn hands the same object out again while its old fade would still be running.
    ui.Frame(0.125f);
    ASSERT_EQ(Shown(), (std::vector<CountingSpawn*>{bubble}));
    // No further spawn can hand out or reset a copy now, so a change of alpha could come only from
    // the old fade.
    spawner->SetEnabled(false);
    for (int frame = 0; frame < 6; ++frame) {
        ui.Frame(0.125f);
    }
    EXPECT_EQ(Shown(), (std::vector<CountingSpawn*>{bubble}));
    EXPECT_FLOAT_EQ(bubble->CG().alpha, 1);
}

TEST_F(ObjectSpawnerTest, SpawnerSetUpBeforeItIsEnabledMakesItsEmptyPoolOnEnabling) {
    SceneObject& later = ui.Box("later", 300, 300, 10, 10);
    later.SetActive(false);
    auto* configured = later.AddComponent<ObjectSpawner>();
    configured->spawnObjectTemplate = spawnTemplate;
    // On a switched-off object the spawner has not been enabled, so it has made no pool yet.
    EXPECT_EQ(configured->SpawnObjectPool(), nullptr);
    later.SetActive(true);
    ASSERT_NE(configured->SpawnObjectPool(), nullptr);
    EXPECT_EQ(configured->SpawnObjectPool()->Size(), 0u);
    ui.Frame(0.125f);
    EXPECT_EQ(configured->SpawnObjectPool()->Size(), 1u);
    // spawnRate is not set for this spawner, so the 1 rests on its default and not on the
    // fixture's 0.5.
    EXPECT_FLOAT_EQ(configured->Timer(), 1);
}

TEST_F(ObjectSpawnerTest, SpawnerWithoutATemplateLogsAnErrorAndSpawnsNothing) {
    LogCapture log;
    SceneObject& empty = ui.Box("empty_spawner", 300, 300, 10, 10);
    auto* lonely = empty.AddComponent<ObjectSpawner>();
    ui.Frame(0.125f);
    ui.Frame(0.125f);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[ObjectSpawner] No spawn object template is set on empty_spawner"));
    // Two frames but one message: the error is not repeated each frame. The fixture's own spawner
    // runs in the same frames and logs nothing.
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(lonely->SpawnObjectPool(), nullptr);
    EXPECT_EQ(empty.ChildCount(), 0u);
}

} // namespace
} // namespace Tovan
