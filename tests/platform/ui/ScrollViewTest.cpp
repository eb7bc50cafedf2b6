// Tests of the scroll view: dragging, inertia, elasticity, clamping, the wheel and its events.
#include "platform/ui/ScrollView.h"

#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/UITestScene.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace Tovan {
namespace {

using Testing::UITestScene;
using Movement = ScrollView::MovementType;

// Drives a scroll view with simulated pointer, wheel and frame input, and compares the content
// offset, speed and change reports with figures worked out from the layout. The fixture puts 1000
// units of content behind a 300-unit view, so the vertical offset runs from 0 at the top to 700 at
// the end, and an upward pull counts as positive. DragBy sends its whole gesture with no frame
// between the events and so checks position alone, while Fling runs a frame after each move so
// that a speed can build up. Frames then plays out glides and springs in fixed steps.
constexpr float kFrame = 1.0f / 60.0f;

// A 200 x 300 viewport whose screen rectangle is x 100..300, y 50..350, over a 200 x 1000 content
// anchored at its top-left corner; only vertical scrolling unless a test says otherwise.
class ScrollViewTest : public ::testing::Test {
protected:
    UITestScene ui;
    SceneObject* view = nullptr;
    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;

    void SetUp() override {
        view = &ui.Box("viewport", 200, 200, 200, 300);
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollView>();
        content = &view->CreateChild("content");
        content->Rect().SetAnchors({0, 1}, {0, 1});
        content->Rect().SetPivot({0, 1});
        content->Rect().SetAnchoredPosition({0, 0});
        // The width equals the viewport's, so there is no sideways travel; a test that scrolls
        // sideways has to widen the content first.
        content->Rect().SetSizeDelta({200, 1000});
        scroll->content = content;
        scroll->horizontal = false;
        ui.Frame();
    }

    // Presses at `from`, moves past the drag threshold (the drag starts there), then on by `delta`.
    void DragBy(Vector2 from, Vector2 delta, bool release = true) {
        // The 15-unit lead-in points the same way as the drag. The content starts following at
        // `start`, so a test can expect it to move by exactly `delta`: from y 200 with a delta of
        // 100 the pointer goes to 215, then 315, and the content moves 100, not 115.
        Vector2 start = from + Vector2{0, delta.y < 0 ? -15.0f : 15.0f};
        // A purely sideways drag needs its lead-in along x, or the threshold would be crossed in
        // the wrong direction.
        if (delta.y == 0) {
            start = from + Vector2{delta.x < 0 ? -15.0f : 15.0f, 0};
        }
        ui.Down(0, from);
        ui.Move(0, start);
        ui.Move(0, start + delta);
        if (release) {
            ui.Up(0, start + delta);
        }
    }

    // Presses at `from` and moves `step` every frame for `frames` frames, then releases; the first
    // step starts the drag, so the content follows the remaining ones.
    void Fling(Vector2 from, Vector2 step, int frames) {
        ui.Down(0, from);
        // A frame passes between the press and the first move, and after each move, because speed
        // is distance over time; without frames the release would have no speed to hand over.
        ui.Frame();
        Vector2 position = from;
        for (int i = 0; i < frames; ++i) {
            position += step;
            ui.Move(0, position);
            ui.Frame();
        }
        ui.Up(0, position);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The step is passed explicitly because several expectations count on it: 60 frames
            // must make one second of decay.
            ui.Frame(kFrame);
        }
    }
};

