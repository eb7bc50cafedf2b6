// Tests of the picture's touch surface through real pointer events: taps, strokes, pans, pinches
// and pauses.
#include "render/PictureScrollArea.h"

#include "tests/platform/UITestScene.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace Tovan::Hueset {
namespace {

using Journal = std::vector<std::string>;

std::string At(const char* what, Vector2 p) {
    return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y));
}

// A 400 x 400 area filled by content of the same size, with every callback journalled.
class PictureScrollAreaTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;
    Testing::UITestScene ui;
    SceneObject& areaObject = ui.Box("area", 200, 200, 400, 400);
    SceneObject& contentObject = areaObject.CreateChild("content");
    PictureScrollArea* area = areaObject.AddComponent<PictureScrollArea>();
    Journal journal;

    void SetUp() override {
        contentObject.Rect().SetSizeDelta({400, 400});
        area->content = &contentObject;
        area->maxZoom = 4;
        area->delayTillDrag = 0.25f;
        area->OnClick.Connect([this](Vector2 p) { journal.push_back(At("click", p)); });
        area->OnDragStart.Connect([this](Vector2 p) { journal.push_back(At("drag start", p)); });
        area->OnDragged.Connect([this](Vector2 p) { journal.push_back(At("dragged", p)); });
        area->OnDragEnd.Connect([this] { journal.push_back("drag end"); });
        area->OnZoom.Connect([this](Vector2) { journal.push_back("zoom"); });
        area->OnMove.Connect([this](Vector2) { journal.push_back("move"); });
        ui.Frame(kFrame); // binds the handlers before the first frame
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ui.Frame(kFrame);
        }
    }
    // The mouse (pointer 0) pressed, moved and released with one button.
    void MouseDown(PointerButton button, Vector2 p) { Mouse(InputEventType::PointerDown, button, p); }
    void MouseMove(PointerButton button, Vector2 p) { Mouse(InputEventType::PointerMove, button, p); }
    void MouseUp(PointerButton button, Vector2 p) { Mouse(InputEventType::PointerUp, button, p); }
    void Mouse(InputEventType type, PointerButton button, Vector2 p) {
        ui.Send({{type, kPrimaryPointerId, p, {}, {}, button}});
    }
    Vector2 ContentPosition() const { return contentObject.Rect().AnchoredPosition(); }
    using State = PictureScrollArea::State;
};

// The mouse's panning buttons, with the name a failure shows.
struct PanButton {
    const char* name;
    PointerButton button;
};
const PanButton kPanButtons[] = {{"right", PointerButton::Right}, {"middle", PointerButton::Middle}};

TEST_F(PictureScrollAreaTest, QuickTapIsOneClickAtTheRelease) {
    ui.Down(0, {100, 100});
    Frames(1);
    ui.Up(0, {104, 100}); // within the drag threshold
    EXPECT_EQ(journal, (Journal{"click 104,100"}));
    EXPECT_EQ(area->CurrentState(), State::None);
}

TEST_F(PictureScrollAreaTest, EveryListenerHearsTheGestureAndALeaverHearsNoMore) {
    Journal second;
    auto id = area->OnClick.Connect([&second](Vector2 p) { second.push_back(At("click", p)); });
    ui.Down(0, {100, 100});
    ui.Up(0, {100, 100});
    area->OnClick.Disconnect(id);
    ui.Down(0, {120, 100});
    ui.Up(0, {120, 100});
    EXPECT_EQ(journal, (Journal{"click 100,100", "click 120,100"}));
    EXPECT_EQ(second, (Journal{"click 100,100"}));
}

TEST_F(PictureScrollAreaTest, HeldFingerPaintsUnderItselfUntilItMoves) {
    ui.Down(0, {100, 100});
    Frames(3); // 0.3 s > 0.25 s: the hold ran out on the third frame
    EXPECT_EQ(journal, (Journal{"drag start 100,100"}));
    Frames(2);
    EXPECT_EQ(journal.back(), "dragged 100,100");
    journal.clear();
    ui.Move(0, {150, 100});
    ui.Move(0, {160, 100});
    Frames(1); // after a real drag, frames no longer report
    ui.Up(0, {160, 100});
    EXPECT_EQ(journal, (Journal{"dragged 150,100", "dragged 160,100", "drag end"}));
}

