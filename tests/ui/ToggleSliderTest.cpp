// The slider toggle driven by real pointer events: what it shows when it first appears, the knob's
// eased slide, presses that decide at once, a knob that follows the finger, and the colours.
#include "ui/ToggleSlider.h"

#include "platform/ui/UIText.h"
#include "tests/platform/UITestScene.h"
#include "ui/ToggleSliderHandle.h"
#include "ui/UIAnimation.h"

#include <gtest/gtest.h>
#include <vector>

namespace Tovan {
namespace {

using Testing::UITestScene;

// The two colours differ in red, green and blue, so a blend that misses one of these channels
// shows up.
const Color kOn{0.2f, 0.8f, 0.4f, 1};
const Color kOff{0.6f, 0.6f, 0.6f, 1};

// A toggle centred on (200, 200) whose track runs from x 150 to 250, so the knob's x goes from -50
// (off) to +50 (on); the knob is 40 wide.
class ToggleSliderTest : public ::testing::Test {
protected:
    // Builds a toggle and points the fixture's members at it, so a loop destroys the old root
    // before the next call. The knob's centre travels the whole 100 of the track; its own width of
    // 40 is not taken off.
    ToggleSlider& Make(bool defaultIsOn = true, bool followsFinger = false) {
        root = &ui.Box("toggle", 200, 200, 160, 60);
        // Kept inactive until every link is set. Added to an active object, the toggle would take
        // its first state at once, with no knob, graphic or labels to show it on.
        root->SetActive(false);
        SceneObject& track = ui.Box("track", 200, 200, 100, 40, root);
        knob = &track.CreateChild("knob");
        knob->Rect().SetSizeDelta({40, 40});
        auto* knobImage = knob->AddComponent<UIImage>();
        knob->AddComponent<ToggleSliderHandle>();
        onText = root->CreateChild("on").AddComponent<UIText>();
        offText = root->CreateChild("off").AddComponent<UIText>();

        toggle = root->AddComponent<ToggleSlider>();
        toggle->defaultIsOn = defaultIsOn;
        toggle->handle = &knob->Rect();
        toggle->handleSlideArea = &track.Rect();
        toggle->handleAnimSpeed = 0.2f;
        toggle->handleFollowsMouse = followsFinger;
        toggle->handleColorGraphic = knobImage;
        toggle->handleOnColor = kOn;
        toggle->handleOffColor = kOff;
        toggle->onText = onText;
        toggle->offText = offText;
        // This is the first appearance: the default state is applied here, to the links set above.
        root->SetActive(true);
        return *toggle;
    }
    // Call it after Make(), which sets the toggle. The initial state has been applied by then and
    // is not reported.
    void Listen() {
        toggle->OnValueChanged.Connect([this](bool on) { reports.push_back(on); });
    }
    float KnobX() const { return knob->Rect().AnchoredPosition().x; }
    bool Sliding() const { return UIAnimation::GetAnimation(*knob, UIAnimation::Type::PositionX) != nullptr; }
    Color KnobColor() const { return toggle->handleColorGraphic->GetColor(); }
    // Six frames of the default 0.05 s make 0.3 s, enough for a 0.2 s slide to end.
    void Frames(int count, float seconds = 0.05f) {
        for (int i = 0; i < count; ++i) {
            ui.Frame(seconds);
        }
    }
    // Runs no frame, so what a test checks straight afterwards is the effect of the event itself.
    void Cancel(Vector2 point) { ui.Send({{InputEventType::PointerCancel, 0, point}}); }

    UITestScene ui;
    SceneObject* root = nullptr;
    SceneObject* knob = nullptr;
    UIText* onText = nullptr;
    UIText* offText = nullptr;
    ToggleSlider* toggle = nullptr;
    std::vector<bool> reports;
};

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST_F(ToggleSliderTest, FirstShowsItsDefaultAtOnceInItsFinalColours) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        Make(on);
        EXPECT_EQ(toggle->IsOn(), on);
        EXPECT_TRUE(toggle->toggleHasBeenSet);
        // No frame has run since Make(), so the knob must have been placed directly, not by a
        // slide.
        EXPECT_EQ(KnobX(), on ? 50 : -50);
        EXPECT_FALSE(Sliding());
        ExpectColor(KnobColor(), on ? kOn : kOff);
        // A label is hidden by alpha 0; its object is not switched off.
        EXPECT_EQ(onText->GetColor().a, on ? 1 : 0);
        EXPECT_EQ(offText->GetColor().a, on ? 0 : 1);
        ui.scene.Destroy(*root);
        ui.Frame();
    }
}

