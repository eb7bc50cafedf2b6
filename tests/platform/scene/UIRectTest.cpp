// Tests of UI rectangles: anchors, pivots, offsets, world corners and conversions.
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

// Checks the arithmetic that turns a rectangle's anchors, pivot, anchored position and size delta
// into a size and world corners, and the way back from a screen point to local coordinates. The
// tests hang child rectangles on the fixture's 400x300 root, set their layout and compare the
// results with numbers worked out by hand. In an unrotated rectangle corner 0 is the bottom-left
// and corner 2 the top-right. Comparisons allow 0.001 per axis, since scaling and rotation leave
// float rounding.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A 400x300 root whose pivot sits at screen (200, 150), so its local space is centred.
class UIRectTest : public ::testing::Test {
protected:
    Scene scene;
    // Must stay declared after scene, because members are initialised in order and this one is
    // created from it.
    SceneObject& root = scene.CreateObject("root");

    void SetUp() override {
        root.Rect().SetSizeDelta({400, 300});
        root.Rect().SetAnchoredPosition({200, 150});
    }
};

struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 expectedSize;
    Vector2 expectedBottomLeft; // world corner 0
};

// Size is the anchor span plus the size delta, and the pivot point is placed relative to the
// anchors. With the top-right anchor the pivot lands at (400 - 10, 300 - 20) = (390, 280), and a
// pivot of 1 puts the bottom-left corner a full size lower, at (290, 230).
TEST_F(UIRectTest, AnchorsPivotsAndSizes) {
    const PlacementCase cases[] = {
        {"centred point anchors",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {100, 50},
         {150, 125}},
        {"bottom-left anchor, pivot 0", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
        {"top-right anchor, pivot 1", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {100, 50}, {290, 230}},
        {"stretched both axes", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 300}, {0, 0}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 260}, {10, 20}},
        {"stretched x, top edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {400, 80}, {0, 220}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& child = root.CreateChild(c.name);
        UIRect& rect = child.Rect();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        ExpectNear(rect.Size(), c.expectedSize);
        ExpectNear(rect.WorldCorners()[0], c.expectedBottomLeft);
        // Adding the size to corner 0 gives the opposite corner only while nothing is rotated or
        // scaled, as in these cases.
        ExpectNear(rect.WorldCorners()[2], c.expectedBottomLeft + c.expectedSize);
    }
}

// Offsets are the distances of the corners from their own anchors, so the top-right corner is (400
// - 30, 300 - 40) = (370, 260). Setting the second offset must leave the first one as it was.
TEST_F(UIRectTest, OffsetsMatchAnchoredPositionAndSize) {
    UIRect& rect = root.CreateChild("stretched").Rect();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    ExpectNear(rect.Size(), {360, 240});
    ExpectNear(rect.OffsetMin(), {10, 20});
    ExpectNear(rect.OffsetMax(), {-30, -40});
    ExpectNear(rect.WorldCorners()[0], {10, 20});
    ExpectNear(rect.WorldCorners()[2], {370, 260});
}

TEST_F(UIRectTest, NestedScaleAndRotation) {
    UIRect& outer = root.CreateChild("outer").Rect();
    outer.SetSizeDelta({100, 100});
    outer.SetLocalScale({2, 2, 1});
    UIRect& inner = outer.Object().CreateChild("inner").Rect();
    inner.SetSizeDelta({10, 10});
    inner.SetAnchoredPosition({20, 0});
    inner.SetLocalScale({0.5f, 0.5f, 1});
    // Inner pivot: root centre (200,150) + 2 * (20, 0); half size on screen 10 * 0.5 * 2 / 2 = 5.
    ExpectNear(inner.WorldPosition(), {240, 150});
    ExpectNear(inner.WorldCorners()[0], {235, 145});
    ExpectNear(inner.WorldCorners()[2], {245, 155});

    inner.SetLocalRotation({0, 0, 90});
    // A quarter turn counter-clockwise moves the local bottom-left corner to the bottom-right.
    ExpectNear(inner.WorldCorners()[0], {245, 145});
}

TEST_F(UIRectTest, ScreenToLocalInvertsWorld) {
    UIRect& rect = root.CreateChild("r").Rect();
    // The pivot ends up on screen at (200 + 50, 150 - 25) = (250, 125), and the points below are
    // written as offsets from it. Dividing the offset (40, 10) by the scale (4, 2) gives the local
    // point (10, 5).
    rect.SetSizeDelta({100, 100});
    rect.SetAnchoredPosition({50, -25});
    rect.SetLocalScale({4, 2, 1});
    Vector2 local;
    ASSERT_TRUE(rect.ScreenPointToLocal({250 + 40, 125 + 10}, local));
    ExpectNear(local, {10, 5});
    // Half the width on screen is 100 * 4 / 2 = 200, so 199 is just inside the right edge and 201
    // just outside.
    EXPECT_TRUE(rect.ContainsScreenPoint({250 + 199, 125}));
    EXPECT_FALSE(rect.ContainsScreenPoint({250 + 201, 125}));

    // A zero scale flattens the x axis and cannot be inverted, so even the pivot's own position
    // has to be refused.
    rect.SetLocalScale({0, 1, 1});
    EXPECT_FALSE(rect.ScreenPointToLocal({250, 125}, local));
    EXPECT_FALSE(rect.ContainsScreenPoint({250, 125}));
}

TEST_F(UIRectTest, SizeWithCurrentAnchorsAndReparenting) {
    UIRect& rect = root.CreateChild("r").Rect();
    rect.SetAnchors({0, 0}, {1, 0});
    // The first argument is the axis, 0 for x and 1 for y. The anchors span 400 in x, so a width
    // of 300 needs a delta of -100; in y they coincide, so the delta is the height itself.
    rect.SetSizeWithCurrentAnchors(0, 300);
    rect.SetSizeWithCurrentAnchors(1, 40);
    ExpectNear(rect.Size(), {300, 40});
    ExpectNear(rect.SizeDelta(), {-100, 40});

    SceneObject& other = scene.CreateObject("other");
    other.Rect().SetSizeDelta({10, 10});
    other.Rect().SetAnchoredPosition({500, 500});
    SceneObject& moved = root.CreateChild("moved");
    moved.Rect().SetSizeDelta({20, 20});
    // Read before the move, as the kept world position can only be compared with a value taken
    // under the old parent.
    Vector2 before = moved.Rect().WorldPosition();
    moved.SetParent(&other, true);
    ExpectNear(moved.Rect().WorldPosition(), before);
    moved.SetParent(&root, false);
    EXPECT_EQ(moved.Parent(), &root);
}

} // namespace
} // namespace Tovan