TEST_F(PictureScrollAreaTest, MovingBeforeTheHoldPansAndNeverPaints) {
    area->SetCurrentZoom(2);
    ui.Down(0, {200, 200});
    ui.Move(0, {240, 200});
    Frames(5);
    ui.Up(0, {240, 200});
    EXPECT_EQ(journal, (Journal{"move"}));
    // The content follows the finger one to one in screen pixels.
    EXPECT_NEAR(contentObject.Rect().AnchoredPosition().x, 40, 1e-3);
}

TEST_F(PictureScrollAreaTest, ZeroDelayNeverStartsPainting) {
    area->delayTillDrag = 0;
    ui.Down(0, {100, 100});
    Frames(20);
    ui.Up(0, {100, 100});
    EXPECT_EQ(journal, (Journal{"click 100,100"}));
}

TEST_F(PictureScrollAreaTest, PinchWithThirdFingerIgnoredThenPanThenEnd) {
    ui.Down(0, {100, 200});
    ui.Down(1, {200, 200});
    EXPECT_EQ(area->CurrentState(), State::Pinch);
    ui.Down(2, {300, 300});
    EXPECT_EQ(area->Pointers().size(), 2u);
    ui.Move(1, {300, 200}); // 100 px wider: +1.0 scale with the default zoom scale
    EXPECT_NEAR(area->CurrentZoom(), 2.0f, 1e-3);
    ui.Up(0, {100, 200});
    EXPECT_EQ(area->CurrentState(), State::Move);
    ui.Up(1, {300, 200});
    ui.Up(2, {300, 300});
    EXPECT_EQ(area->CurrentState(), State::None);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "zoom"), 1); // one drag step, one zoom report
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "drag end"), 0);
}

TEST_F(PictureScrollAreaTest, PinchClampsToTheZoomRange) {
    area->maxZoom = 3;
    ui.Down(0, {100, 200});
    ui.Down(1, {110, 200});
    ui.Move(1, {390, 200});
    EXPECT_FLOAT_EQ(area->CurrentZoom(), 3);
    ui.Move(1, {101, 200});
    EXPECT_FLOAT_EQ(area->CurrentZoom(), 1);
    EXPECT_EQ(journal.back(), "zoom");
}

// A finger reported absurdly far off: the spread to it is infinite, and a step from there is no
// number at all. The zoom and the content's place must stay numbers, and the pinch go on.
TEST_F(PictureScrollAreaTest, PinchAndPanWithAFingerFarOffKeepTheContentInPlace) {
    ui.Down(0, {100, 200});
    ui.Down(1, {200, 200});
    for (Vector2 finger :
         {Vector2{1e20f, 200}, Vector2{3e38f, 3e38f}, Vector2{-3e38f, 1e20f}, Vector2{200, 200}}) {
        ui.Move(1, finger);
        EXPECT_TRUE(area->CurrentZoom() >= 1 && area->CurrentZoom() <= 4) << finger.x;
        EXPECT_TRUE(std::isfinite(ContentPosition().x) && std::isfinite(ContentPosition().y)) << finger.x;
    }
    float zoom = area->CurrentZoom();
    ui.Move(1, {250, 200});
    EXPECT_NEAR(area->CurrentZoom(), std::min(zoom + 0.5f, 4.0f), 1e-4);
    // Left alone, the other finger pans; far off, it must not throw the content out of reach.
    ui.Up(1, {250, 200});
    ui.Move(0, {3e38f, -3e38f});
    ui.Move(0, {100, 200});
    EXPECT_TRUE(std::isfinite(ContentPosition().x) && std::isfinite(ContentPosition().y));
    float reach = 400 * (area->CurrentZoom() - 1) / 2;
    EXPECT_LE(std::fabs(ContentPosition().x), reach + 1e-3f);
    EXPECT_LE(std::fabs(ContentPosition().y), reach + 1e-3f);
    ui.Up(0, {100, 200});
}

TEST_F(PictureScrollAreaTest, SecondFingerDuringPaintingIsIgnored) {
    ui.Down(0, {100, 100});
    Frames(3);
    ui.Down(1, {300, 300});
    ui.Up(1, {300, 300});
    EXPECT_EQ(area->CurrentState(), State::Drag);
    ui.Up(0, {100, 100});
    EXPECT_EQ(journal.back(), "drag end");
}

