// Tests of what tweens move: positions, scale, rotation, pivot, size, colours and turns about a
// point.
#include "platform/core/Log.h"
#include "platform/ui/GroupAlpha.h"
#include "tests/platform/UITestScene.h"
#include "ui/MaterialRenderer.h"
#include "ui/Tween.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace Tovan {
namespace {

using TweenType = Tween::TweenType;
using TweenStyle = Tween::TweenStyle;
using LoopType = Tween::LoopType;
using std::chrono::milliseconds;

// Keeps the colour in a plain field, so a test can read what a tween wrote without a real
// material.
class TintedRenderer : public Cloneable<TintedRenderer, MaterialRenderer> {
public:
    Color MaterialColor() const override { return tint; }
    void SetMaterialColor(const Color& color) override { tint = color; }
    Color tint = Color::White();
};

// What each tween type writes. Every tween here ends on its first frame (duration 0), so the end
// value is what is checked.
class TweenPropertyTest : public ::testing::Test {
protected:
    Testing::UITestScene ui;
    // Declared before clock, which is built from it. After() moves this copy on and hands it to
    // the clock.
    std::chrono::system_clock::time_point now{milliseconds(1'000'000)};
    std::shared_ptr<ManualWallClock> clock = std::make_shared<ManualWallClock>(now);
    // A panel moved, turned and scaled, so that local, anchored and world positions all differ.
    SceneObject& panel = ui.Box("panel", 200, 200, 100, 100);
    // Like rect below, this depends on the members declared above it, so their order has to stay.
    SceneObject& box = ui.Box("box", 200, 200, 20, 20, &panel);
    UIRect& rect = box.Rect();

    void SetUp() override {
        ui.scene.SetWallClock(clock);
        panel.Rect().SetLocalScale({2, 2, 1});
        rect.SetAnchors({0, 0}, {0, 0}); // anchored position differs from the local position
    }
    // Tweens are timed by the wall clock, so it is moved before the frame runs. After(0) gives a
    // new tween its first frame, from which its duration counts.
    void After(int ms) {
        now += milliseconds(ms);
        clock->Set(now);
        ui.Frame();
    }
};

TEST_F(TweenPropertyTest, PositionsAreLocalAnchoredOrWorld) {
    Vector2 anchored = rect.AnchoredPosition();
    Vector2 local = rect.LocalPosition();
    // If the two were equal, the checks below could not tell which position a tween had written.
    ASSERT_NE(anchored, local);

    Tween::PositionX(box, TweenStyle::Linear, 0, 7, 0, true);
    After(0);
    EXPECT_FLOAT_EQ(rect.LocalPosition().x, 7);
    EXPECT_FLOAT_EQ(rect.LocalPosition().y, local.y);

    // The three kinds of position in turn: the last argument true means local, SetUseRectPosition
    // switches to anchored, and false on its own means world.
    Tween::PositionY(box, TweenStyle::Linear, 0, 9, 0, false).SetUseRectPosition(true);
    After(0);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 9);

    Vector2 worldBefore = rect.WorldPosition();
    Tween::PositionX(box, TweenStyle::Linear, 0, 321, 0, false);
    After(0);
    EXPECT_NEAR(rect.WorldPosition().x, 321, 1e-3f);
    EXPECT_NEAR(rect.WorldPosition().y, worldBefore.y, 1e-3f);
}