TEST_F(ScrollViewTest, DragMovesTheContentWithThePointer) {
    struct Case {
        const char* name;
        bool horizontal, vertical;
        Vector2 expected;
    };
    // The pointer moves 30 left and 50 up after the drag starts.
    const Case cases[] = {
        {"vertical", false, true, {0, 50}},
        {"horizontal", true, false, {-30, 0}},
        {"both", true, true, {-30, 50}},
    };
    // Widened to 1000 so that there are 800 units of sideways travel; at the fixture's width a
    // move of -30 would already be out of bounds.
    content->Rect().SetSizeDelta({1000, 1000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->SetContentOffset({0, 0});
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        ui.Down(0, {200, 200});
        ui.Move(0, {210, 210}); // the drag starts here
        EXPECT_TRUE(scroll->IsDragging());
        ui.Move(0, {180, 260});
        EXPECT_EQ(scroll->ContentOffset(), c.expected);
        ui.Up(0, {180, 260});
        EXPECT_FALSE(scroll->IsDragging());
        // Drops whatever speed the release left, so that it cannot leak into the next case.
        scroll->StopMovement();
    }
}

TEST_F(ScrollViewTest, DragIsMeasuredInTheViewportsUnits) {
    // Twice as many screen pixels as design units: the content follows the pointer on screen.
    ui.canvas->SetScreenSize(800, 800);
    ui.Frame();
    ui.Down(0, {400, 400});
    ui.Move(0, {400, 420});
    ui.Move(0, {400, 520});
    EXPECT_FLOAT_EQ(scroll->ContentOffset().y, 50);
    ui.Up(0, {400, 520});
}

TEST_F(ScrollViewTest, ClampedContentNeverLeavesItsBounds) {
    scroll->movementType = Movement::Clamped;
    struct Case {
        const char* name;
        float startOffset;
        float pointerDelta;
        float expected;
    };
    // The limit of 700 is the content height of 1000 less the view's 300. The third case reaches
    // 30 - 100 = -70 and is held at 0; the last stays inside the range at 100 + 200 = 300.
    const Case cases[] = {
        {"pulled down at the top", 0, -100, 0},
        {"pushed up past the end", 0, 2000, 700},
        {"pulled down near the top", 30, -100, 0},
        {"within bounds", 100, 200, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->SetContentOffset({0, c.startOffset});
        DragBy({200, 200}, {0, c.pointerDelta});
        EXPECT_FLOAT_EQ(scroll->ContentOffset().y, c.expected);
        // The offset must also hold after the release. DragBy ran no frame while the pointer was
        // down, so even the case within bounds is expected not to glide on.
        Frames(30);
        EXPECT_FLOAT_EQ(scroll->ContentOffset().y, c.expected);
        scroll->StopMovement();
    }
}

TEST_F(ScrollViewTest, ElasticPullResistsAndSpringsBackWhenReleased) {
    struct Case {
        const char* name;
        float startOffset;
        float pointerDelta;
        float bound;
    };
    // Each pull starts exactly at an edge, so its full 100 units lie outside the range. The second
    // one shows the content at about 746.5 rather than 800.
    const Case cases[] = {
        {"above the top", 0, -100, 0},
        {"below the end", 700, 100, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->SetContentOffset({0, c.startOffset});
        // The pointer stays down so that the stretched offset can be read before the spring starts
        // to close it.
        DragBy({200, 200}, {0, c.pointerDelta}, false);
        // Pulled 100 past the edge of a 300 high view, the content shows less than half of it.
        float shown = scroll->ContentOffset().y - c.bound;
        EXPECT_NEAR(shown, c.pointerDelta * 0.4648f, 0.01f);
        EXPECT_FLOAT_EQ(shown, ScrollView::RubberDelta(c.pointerDelta, 300));
        ui.Up(0, {200, 200});
        float previous = std::fabs(shown);
        for (int frame = 0; frame < 60; ++frame) {
            ui.Frame(kFrame);
            float distance = std::fabs(scroll->ContentOffset().y - c.bound);
            // Straight back, never past the edge.
            EXPECT_LE(distance, previous);
            // Multiplying by the direction of the pull makes the stretched side positive at both
            // edges. Above the top an offset of -46.5 becomes 46.5, so a negative value would mean
            // that the spring had crossed the edge; a thousandth of a unit is allowed for
            // rounding.
            float side = (scroll->ContentOffset().y - c.bound) * (c.pointerDelta < 0 ? -1.0f : 1.0f);
            EXPECT_GE(side, -1e-3f);
            previous = distance;
            if (frame == 30) {
                EXPECT_LT(distance, 1.0f);
            }
        }
        EXPECT_NEAR(scroll->ContentOffset().y, c.bound, 1e-3f);
        // The speed must be exactly zero, not merely small, so the spring has to end in a real
        // stop within the second.
        EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
    }
}

TEST_F(ScrollViewTest, FlingCarriesOnAndDecaysToRest) {
    // The long content leaves 19700 units of travel, so neither edge can cut the glide short and
    // the decay is measured alone.
    content->Rect().SetSizeDelta({200, 20000});
    Fling({200, 100}, {0, 20}, 10);
    Vector2 released = scroll->Velocity();
    // 20 units a frame for nine frames, smoothed: well on the way to 1200 units a second.
    EXPECT_GT(released.y, 800);
    EXPECT_LT(released.y, 1200);
    EXPECT_EQ(released.x, 0);
    float atRelease = scroll->ContentOffset().y;
    // Ten steps of 20 with the first spent on starting the drag: 9 * 20 = 180.
    EXPECT_FLOAT_EQ(atRelease, 180);

    Frames(60);
    EXPECT_GT(scroll->ContentOffset().y, atRelease + 100);
    // One second keeps the deceleration rate's share of the speed.
    EXPECT_NEAR(scroll->Velocity().y, released.y * 0.135f, released.y * 0.005f);

    Frames(300);
    // Six seconds of decay alone would still leave about 0.135^6, or six millionths, of the
    // release speed. An exact zero therefore needs a cut-off for tiny speeds, which also keeps the
    // resting offset from creeping in the frames below.
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
    float resting = scroll->ContentOffset().y;
    // The whole glide is about the release speed over -ln(rate).
    EXPECT_NEAR(resting - atRelease, released.y / -std::log(0.135f), 15);
    Frames(10);
    EXPECT_EQ(scroll->ContentOffset().y, resting);
}

TEST_F(ScrollViewTest, WithoutInertiaReleaseStopsTheContent) {
    content->Rect().SetSizeDelta({200, 20000});
    // The same fling as in the glide test, so the missing glide can only come from this switch.
    scroll->inertia = false;
    Fling({200, 100}, {0, 20}, 10);
    float atRelease = scroll->ContentOffset().y;
    Frames(10);
    EXPECT_EQ(scroll->ContentOffset().y, atRelease);
}

TEST_F(ScrollViewTest, FlingIsStoppedByStopMovementOrAPress) {
    struct Case {
        const char* name;
        std::function<void()> stop;
    };
    // Three ways to end a glide. The press leaves the pointer down through the ten frames that
    // follow, so it must hold the content without moving it.
    const Case cases[] = {
        {"StopMovement", [&] { scroll->StopMovement(); }},
        {"a press",
         [&] {
             ui.Down(0, {200, 200});
         }},
        {"a velocity of zero",
         [&] {
             scroll->SetVelocity({0, 0});
         }},
    };
    content->Rect().SetSizeDelta({200, 20000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->SetContentOffset({0, 0});
        Fling({200, 100}, {0, 20}, 10);
        Frames(5);
        // Makes sure the content is still gliding; otherwise the check after the stop would pass
        // without proving anything.
        ASSERT_GT(scroll->Velocity().y, 0);
        c.stop();
        float stopped = scroll->ContentOffset().y;
        Frames(10);
        EXPECT_EQ(scroll->ContentOffset().y, stopped);
        // Ends the press of the second case; in the other two the pointer is already up.
        ui.Up(0, {200, 200});
    }
}

TEST_F(ScrollViewTest, ClampedFlingStopsAtTheEnd) {
    scroll->movementType = Movement::Clamped;
    // Four of the five steps move the content, to 600 + 80 = 680 at release, so the glide has only
    // 20 units left before the end. Reaching it must also clear the speed, not just hold the
    // offset.
    scroll->SetContentOffset({0, 600});
    Fling({200, 100}, {0, 20}, 5);
    Frames(5);
    EXPECT_EQ(scroll->ContentOffset().y, 700);
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollViewTest, WrittenVelocityMovesTheContent) {
    content->Rect().SetSizeDelta({200, 20000});
    scroll->SetVelocity({0, 600});
    Frames(1);
    // The decay is applied before the move: 600 * 0.135^(1/60) is about 580, which gives 9.67
    // units in the frame. Moving first would give 10.
    EXPECT_NEAR(scroll->ContentOffset().y, 600 * std::pow(0.135f, kFrame) * kFrame, 1e-3f);
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewStaysAtTheTop) {
    // The content is 200 shorter than the view, so the range has no length. The top must win over
    // the negative end that 100 - 300 would suggest.
    content->Rect().SetSizeDelta({200, 100});
    struct Case {
        const char* name;
        Movement movement;
    };
    const Case cases[] = {{"clamped", Movement::Clamped}, {"elastic", Movement::Elastic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->movementType = c.movement;
        DragBy({200, 200}, {0, 80});
        Frames(60);
        EXPECT_NEAR(scroll->ContentOffset().y, 0, 1e-3f);
    }
}

TEST_F(ScrollViewTest, WheelScrollsBySensitivityAndStopsAtTheEdges) {
    struct Case {
        const char* name;
        float startOffset;
        Vector2 wheel;
        float expected;
    };
    // A wheel turned towards the user (negative y) scrolls down the list.
    const Case cases[] = {
        {"one step down", 0, {0, -1}, 40},
        {"two and a half steps down", 100, {0, -2.5f}, 200},
        {"up at the top", 0, {0, 3}, 0},
        {"down near the end", 680, {0, -1}, 700},
        {"sideways wheel on a vertical list", 100, {-1, 0}, 140},
    };
    // One wheel step is worth 40 units by default, so 680 + 40 = 720 is cut to 700. With
    // horizontal scrolling off, a sideways step drives the vertical offset instead. The 30 frames
    // afterwards show that the wheel leaves neither a glide nor a spring behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->SetContentOffset({0, c.startOffset});
        ui.Send({InputEvent{InputEventType::Wheel, 0, {200, 200}, c.wheel}});
        EXPECT_FLOAT_EQ(scroll->ContentOffset().y, c.expected);
        Frames(30);
        EXPECT_FLOAT_EQ(scroll->ContentOffset().y, c.expected);
    }
    scroll->scrollSensitivity = 10;
    scroll->SetContentOffset({0, 0});
    ui.Send({InputEvent{InputEventType::Wheel, 0, {200, 200}, {0, -1}}});
    EXPECT_FLOAT_EQ(scroll->ContentOffset().y, 10);
    // Outside the viewport the wheel reaches something else.
    ui.Send({InputEvent{InputEventType::Wheel, 0, {350, 200}, {0, -1}}});
    EXPECT_FLOAT_EQ(scroll->ContentOffset().y, 10);
}

TEST_F(ScrollViewTest, NormalizedPositionRunsFromTopToBottom) {
    struct Case {
        float offset;
        float normalizedY;
    };
    // Normalized y is 1 at the top and falls to 0 at the end: an offset of 525 gives 1 - 525 / 700
    // = 0.25.
    const Case cases[] = {{0, 1}, {350, 0.5f}, {700, 0}, {525, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        scroll->SetContentOffset({0, c.offset});
        EXPECT_NEAR(scroll->NormalizedPosition().y, c.normalizedY, 1e-5f);
        // Moves away from the expected offset first, so that the setter has to do the work of
        // coming back.
        scroll->SetContentOffset({0, 123});
        scroll->SetNormalizedPosition({0, c.normalizedY});
        EXPECT_NEAR(scroll->ContentOffset().y, c.offset, 1e-3f);
    }
    EXPECT_EQ(scroll->ViewportSize(), (Vector2{200, 300}));
    EXPECT_EQ(scroll->ContentSize(), (Vector2{200, 1000}));
}

TEST_F(ScrollViewTest, ValueChangedReportsEveryMove) {
    std::vector<Vector2> reports;
    scroll->onValueChanged.Connect([&](Vector2 position) { reports.push_back(position); });
    Frames(3);
    EXPECT_TRUE(reports.empty());

    scroll->SetContentOffset({0, 350});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports.back().y, 0.5f, 1e-5f);
    // Writing the offset it already has must stay silent.
    scroll->SetContentOffset({0, 350});
    EXPECT_EQ(reports.size(), 1u);

    // The move that starts the drag shifts nothing, so the gesture adds one report. The offset
    // becomes 350 + 70 = 420, and 1 - 420 / 700 = 0.4.
    DragBy({200, 200}, {0, 70});
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_NEAR(reports.back().y, 0.4f, 1e-5f);
    scroll->StopMovement();
    Frames(3);
    EXPECT_EQ(reports.size(), 2u);

    // Moves and resizes made by others are reported at the end of the frame.
    content->Rect().SetAnchoredPosition({0, 100});
    EXPECT_EQ(reports.size(), 2u);
    Frames(1);
    EXPECT_EQ(reports.size(), 3u);
    // The offset stays at 100 while the travel grows from 700 to 1000, so the normalized position
    // changes from about 0.86 to 0.9. That change alone has to be reported.
    content->Rect().SetSizeDelta({200, 1300});
    Frames(1);
    EXPECT_EQ(reports.size(), 4u);
    EXPECT_NEAR(reports.back().y, 0.9f, 1e-5f);
}

TEST_F(ScrollViewTest, HandlerThatMovesTheContentIsNotCalledRecursively) {
    int depth = 0;
    int deepest = 0;
    int calls = 0;
    scroll->onValueChanged.Connect([&](Vector2) {
        ++depth;
        ++calls;
        deepest = std::max(deepest, depth);
        // Like a list that shifts the content when it adds a row on top.
        if (calls == 1) {
            scroll->SetContentOffset(scroll->ContentOffset() + Vector2{0, 10});
        }
        --depth;
    });
    scroll->SetContentOffset({0, 100});
    // The shift made inside the handler is reported by a second call once the first has returned.
    // Acting on the first call alone keeps the exchange finite.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(scroll->ContentOffset().y, 110);
}

TEST_F(ScrollViewTest, TapClicksAButtonInTheContentWhileADragScrolls) {
    SceneObject& row = ui.Box("row", 200, 300, 180, 60, content);
    auto* button = row.AddComponent<UIButton>();
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });

    ui.Down(0, {200, 300});
    ui.Up(0, {200, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scroll->ContentOffset().y, 0);

    ui.Down(0, {200, 300});
    ui.Move(0, {200, 320});
    ui.Move(0, {200, 340});
    ui.Up(0, {200, 340});
    // The row has moved with the pointer and now covers y 290 to 350, so the release at 340 is
    // still over the button. It is the drag that cancels the click, not the place of the release.
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(scroll->ContentOffset().y, 20);
    // The row moved with the content.
    EXPECT_FLOAT_EQ(row.Rect().WorldPosition().y, 320);
}

TEST_F(ScrollViewTest, DisabledScrollViewIgnoresDrags) {
    scroll->SetEnabled(false);
    DragBy({200, 200}, {0, 100});
    EXPECT_EQ(scroll->ContentOffset().y, 0);
    scroll->SetEnabled(true);
    DragBy({200, 200}, {0, 100});
    EXPECT_EQ(scroll->ContentOffset().y, 100);
}

TEST_F(ScrollViewTest, SecondFingerDoesNotTakeOverTheDrag) {
    ui.Down(0, {200, 200});
    ui.Move(0, {200, 220});
    ui.Down(1, {150, 200});
    ui.Move(1, {150, 300});
    ui.Move(0, {200, 250});
    // Only the first pointer counts, from 220 to 250; the second one's 100 units must neither be
    // added nor restart the measurement.
    EXPECT_FLOAT_EQ(scroll->ContentOffset().y, 30);
    ui.Up(1, {150, 300});
    ui.Up(0, {200, 250});
}

TEST_F(ScrollViewTest, CloneScrollsItsOwnContent) {
    SceneObject& copy = view->Clone(&ui.Root(), "copy");
    auto* copiedScroll = copy.GetComponent<ScrollView>();
    ASSERT_NE(copiedScroll, nullptr);
    // The reference has to point at the copy's own child; a plain copy of the pointer would make
    // both views move the original content.
    EXPECT_EQ(copiedScroll->content, copy.Find("content"));
    EXPECT_FALSE(copiedScroll->horizontal);
    int originalReports = 0;
    scroll->onValueChanged.Connect([&](Vector2) { ++originalReports; });
    copiedScroll->SetContentOffset({0, 40});
    EXPECT_EQ(originalReports, 0);
    EXPECT_EQ(content->Rect().AnchoredPosition().y, 0);
}

TEST_F(ScrollViewTest, MissingContentIsLoggedAndIgnored) {
    LogCapture log;
    scroll->content = nullptr;
    scroll->SetContentOffset({0, 10});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ScrollView]"));
    DragBy({200, 200}, {0, 100});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ScrollView]"));
    // The per-frame update must also cope without content, and the offset then reads as zero.
    Frames(2);
    EXPECT_EQ(scroll->ContentOffset(), (Vector2{0, 0}));
}

TEST_F(ScrollViewTest, LaidOutListGrowsItsBoundsAndIsNotRebuiltByScrolling) {
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->fitHeightToContent = true;
    list->spacing = 10;
    for (int i = 0; i < 50; ++i) {
        content->CreateChild("row").Rect().SetSizeDelta({200, 30});
    }
    // The layout has to run before the new height can be read.
    ui.Frame();
    // 50 rows of 30 with 49 gaps of 10.
    EXPECT_FLOAT_EQ(scroll->ContentSize().y, 1990);
    uint64_t rebuilds = list->RebuildCount();
    scroll->movementType = Movement::Clamped;
    DragBy({200, 100}, {0, 200});
    EXPECT_FLOAT_EQ(scroll->ContentOffset().y, 200);
    // Undisturbed, this speed would carry the content about 5000 / 2 = 2500 units, more than the
    // 1490 left, so it is sure to reach the end.
    scroll->SetVelocity({0, 5000});
    Frames(400);
    EXPECT_FLOAT_EQ(scroll->ContentOffset().y, 1990 - 300);
    // Scrolling changes the list's position but not its size or its rows, so a rebuild here would
    // be wasted work on long lists.
    EXPECT_EQ(list->RebuildCount(), rebuilds);
}

TEST(ScrollViewMath, SmoothDampApproachesWithoutOvershoot) {
    struct Case {
        float from, to, speed;
    };
    // The starts include a speed of 3000 towards the target, which invites an overshoot, and one
    // of -500 away from it. The equal pair must simply stay put.
    const Case cases[] = {{0, 100, 0}, {100, 0, 0}, {0, 100, 3000}, {0, 100, -500}, {5, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        float value = c.from;
        float speed = c.speed;
        for (int i = 0; i < 120; ++i) {
            value = ScrollView::SmoothDamp(value, c.to, speed, 0.1f, kFrame);
            // The side to check depends on the direction of travel: going up, the value may not
            // exceed the target; going down, it may not drop below it.
            EXPECT_TRUE(c.to >= c.from ? value <= c.to : value >= c.to);
        }
        EXPECT_NEAR(value, c.to, 0.01f);
    }
}

} // namespace
} // namespace Tovan