TEST_F(PictureScrollAreaTest, PowerUpTapReportsThePressAndDisarms) {
    area->SetPowerUpMode(true);
    ui.Down(0, {50, 60});
    EXPECT_EQ(journal, (Journal{"click 50,60"}));
    EXPECT_FALSE(area->PowerUpMode());
    ui.Move(0, {120, 60});
    Frames(5);
    ui.Up(0, {120, 60});
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(PictureScrollAreaTest, PowerUpTapHandlerMayArmItAgain) {
    area->SetPowerUpMode(true);
    area->OnClick.Connect([this](Vector2) { area->SetPowerUpMode(true); });
    ui.Down(0, {50, 60});
    EXPECT_TRUE(area->PowerUpMode());
}

TEST_F(PictureScrollAreaTest, PausingEndsTheGesture) {
    ui.Down(0, {100, 100});
    Frames(3);
    ui.scene.Pause(true);
    EXPECT_EQ(journal.back(), "drag end");
    ui.scene.Pause(false);
    ui.Down(0, {100, 100});
    ui.Down(1, {200, 100});
    ui.scene.Pause(true);
    EXPECT_EQ(area->CurrentState(), State::None);
    EXPECT_TRUE(area->Pointers().empty());
}

TEST_F(PictureScrollAreaTest, PausingEndsEachGestureAsItsReleaseWouldAndTheFingerCarriesNoFurther) {
    // Each gesture is begun, then the app pauses with the finger still down. The pause ends it as
    // lifting the finger there would; whatever that finger does afterwards is no longer followed.
    struct Case {
        const char* name;
        std::function<void()> begin;
        Journal atPause;
        Vector2 position;
        bool armedAfter;
    };
    const Case cases[] = {
        {"a pending tap, moved within the drag threshold: the tap lands where it was tracked",
         [&] {
             ui.Down(0, {100, 100});
             ui.Move(0, {104, 100});
             Frames(1);
         },
         {"click 100,100"},
         {0, 0},
         false},
        {"a painting drag",
         [&] {
             ui.Down(0, {100, 100});
             Frames(3);
             ui.Move(0, {150, 100});
         },
         {"drag start 100,100", "dragged 150,100", "drag end"},
         {0, 0},
         false},
        {"a left-button pan stopped at the right edge: quiet, and the content stays there",
         [&] {
             area->SetCurrentZoom(2); // 200 px of play each way
             ui.Down(0, {200, 200});
             ui.Move(0, {450, 200});
         },
         {"move"},
         {200, 0},
         false},
        {"a press with a power-up armed: its one tap is already reported",
         [&] {
             area->SetPowerUpMode(true);
             ui.Down(0, {50, 60});
             ui.Move(0, {120, 60});
         },
         {"click 50,60"},
         {0, 0},
         false},
        {"a power-up armed, nothing pressed: it stays armed",
         [&] { area->SetPowerUpMode(true); },
         {},
         {0, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area->ResetObj();
        area->SetPowerUpMode(false);
        journal.clear();
        c.begin();
        ui.scene.Pause(true);
        EXPECT_EQ(journal, c.atPause);
        EXPECT_EQ(area->CurrentState(), State::None);
        EXPECT_TRUE(area->Pointers().empty());
        EXPECT_NEAR(ContentPosition().x, c.position.x, 1e-3);
        EXPECT_NEAR(ContentPosition().y, c.position.y, 1e-3);
        EXPECT_EQ(area->PowerUpMode(), c.armedAfter);
        float zoom = area->CurrentZoom();

        ui.scene.Pause(false);
        Frames(5); // no hold ends, no still finger paints
        ui.Move(0, {300, 300});
        ui.Move(0, {320, 260});
        Frames(1);
        ui.Up(0, {320, 260});
        EXPECT_EQ(journal, c.atPause);
        EXPECT_EQ(area->CurrentState(), State::None);
        EXPECT_NEAR(ContentPosition().x, c.position.x, 1e-3);
        EXPECT_NEAR(ContentPosition().y, c.position.y, 1e-3);
        EXPECT_FLOAT_EQ(area->CurrentZoom(), zoom);
    }
}

TEST_F(PictureScrollAreaTest, PanningStopsAtTheEdge) {
    area->SetCurrentZoom(2); // content 800 x 800 over a 400 x 400 area: 200 px of play each way
    ui.Down(0, {200, 200});
    ui.Move(0, {450, 200}); // 250 px right: stops at 200
    ui.Move(0, {450, 395}); // the next step measures from the correction
    ui.Up(0, {450, 395});
    Vector2 position = contentObject.Rect().AnchoredPosition();
    EXPECT_NEAR(position.x, 200, 1e-3);
    EXPECT_NEAR(position.y, 195, 1e-3);
}

TEST_F(PictureScrollAreaTest, WheelZoomsAboutTheMouse) {
    area->UpdateMouseWheel({300, 200}, 10); // +0.3
    EXPECT_NEAR(area->CurrentZoom(), 1.3f, 1e-4);
    // The content point under the mouse stays there: local x 100 moves by 100 * (1 - 1.3).
    EXPECT_NEAR(contentObject.Rect().AnchoredPosition().x, -30, 1e-3);
    area->wheelZoomAllowed = [] { return false; };
    area->UpdateMouseWheel({300, 200}, 10);
    EXPECT_NEAR(area->CurrentZoom(), 1.3f, 1e-4);
}

TEST_F(PictureScrollAreaTest, ZoomingByPinchOrWheelKeepsTheContentCoveringTheArea) {
    // The content starts panned to `from` at `fromZoom` and is zoomed to `toZoom` about `pivot`.
    // Zooming about a point keeps the content point under it in place, unless that would open a
    // gap at an edge: then the content edge stops at the area's edge. At zoom 1 the content is the
    // area's size and sits centred.
    struct Case {
        const char* name;
        float fromZoom;
        Vector2 from;
        Vector2 pivot;
        float toZoom;
        Vector2 expected;
    };
    const Case cases[] = {
        // Centre at screen (400, 200); the pivot's content point (-100, 75) would put it at (150, 37.5).
        {"out, panned to the right edge", 2, {200, 0}, {200, 350}, 1.5f, {100, 37.5f}},
        // The top-right corners meet; the pivot alone would leave (-203.3, -203.3).
        {"out about a point near the top-right corner", 3, {-400, -400}, {390, 390}, 2, {-200, -200}},
        {"all the way out about a point near the bottom-left corner", 2, {200, 200}, {10, 10}, 1, {0, 0}},
        {"in about a point near a corner: no edge is reached", 1, {0, 0}, {390, 390}, 1.5f, {-95, -95}},
    };
    const Vector2 centre{200, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto start = [&] {
            area->SetCurrentZoom(c.fromZoom);
            contentObject.Rect().SetAnchoredPosition(c.from);
            journal.clear();
        };
        auto expectCovered = [&](const char* how) {
            SCOPED_TRACE(how);
            EXPECT_NEAR(area->CurrentZoom(), c.toZoom, 1e-4);
            EXPECT_NEAR(ContentPosition().x, c.expected.x, 1e-2);
            EXPECT_NEAR(ContentPosition().y, c.expected.y, 1e-2);
            EXPECT_EQ(journal, (Journal{"zoom"}));
        };
        // The wheel, at the pivot.
        start();
        area->UpdateMouseWheel(c.pivot, (c.toZoom - c.fromZoom) / area->mouseWheelZoomScale);
        expectCovered("wheel");
        // A pinch whose second finger ends on the pivot: the first rests 100 px from the pivot
        // towards the area's centre; the second goes down on the first's far side, as far from it
        // as makes the step to the pivot change their distance by the zoom change at 0.01 per pixel.
        start();
        Vector2 towardsCentre = (centre - c.pivot) / Vector2::Distance(centre, c.pivot);
        Vector2 first = c.pivot + towardsCentre * 100;
        float startDistance = 100 - (c.toZoom - c.fromZoom) / area->zoomScale;
        ui.Down(0, first);
        ui.Down(1, first + towardsCentre * startDistance);
        ui.Move(1, c.pivot);
        ui.Up(1, c.pivot);
        ui.Up(0, first);
        expectCovered("pinch");
    }
}

TEST_F(PictureScrollAreaTest, PanButtonsMoveTheContentAsALeftPanDoesAndNeverPaint) {
    // Each pointer path runs with the left button first, which pans because it moves before the
    // hold runs out; the panning buttons must end at the same place, clamped at the same edges.
    struct Path {
        const char* name;
        std::vector<Vector2> moves;
    };
    const Path paths[] = {
        {"inside the edges", {{230, 200}, {240, 180}}},
        {"past the right edge, then up", {{450, 200}, {450, 395}}},
        {"past the bottom left corner", {{100, 100}, {-150, -150}}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        auto run = [&](PointerButton button) {
            area->ResetObj();
            area->SetCurrentZoom(2); // content 800 x 800 over a 400 x 400 area: 200 px each way
            journal.clear();
            MouseDown(button, {200, 200});
            for (Vector2 p : path.moves) {
                MouseMove(button, p);
            }
            MouseUp(button, path.moves.back());
            EXPECT_EQ(area->CurrentState(), State::None);
            EXPECT_EQ(journal, Journal(path.moves.size(), "move"));
            return ContentPosition();
        };
        Vector2 left = run(PointerButton::Left);
        for (const PanButton& pan : kPanButtons) {
            SCOPED_TRACE(pan.name);
            Vector2 moved = run(pan.button);
            EXPECT_NEAR(moved.x, left.x, 1e-3);
            EXPECT_NEAR(moved.y, left.y, 1e-3);
        }
    }
}

TEST_F(PictureScrollAreaTest, PanButtonHeldStillNeitherPaintsNorTaps) {
    for (const PanButton& pan : kPanButtons) {
        SCOPED_TRACE(pan.name);
        area->ResetObj();
        area->SetCurrentZoom(2);
        journal.clear();
        // A click in place.
        MouseDown(pan.button, {100, 100});
        MouseUp(pan.button, {100, 100});
        EXPECT_TRUE(journal.empty());
        // Held past the painting delay, then dragged: still only a pan, from the press position.
        MouseDown(pan.button, {100, 100});
        Frames(5);
        EXPECT_EQ(area->CurrentState(), State::Move);
        MouseMove(pan.button, {160, 100});
        Frames(2);
        MouseUp(pan.button, {160, 100});
        EXPECT_EQ(journal, (Journal{"move"}));
        EXPECT_NEAR(ContentPosition().x, 60, 1e-3);
        EXPECT_EQ(area->CurrentState(), State::None);
        EXPECT_TRUE(area->Pointers().empty());
    }
}

TEST_F(PictureScrollAreaTest, PanButtonLeavesAnArmedPowerUpForTheNextLeftTap) {
    area->SetPowerUpMode(true);
    MouseDown(PointerButton::Right, {50, 60});
    MouseMove(PointerButton::Right, {120, 60});
    MouseUp(PointerButton::Right, {120, 60});
    EXPECT_TRUE(area->PowerUpMode());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "click 50,60"), 0);
    MouseDown(PointerButton::Left, {50, 60});
    MouseUp(PointerButton::Left, {50, 60});
    EXPECT_EQ(journal.back(), "click 50,60");
    EXPECT_FALSE(area->PowerUpMode());
}

TEST_F(PictureScrollAreaTest, OtherPointersStayOutOfAPanButtonsPan) {
    // A finger on a touch screen (pointer 1) while the right button pans: it neither pinches nor
    // paints nor taps, and leaves nothing behind when the pan ends.
    area->SetCurrentZoom(2);
    MouseDown(PointerButton::Right, {200, 200});
    MouseMove(PointerButton::Right, {220, 200});
    ui.Down(1, {300, 300});
    EXPECT_EQ(area->CurrentState(), State::Move);
    Frames(5);
    ui.Move(1, {350, 300});
    ui.Up(1, {350, 300});
    MouseMove(PointerButton::Right, {240, 200});
    MouseUp(PointerButton::Right, {240, 200});
    EXPECT_EQ(journal, (Journal{"move", "move"}));
    EXPECT_NEAR(area->CurrentZoom(), 2, 1e-4);
    EXPECT_NEAR(ContentPosition().x, 40, 1e-3);
    EXPECT_EQ(area->CurrentState(), State::None);
    EXPECT_TRUE(area->Pointers().empty());
    // And the left button works as before afterwards.
    MouseDown(PointerButton::Left, {100, 100});
    MouseUp(PointerButton::Left, {100, 100});
    EXPECT_EQ(journal.back(), "click 100,100");
}

TEST_F(PictureScrollAreaTest, PanButtonPressNeverJoinsAFingersGesture) {
    ui.Down(1, {100, 100});
    MouseDown(PointerButton::Right, {300, 300});
    EXPECT_EQ(area->CurrentState(), State::Click);
    MouseUp(PointerButton::Right, {300, 300});
    ui.Up(1, {100, 100});
    EXPECT_EQ(journal, (Journal{"click 100,100"}));
}

TEST_F(PictureScrollAreaTest, PausingEndsAPanButtonsPanQuietly) {
    MouseDown(PointerButton::Middle, {200, 200});
    ui.scene.Pause(true);
    EXPECT_EQ(area->CurrentState(), State::None);
    EXPECT_TRUE(area->Pointers().empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(PictureScrollAreaTest, DisabledAreaIgnoresEventsAndTheTimer) {
    area->SetEnabled(false);
    ui.Down(0, {100, 100});
    Frames(5);
    ui.Up(0, {100, 100});
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace Tovan::Hueset