TEST_F(TweenPropertyTest, DepthHasNothingToWriteAndSaysSo) {
    LogCapture log;
    Vector2 before = rect.AnchoredPosition();
    Tween::PositionZ(box, TweenStyle::Linear, 0, 5, 0, true);
    After(0);
    EXPECT_EQ(rect.AnchoredPosition(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Tween] PositionZ on box: UI elements have no depth"));
}

TEST_F(TweenPropertyTest, ScaleRotationPivotAndSizeWriteOneComponent) {
    // Three different values, so a write to the wrong component cannot go unnoticed.
    rect.SetLocalScale({1, 2, 3});
    Tween::ScaleZ(box, TweenStyle::Linear, 0, 9, 0);
    Tween::PivotY(rect, TweenStyle::Linear, 0, 0.25f, 0);
    Tween::RectHeight(rect, TweenStyle::Linear, 0, 55, 0);
    After(0);
    EXPECT_EQ(rect.LocalScale(), Vector3(1, 2, 9));
    EXPECT_EQ(rect.Pivot(), Vector2(0.5f, 0.25f));
    EXPECT_EQ(rect.Size(), Vector2(20, 55));

    // Rotation angles are world angles: the parent's turn is taken off the local angle.
    panel.Rect().SetLocalRotation({0, 0, 30});
    rect.SetLocalRotation({4, 5, 6});
    // The target is 90 in the world and the panel is turned by 30, so the local z must become 60,
    // with x and y kept.
    Tween::RotateZ(box, TweenStyle::Linear, 0, 90, 0);
    After(0);
    EXPECT_EQ(rect.LocalRotation(), Vector3(4, 5, 60));
}

TEST_F(TweenPropertyTest, ColoursOfGraphicsMaterialsAndGroups) {
    // Three tweens run on one object in the same frame, each with its own target, and must not
    // disturb one another.
    Tween::Colour(*box.GetComponent<Graphic>(), TweenStyle::Linear, Color::White(), Color(1, 0, 0, 1), 0);
    auto* renderer = box.AddComponent<TintedRenderer>();
    Tween::Colour(*renderer, TweenStyle::Linear, Color::White(), Color(0, 0, 1, 0.5f), 0);
    auto* group = box.AddComponent<GroupAlpha>();
    Tween::GroupFade(*group, TweenStyle::Linear, 1, 0.25f, 0);
    After(0);
    EXPECT_EQ(box.GetComponent<Graphic>()->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(renderer->tint, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(group->alpha, 0.25f);
}

TEST_F(TweenPropertyTest, MissingTargetWarnsOnce) {
    LogCapture log;
    SceneObject& bare = ui.Root().CreateChild("bare");
    // Created without complaint although the object has no GroupAlpha; the warning comes later.
    // The 100 ms duration spans both frames below, so a warning in each frame would count 2.
    Tween::CreateTween(bare, TweenType::GroupFade, TweenStyle::Linear, 0, 1, 100, false, LoopType::Reset);
    After(0);
    After(10);
    int warnings = 0;
    for (const LogMessage& message : log.Messages()) {
        warnings += message.text == "[Tween] bare has no group alpha to tween" ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

class TweenRotationTest : public TweenPropertyTest {
protected:
    // The box's world position relative to the pivot at (100, 100).
    Vector2 Offset() const { return rect.WorldPosition() - Vector2{100, 100}; }
    // Checks place and turn together: the box has to circle the pivot and also turn itself by the
    // same angle.
    void ExpectOffset(Vector2 expected, float angle) {
        EXPECT_NEAR(Offset().x, expected.x, 1e-3f);
        EXPECT_NEAR(Offset().y, expected.y, 1e-3f);
        EXPECT_NEAR(rect.LocalRotation().z, angle, 1e-3f);
    }
    void SetUp() override {
        TweenPropertyTest::SetUp();
        // Undoes the base fixture's scale of 2 before the box leaves the panel. Without a parent,
        // its local position is also its world position.
        panel.Rect().SetLocalScale({1, 1, 1});
        rect.SetLocalPosition({0, 0});
        box.SetParent(nullptr, true);
        rect.SetLocalPosition({150, 100}); // 50 to the right of the pivot
    }
};

TEST_F(TweenRotationTest, TurnsAroundAPointInSteps) {
    Tween& turn = Tween::RotateAround(box, TweenStyle::Linear, Vector3{100, 100, 0}, {0, 0, 1}, 90, 100);
    // The first frame only fixes the start time. At 50 of 100 ms the turn is 45 degrees, and 50 *
    // cos 45 = 35.3553 on both axes.
    After(0);
    After(50);
    EXPECT_FLOAT_EQ(turn.angleSoFar, 45);
    ExpectOffset({35.3553f, 35.3553f}, 45);
    After(50);
    ExpectOffset({0, 50}, 90);
    // A finished tween that does not loop removes its own component, so the reference turn must
    // not be used from here on.
    EXPECT_TRUE(box.GetComponents<Tween>().empty());
}

TEST_F(TweenRotationTest, NegativeAxisTurnsTheOtherWayAndPivotElementIsFollowed) {
    SceneObject& pivot = ui.Box("pivot", 100, 100, 1, 1);
    Tween::RotateAround(box, TweenStyle::Linear, pivot, {0, 0, -1}, 90, 100);
    After(0);
    After(100);
    // The axis points the other way, so 90 degrees become -90 and the box ends below the pivot
    // instead of above it.
    ExpectOffset({0, -50}, -90);
}

TEST_F(TweenRotationTest, LoopingTurnsKeepTheirOrientation) {
    Tween::RotateAround(box, TweenStyle::Linear, Vector3{100, 100, 0}, {0, 0, 1}, 90, 100, LoopType::Reverse);
    After(0);
    // At 70 ms the turn is 63 degrees. The next frame lands at 110 ms, so the missing 27 are added
    // and the surplus 10 ms are not carried into the way back.
    After(70);
    After(40); // the run ends short of its last frame: completed to 90, then back from there
    ExpectOffset({0, 50}, 90);
    After(100);
    ExpectOffset({50, 0}, 0);

    // A looping tween does not end by itself and would go on turning the box alongside the next
    // one.
    Tween::RemoveAllTweens(&box);
    ui.Frame();
    Tween::RotateAround(box, TweenStyle::Linear, Vector3{100, 100, 0}, {0, 0, 1}, 90, 100, LoopType::Reset);
    After(0);
    After(70);
    // Only 63 degrees were turned by then; taking off the full 90 would leave the box at -27.
    After(40); // jumps back by what was turned, not by the full angle
    ExpectOffset({50, 0}, 0);
    After(50);
    ExpectOffset({35.3553f, 35.3553f}, 45);
}

TEST_F(TweenRotationTest, AxisInThePlaneTurnsNothing) {
    LogCapture log;
    // The x axis has no part pointing out of the screen, so there is nothing to turn about: the
    // box stays put and a warning is logged.
    Tween::RotateAround(box, TweenStyle::Linear, Vector3{100, 100, 0}, {1, 0, 0}, 90, 0);
    After(0);
    ExpectOffset({50, 0}, 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[Tween] RotateAround on box: an axis in the screen's plane"));
}

} // namespace
} // namespace Tovan