TEST_F(ToggleSliderTest, AStateSetBeforeItFirstAppearsIsKept) {
    Make(true);
    root->SetActive(false);
    ToggleSlider& second = *ui.Box("second", 200, 100, 160, 60).AddComponent<ToggleSlider>();
    EXPECT_TRUE(second.IsOn()) << "no links yet: it shows its default";

    SceneObject& hidden = ui.Box("hidden", 200, 100, 160, 60);
    hidden.SetActive(false);
    auto* early = hidden.AddComponent<ToggleSlider>();
    // The toggle above shows that the default is on, so only false can prove that activation keeps
    // a state set earlier.
    early->SetToggle(false, false);
    hidden.SetActive(true);
    EXPECT_FALSE(early->IsOn());
}

TEST_F(ToggleSliderTest, TellsItsListenerOnEverySetEvenWithoutAChange) {
    Make(true);
    Listen();
    // The toggle is already on and still reports. A press differs: it reports only when it changes
    // the state.
    toggle->SetToggle(true, false);
    toggle->SetToggle(true, true);
    toggle->SetToggle(false, false);
    EXPECT_EQ(reports, (std::vector<bool>{true, true, false}));
}

TEST_F(ToggleSliderTest, AnAnimatedSetSlidesTheKnobWithAnEaseOut) {
    Make(false);
    toggle->SetToggle(true, true);
    EXPECT_TRUE(toggle->isHandleAnimating);
    Frames(1, 0.1f);
    // Half of the 0.2 s slide, eased out: 1 - 0.5^3 of the way.
    EXPECT_NEAR(KnobX(), -50 + 100 * 0.875f, 0.5f);
    // The colour follows the knob's actual position, not the elapsed time: at 37.5 the share is
    // (37.5 + 50) / 100 = 0.875.
    ExpectColor(KnobColor(), Color::Lerp(kOff, kOn, (KnobX() + 50) / 100));
    EXPECT_NEAR(onText->GetColor().a, (KnobX() + 50) / 100, 1e-4f);
    // Brings the total to 0.4 s, past the end of the slide, where the knob must rest on exactly
    // 50.
    Frames(3, 0.1f);
    EXPECT_EQ(KnobX(), 50);
    EXPECT_FALSE(toggle->isHandleAnimating);
    ExpectColor(KnobColor(), kOn);
    EXPECT_EQ(offText->GetColor().a, 0);
}

