// Tests of the progress ring's halves.
#include "ui/ProgressRing.h"

#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

// Checks that one progress value is split over two ring pieces by turning them about z. The first
// piece goes from 180 to 0 degrees over the lower half of the range, then the second does the same
// over the upper half. SetUp connects both pieces before a frame runs, so the ring's first-frame
// default can act on them.
class ProgressRingTest : public ::testing::Test {
protected:
    Testing::UITestScene ui;
    SceneObject& ringObject = ui.Box("ring", 100, 100, 50, 50);
    SceneObject& first = ui.Box("first", 100, 100, 50, 50, &ringObject);
    SceneObject& second = ui.Box("second", 100, 100, 50, 50, &ringObject);
    ProgressRing& ring = *ringObject.AddComponent<ProgressRing>();

    void SetUp() override {
        ring.firstHalf = &first.Rect();
        ring.secondHalf = &second.Rect();
    }
};

struct RingCase {
    float percent;
    float firstAngle;
    float secondAngle;
};

TEST_F(ProgressRingTest, HalvesTurnWithTheProgress) {
    const RingCase cases[] = {{0, 180, 180}, {0.25f, 90, 180}, {0.5f, 0, 180}, {0.75f, 0, 90},
                              {1, 0, 0},     {-1, 180, 180},   {3, 0, 0}};
    // Nonzero x and y show that SetProgress changes z alone.
    first.Rect().SetLocalRotation({10, 20, 0});
    for (const RingCase& c : cases) {
        ring.SetProgress(c.percent);
        EXPECT_EQ(first.Rect().LocalRotation(), Vector3(10, 20, c.firstAngle)) << c.percent;
        EXPECT_EQ(second.Rect().LocalRotation().z, c.secondAngle) << c.percent;
    }
}

TEST_F(ProgressRingTest, StartsEmptyUnlessAlreadySet) {
    ui.Frame();
    EXPECT_EQ(first.Rect().LocalRotation().z, 180);
    EXPECT_EQ(second.Rect().LocalRotation().z, 180);

    SceneObject& other = ui.Box("other", 10, 10, 5, 5);
    auto* set = other.AddComponent<ProgressRing>();
    set->firstHalf = &first.Rect();
    set->secondHalf = &second.Rect();
    // Set before this ring's first frame, whose default of 180 must not replace it. The second
    // half is midway through its turn at 0.75, hence 90.
    set->SetProgress(0.75f);
    ui.Frame();
    EXPECT_EQ(second.Rect().LocalRotation().z, 90);
}

} // namespace
} // namespace Tovan
