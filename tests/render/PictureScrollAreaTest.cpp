#include "render/PictureScrollArea.h"

#include "tests/platform/UITestScene.h"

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
        area->OnClick = [this](Vector2 p) { journal.push_back(At("click", p)); };
        area->OnDragStart = [this](Vector2 p) { journal.push_back(At("drag start", p)); };
        area->OnDragged = [this](Vector2 p) { journal.push_back(At("dragged", p)); };
        area->OnDragEnd = [this] { journal.push_back("drag end"); };
        area->OnZoom = [this](Vector2) { journal.push_back("zoom"); };
        area->OnMove = [this](Vector2) { journal.push_back("move"); };
        ui.Frame(kFrame); // binds the handlers before the first frame
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ui.Frame(kFrame);
        }
    }
    using State = PictureScrollArea::State;
};

TEST_F(PictureScrollAreaTest, QuickTapIsOneClickAtTheRelease) {
    ui.Down(0, {100, 100});
    Frames(1);
    ui.Up(0, {104, 100}); // within the drag threshold
    EXPECT_EQ(journal, (Journal{"click 104,100"}));
    EXPECT_EQ(area->CurrentState(), State::None);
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
    area->OnClick = [this](Vector2) { area->SetPowerUpMode(true); };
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

TEST_F(PictureScrollAreaTest, DisabledAreaIgnoresEventsAndTheTimer) {
    area->SetEnabled(false);
    ui.Down(0, {100, 100});
    Frames(5);
    ui.Up(0, {100, 100});
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace Tovan::Hueset