TEST_F(ToggleSliderTest, AnUnanimatedSetJumpsAndStopsASlideUnderWay) {
    struct Case {
        const char* name;
        float animSpeed;
        bool interrupt;
    };
    // The first case asks for an animated set but has no slide time, so it has to jump. The second
    // starts a slide to on and then sets off without animation.
    const Case cases[] = {{"no slide time", 0, false}, {"slide interrupted", 0.2f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(false);
        toggle->handleAnimSpeed = c.animSpeed;
        if (c.interrupt) {
            toggle->SetToggle(true, true);
            // After 0.05 s of 0.2 s the ease-out has covered 1 - 0.75^3, about 0.58 of the way, so
            // the knob is near 8 when it is interrupted.
            Frames(1);
            toggle->SetToggle(false, false);
        } else {
            toggle->SetToggle(true, true);
        }
        float expected = c.interrupt ? -50 : 50;
        EXPECT_EQ(KnobX(), expected);
        // A slide left running would carry the knob away from its place during these frames.
        Frames(6);
        EXPECT_EQ(KnobX(), expected);
        EXPECT_FALSE(toggle->isHandleAnimating);
        ExpectColor(KnobColor(), c.interrupt ? kOff : kOn);
        ui.scene.Destroy(*root);
        ui.Frame();
    }
}

TEST_F(ToggleSliderTest, WithoutFollowingAPressDecidesAtOnceBySide) {
    struct Case {
        const char* name;
        bool startOn;
        float pressX;
        bool endsOn;
        // The reports expected from the whole press and release; empty when the pressed side
        // already matches the state.
        std::vector<bool> told;
    };
    // The side is judged from the track's centre at 200: 230 is 30 to the right, 200 is 0 and
    // counts as left, and 270 is 70 to the right, beyond the end at 50.
    const Case cases[] = {
        {"right half turns on", false, 230, true, {true}},
        {"left half turns off", true, 170, false, {false}},
        {"right half when on", true, 240, true, {}},
        {"left half when off", false, 160, false, {}},
        {"the middle counts as left", true, 200, false, {false}},
        {"beyond the track is clamped", false, 270, true, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would otherwise carry over the reports of earlier
        // cases.
        reports.clear();
        Make(c.startOn, false);
        Listen();
        ui.Down(0, {c.pressX, 200});
        EXPECT_EQ(toggle->IsOn(), c.endsOn) << "decided on the press";
        EXPECT_TRUE(toggle->isHandleMoving);
        ui.Up(0, {c.pressX, 200});
        EXPECT_FALSE(toggle->isHandleMoving);
        EXPECT_EQ(toggle->IsOn(), c.endsOn);
        // The release adds no second report, since the press has already decided.
        EXPECT_EQ(reports, c.told);
        Frames(6);
        EXPECT_EQ(KnobX(), c.endsOn ? 50 : -50);
        ui.scene.Destroy(*root);
        ui.Frame();
    }
}

TEST_F(ToggleSliderTest, AFollowingKnobTracksTheFingerAndDecidesOnRelease) {
    Make(false, true);
    Listen();
    ui.Down(0, {150, 200}); // on the knob, whose handle takes the drag
    ui.Move(0, {190, 200});
    ui.Frame();
    // The finger went down on the knob's centre, so the knob's x is the finger's minus 200: 190
    // gives -10, and 235 below gives 35.
    EXPECT_EQ(KnobX(), -10);
    ui.Move(0, {235, 200});
    ui.Frame();
    EXPECT_EQ(KnobX(), 35);
    EXPECT_FALSE(toggle->IsOn()) << "nothing is decided while the finger is down";
    EXPECT_TRUE(reports.empty());

    // Let go at 35, right of the middle, so it turns on and the knob slides the remaining 15.
    ui.Up(0, {235, 200});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    Frames(6);
    EXPECT_EQ(KnobX(), 50);
}

TEST_F(ToggleSliderTest, AKnobLetGoOnItsOwnSideGoesBackQuietly) {
    Make(false, true);
    Listen();
    ui.Down(0, {150, 200});
    ui.Move(0, {185, 200});
    ui.Frame();
    EXPECT_EQ(KnobX(), -15);
    // Let go at -15, still on the off side: the state does not change, nothing is reported, and
    // the knob returns to -50.
    ui.Up(0, {185, 200});
    Frames(6);
    EXPECT_EQ(KnobX(), -50);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(reports.empty());
}

TEST_F(ToggleSliderTest, ACancelledFingerLeavesTheStateAsItWas) {
    Make(true, true);
    Listen();
    ui.Down(0, {250, 200});
    ui.Move(0, {160, 200});
    ui.Frame();
    EXPECT_EQ(KnobX(), -40);
    // A release at -40 would turn the toggle off. A cancel must decide nothing, so the knob goes
    // back to 50.
    Cancel({160, 200});
    EXPECT_FALSE(toggle->isHandleMoving);
    Frames(6);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(KnobX(), 50);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ToggleSliderTest, ColoursBlendWithTheKnobsPosition) {
    Make(false, true);
    ui.Down(0, {150, 200});
    ui.Move(0, {200, 200});
    ui.Frame();
    EXPECT_EQ(KnobX(), 0);
    ExpectColor(KnobColor(), Color::Lerp(kOff, kOn, 0.5f));
    EXPECT_FLOAT_EQ(onText->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(offText->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(onText->GetColor().r, 1) << "only the alpha of a label changes";
}

TEST_F(ToggleSliderTest, ToggleFlipsWithASlide) {
    Make(true);
    toggle->Toggle();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(toggle->isHandleAnimating);
    Frames(6);
    EXPECT_EQ(KnobX(), -50);
}

TEST_F(ToggleSliderTest, ACopyHasItsOwnKnobAndNoListener) {
    Make(true);
    Listen();
    SceneObject& copy = root->Clone(&ui.Root(), "copy");
    auto* cloned = copy.GetComponent<ToggleSlider>();
    EXPECT_TRUE(cloned->OnValueChanged.Empty());
    EXPECT_TRUE(cloned->IsOn());
    // Asserted, not just expected, because the next line dereferences it.
    ASSERT_NE(cloned->handle, nullptr);
    EXPECT_TRUE(cloned->handle->Object().IsDescendantOf(copy));
    // A handle still pointing at the original would move the original's knob here, and a copied
    // listener would fill reports.
    cloned->SetToggle(false, false);
    EXPECT_EQ(KnobX(), 50) << "the original's knob stays";
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace Tovan
