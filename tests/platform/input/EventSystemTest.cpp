// Tests of pointer routing: the topmost element, bubbling, drags, masks, group alpha and several
// pointers.
#include "platform/pointer/PointerHandlers.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIMask.h"
#include "tests/platform/UITestScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace Tovan {
namespace {

using Testing::UITestScene;

// Writes every pointer event its element receives into a journal, with the pointer id.
class Listener : public Cloneable<Listener>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerCancelHandler {
public:
    // The journal is borrowed: every event writes through this pointer, so the vector must outlive
    // the component.
    explicit Listener(std::vector<std::string>* journal) : journal(journal) {}
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
    void OnPointerCancel(PointerEventData& e) override { Note("cancel", e); }

private:
    // An entry reads name:event:id, such as "front:down:0". Several listeners write into one
    // journal, so it also shows the order of events across elements.
    void Note(const char* what, const PointerEventData& e) {
        journal->push_back(Name() + ":" + what + ":" + std::to_string(e.pointerId));
    }
    std::vector<std::string>* journal;
};

using Journal = std::vector<std::string>;

// Each test gets its own fixture object, and with it a new scene and an empty journal.
class EventSystemTest : public ::testing::Test {
protected:
    // Must stay declared before ui. Members are destroyed in reverse order, so the journal is
    // still there while the scene, whose listeners point to it, goes away.
    Journal journal;
    UITestScene ui;

    // x and y give the centre of the box, in the same coordinates as the pointer even when the box
    // has a parent. A box at (100, 100) sized 100 by 100 spans 50 to 150 on both axes.
    SceneObject& ListeningBox(const char* name, float x, float y, float w, float h,
                              SceneObject* parent = nullptr) {
        SceneObject& box = ui.Box(name, x, y, w, h, parent);
        box.AddComponent<Listener>(&journal);
        return box;
    }
};

TEST_F(EventSystemTest, TopmostElementReceivesAndBubblesToHandler) {
    // back spans 50 to 150 and front 100 to 140 on both axes. So (120, 120) lies in both, where
    // the box made later is on top, and (60, 60) lies in back alone.
    ListeningBox("back", 100, 100, 100, 100);
    SceneObject& front = ListeningBox("front", 120, 120, 40, 40);
    // A child without a handler passes the event to its parent's handler.
    ui.Box("label", 120, 120, 10, 10, &front);
    ui.Down(0, {120, 120});
    ui.Up(0, {120, 120});
    // back lies under the same point and still records nothing: an event climbs from the label to
    // its parent, not down to the elements beneath.
    EXPECT_EQ(journal, (Journal{"front:down:0", "front:up:0", "front:click:0"}));
    journal.clear();
    ui.Down(0, {60, 60});
    ui.Up(0, {60, 60});
    EXPECT_EQ(journal, (Journal{"back:down:0", "back:up:0", "back:click:0"}));
}

TEST_F(EventSystemTest, MaskedOutPartOfChildIsNotHit) {
    // The viewport spans y 50 to 150 and the row y 110 to 210. The press at y 120 is inside both;
    // the one at y 190 is inside the row but beyond the mask, and must leave no entry.
    SceneObject& viewport = ui.Box("viewport", 100, 100, 100, 100);
    viewport.AddComponent<RectMask>();
    ListeningBox("row", 100, 160, 100, 100, &viewport); // its top half sticks out of the viewport
    ui.Down(0, {100, 120});
    ui.Up(0, {100, 120});
    ui.Down(0, {100, 190}); // inside the row, outside the mask
    ui.Up(0, {100, 190});
    EXPECT_EQ(journal, (Journal{"row:down:0", "row:up:0", "row:click:0"}));
}

// One setting of the two GroupAlpha switches, and what the journal must hold after a press and
// release where both boxes lie.
struct GroupCase {
    const char* name;
    bool blocksInput;
    bool interactive;
    Journal expected;
};

TEST_F(EventSystemTest, GroupAlphaSwitches) {
    // The switches act at different stages. Without blocksInput the front box is passed over and
    // back gets the press. With blocksInput but not interactive, the front box still takes the
    // hit, so back gets nothing, and does not respond itself.
    const GroupCase cases[] = {
        {"blocking and interactive", true, true, {"front:down:0", "front:up:0", "front:click:0"}},
        {"not blocking: the element beneath gets it",
         false,
         true,
         {"back:down:0", "back:up:0", "back:click:0"}},
        {"blocking but not interactive: swallowed", true, false, {}},
    };
    ListeningBox("back", 200, 200, 200, 200);
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& front = ListeningBox("front", 200, 200, 50, 50);
        GroupAlpha* group = front.AddComponent<GroupAlpha>();
        group->blocksInput = c.blocksInput;
        group->interactive = c.interactive;
        journal.clear();
        ui.Down(0, {200, 200});
        ui.Up(0, {200, 200});
        EXPECT_EQ(journal, c.expected);
        // Clears the front box away and runs a frame before the next round, which puts another one
        // at the same place and must not find the old one still catching the press.
        ui.scene.Destroy(front);
        ui.Frame();
    }
}

TEST_F(EventSystemTest, DragBeginsOnlyPastThreshold) {
    ListeningBox("surface", 200, 200, 400, 400);
    // Set here so that the distances do not depend on the default. The first move is about 7.07
    // from the press, the second exactly 10, so reaching the threshold is enough to start the
    // drag. The step between the two moves is itself only about 7.07, which shows that it is not
    // the single step that counts.
    ui.events->dragThreshold = 10;
    ui.Down(0, {100, 100});
    ui.Move(0, {105, 105}); // 7 px: still a press
    EXPECT_EQ(journal, (Journal{"surface:down:0"}));
    // This one move sends both begin and the first drag. On the release, up comes before end.
    ui.Move(0, {110, 100});
    ui.Up(0, {110, 100});
    // A drag cancels the click.
    EXPECT_EQ(journal, (Journal{"surface:down:0", "surface:begin:0", "surface:drag:0", "surface:up:0",
                                "surface:end:0"}));
}

TEST_F(EventSystemTest, TwoFingersKeepTheirOwnIds) {
    // left spans x 0 to 200 and right x 200 to 400, so each finger presses a box of its own.
    ListeningBox("left", 100, 200, 200, 400);
    ListeningBox("right", 300, 200, 200, 400);
    ui.Down(0, {50, 50});
    ui.Down(1, {350, 50});
    // Stops the test when a touch is missing, since the next line reads the second entry.
    ASSERT_EQ(ui.events->Touches().size(), 2u);
    EXPECT_EQ(ui.events->Touches()[1].pointerId, 1);
    // Only finger 1 moves, 40 units, which makes its press a drag that closes with end. Finger 0
    // stays in place and gets its click, although the other finger is dragging at the time.
    ui.Move(1, {350, 90});
    ui.Up(0, {50, 50});
    ui.Up(1, {350, 90});
    EXPECT_EQ(journal, (Journal{"left:down:0", "right:down:1", "right:begin:1", "right:drag:1", "left:up:0",
                                "left:click:0", "right:up:1", "right:end:1"}));
    EXPECT_TRUE(ui.events->Touches().empty());
}

TEST_F(EventSystemTest, CancelEndsPressWithoutClick) {
    ListeningBox("surface", 200, 200, 400, 400);
    ui.Down(0, {100, 100});
    // A cancelled press gets cancel in place of up, so a handler that undoes its pressed state
    // only on up would miss this ending.
    ui.events->CancelAllPointers();
    EXPECT_EQ(journal, (Journal{"surface:down:0", "surface:cancel:0"}));
}

TEST_F(EventSystemTest, PressedObjectDestroyedBeforeRelease) {
    SceneObject& box = ListeningBox("box", 200, 200, 100, 100);
    ui.Down(0, {200, 200});
    // The box goes away while finger 0 is still down on it. The release then has to cope with a
    // target that no longer exists, and sends nothing.
    ui.scene.Destroy(box);
    ui.Frame();
    ui.Up(0, {200, 200});
    EXPECT_EQ(journal, (Journal{"box:down:0"}));
}

TEST_F(EventSystemTest, ButtonClicksAndTints) {
    SceneObject& box = ui.Box("button", 200, 200, 100, 50);
    auto* button = box.AddComponent<UIButton>();
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });
    ui.Down(0, {200, 200});
    EXPECT_EQ(box.GetComponent<UIImage>()->Tint(), button->pressedColor);
    ui.Up(0, {200, 200});
    EXPECT_EQ(clicks, 1);
    // The button spans x 150 to 250 and y 175 to 225. A press on it that is released at (390, 390)
    // must leave the count at 1.
    ui.Down(0, {200, 200});
    ui.Up(0, {390, 390}); // released elsewhere
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    ui.Down(0, {200, 200});
    ui.Up(0, {200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AButtonLetsGoOfItsPressedLookHoweverThePressEnds) {
    // The box is handed to meanwhile because each round makes a new one; the pointer events go
    // through the fixture, which the lambdas capture as this.
    struct Case {
        const char* name;
        // What happens between the press (finger 1, on the button) and the end of the press.
        std::function<void(SceneObject& box)> meanwhile;
        std::function<void()> end;
    };
    // In the first row, (320, 200) lies beyond the button's right edge at x 250. In the second the
    // finger is released right on the button, yet there must be no click, because the group added
    // during the press has stopped its input.
    const Case cases[] = {
        {"released after dragging off it",
         [this](SceneObject&) {
             ui.Move(1, {320, 200});
         },
         [this] {
             ui.Up(1, {320, 200});
         }},
        {"its screen stopped taking input under the finger",
         [](SceneObject& box) { box.AddComponent<GroupAlpha>()->interactive = false; },
         [this] {
             ui.Up(1, {200, 200});
         }},
        {"every pointer cancelled", [](SceneObject&) {}, [this] { ui.events->CancelAllPointers(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& box = ui.Box("button", 200, 200, 100, 50);
        auto* button = box.AddComponent<UIButton>();
        int clicks = 0;
        button->onClick.Connect([&] { ++clicks; });
        ui.Down(1, {200, 200});
        // Proves that the press took hold. Without this, the check for the normal colour below
        // would also pass for a button that never reacted.
        ASSERT_EQ(box.GetComponent<UIImage>()->Tint(), button->pressedColor);
        c.meanwhile(box);
        c.end();
        EXPECT_EQ(box.GetComponent<UIImage>()->Tint(), button->normalColor);
        EXPECT_EQ(clicks, 0);
        ui.scene.Destroy(box);
        ui.Frame();
    }
}

TEST_F(EventSystemTest, HoverEndsWhenTheElementStopsTakingInput) {
    SceneObject& box = ui.Box("button", 200, 200, 100, 50);
    auto* button = box.AddComponent<UIButton>();
    // No press comes before this move, so pointer 0 merely hovers over the button.
    ui.Move(0, {200, 200});
    EXPECT_EQ(box.GetComponent<UIImage>()->Tint(), button->hoveredColor);
    // Changes the state under the mouse without any pointer event. The hover therefore has to be
    // worked out again even on a frame with no input, or the button would keep its hovered colour
    // until the mouse moved.
    box.AddComponent<GroupAlpha>()->interactive = false;
    ui.Send({}); // the next frame's input, with the mouse still
    EXPECT_EQ(box.GetComponent<UIImage>()->Tint(), button->normalColor);
}

TEST_F(EventSystemTest, EventTriggerCallsEntriesInOrder) {
    SceneObject& box = ui.Box("area", 200, 200, 400, 400);
    auto* trigger = box.AddComponent<EventTrigger>();
    Journal seen;
    trigger->AddEntry(EventTriggerType::PointerDown,
                      [&](PointerEventData& e) { seen.push_back("down " + std::to_string(e.pointerId)); });
    trigger->AddEntry(EventTriggerType::Drag, [&](PointerEventData&) { seen.push_back("drag"); });
    trigger->AddEntry(EventTriggerType::PointerUp, [&](PointerEventData&) { seen.push_back("up"); });
    trigger->AddEntry(EventTriggerType::Cancel, [&](PointerEventData&) { seen.push_back("cancel"); });
    // Finger 2 travels 30 units, enough for a drag. Begin and end of the drag have no entry here
    // and leave no trace in seen. The second press is cancelled, so it adds cancel and no further
    // up.
    ui.Down(2, {10, 10});
    ui.Move(2, {40, 10});
    ui.Up(2, {40, 10});
    ui.Down(0, {10, 10});
    ui.events->CancelAllPointers();
    EXPECT_EQ(seen, (Journal{"down 2", "drag", "up", "down 0", "cancel"}));
}

// The mouse pressed with one button: a press, a move and a release of pointer 0.
void MouseDown(UITestScene& ui, PointerButton button, Vector2 p) {
    // The two empty braces fill the fields for the wheel amount and the dropped file's path, which
    // come before the button and which PolledStateForOneFrame sets.
    ui.Send({{InputEventType::PointerDown, kPrimaryPointerId, p, {}, {}, button}});
}
void MouseMove(UITestScene& ui, PointerButton button, Vector2 p) {
    ui.Send({{InputEventType::PointerMove, kPrimaryPointerId, p, {}, {}, button}});
}
void MouseUp(UITestScene& ui, PointerButton button, Vector2 p) {
    ui.Send({{InputEventType::PointerUp, kPrimaryPointerId, p, {}, {}, button}});
}

// Used for trace messages and for journal entries.
// EventTriggerHearsEveryButtonAndNeverClicksForTheOthers builds both its recorded and its expected
// entries from these names, so they have to differ from button to button.
const char* ButtonName(PointerButton button) {
    switch (button) {
    case PointerButton::Left:
        return "left";
    case PointerButton::Right:
        return "right";
    case PointerButton::Middle:
        return "middle";
    }
    // Reached only by a value that no case names; without it the function would end without
    // returning a pointer.
    return "?";
}

TEST_F(EventSystemTest, OnlyTheLeftButtonOperatesControls) {
    struct Case {
        PointerButton button;
        Journal expected;
        int clicks;
    };
    const Case cases[] = {
        {PointerButton::Left, {"control:down:0", "control:up:0", "control:click:0"}, 1},
        {PointerButton::Right, {}, 0},
        {PointerButton::Middle, {}, 0},
    };
    // The listener spans x 50 to 150 and the button x 250 to 350, so each round can press them one
    // after the other without touching both.
    ListeningBox("control", 100, 200, 100, 100);
    SceneObject& buttonBox = ui.Box("button", 300, 200, 100, 100);
    auto* button = buttonBox.AddComponent<UIButton>();
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });
    for (const Case& c : cases) {
        SCOPED_TRACE(ButtonName(c.button));
        // Both records start again in each round. The left button comes first and leaves clicks at
        // 1, which would fail the 0 expected for the right one.
        journal.clear();
        clicks = 0;
        MouseDown(ui, c.button, {100, 200});
        MouseUp(ui, c.button, {100, 200});
        EXPECT_EQ(journal, c.expected);
        MouseDown(ui, c.button, {300, 200});
        // A button that will not click does not look pressed either.
        EXPECT_EQ(buttonBox.GetComponent<UIImage>()->Tint() == button->pressedColor, c.clicks == 1);
        MouseUp(ui, c.button, {300, 200});
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(EventSystemTest, EventTriggerHearsEveryButtonAndNeverClicksForTheOthers) {
    SceneObject& box = ui.Box("area", 200, 200, 400, 400);
    auto* trigger = box.AddComponent<EventTrigger>();
    Journal seen;
    // Makes the callback for one event type. what is copied and points to a string literal, so it
    // stays valid after note returns, while seen is shared by reference so that all entries land
    // in one list.
    auto note = [&](const char* what) {
        return [&seen, what](PointerEventData& e) {
            seen.push_back(std::string(what) + " " + ButtonName(e.button));
        };
    };
    trigger->AddEntry(EventTriggerType::PointerDown, note("down"));
    trigger->AddEntry(EventTriggerType::BeginDrag, note("begin"));
    trigger->AddEntry(EventTriggerType::Drag, note("drag"));
    trigger->AddEntry(EventTriggerType::PointerUp, note("up"));
    // Registered so that its absence from the expected list means something: were a click sent for
    // these buttons, it would be recorded.
    trigger->AddEntry(EventTriggerType::PointerClick, note("click"));
    trigger->AddEntry(EventTriggerType::Cancel, note("cancel"));
    // Each button goes through three gestures: a press and release in place, a drag of 50 units,
    // and a press that is cancelled.
    for (PointerButton button : {PointerButton::Right, PointerButton::Middle}) {
        std::string name = ButtonName(button);
        SCOPED_TRACE(name);
        seen.clear();
        MouseDown(ui, button, {100, 100});
        MouseUp(ui, button, {100, 100}); // in place: a click for the left button
        MouseDown(ui, button, {100, 100});
        MouseMove(ui, button, {150, 100});
        MouseUp(ui, button, {150, 100});
        MouseDown(ui, button, {100, 100});
        ui.events->CancelAllPointers();
        EXPECT_EQ(seen, (Journal{"down " + name, "up " + name, "down " + name, "begin " + name,
                                 "drag " + name, "up " + name, "down " + name, "cancel " + name}));
    }
}

TEST_F(EventSystemTest, OtherButtonsDragAListOverItsRowsWithoutPressingThem) {
    SceneObject& viewport = ui.Box("viewport", 200, 200, 200, 200);
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->horizontal = false;
    // With inertia the list could glide on after the release and blur the distance measured below.
    scroll->inertia = false;
    // The content spans y -100 to 300 and the viewport y 100 to 300, which leaves it 200 units to
    // travel towards larger y. The two rounds need only 30 each.
    SceneObject& content = ui.Box("content", 200, 100, 200, 400, &viewport);
    scroll->content = &content;
    // A row of the list: a button, on a child that would take the drag for the left button.
    SceneObject& row = ui.Box("row", 200, 200, 200, 100, &content);
    auto* button = row.AddComponent<UIButton>();
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });
    ListeningBox("slider", 200, 200, 100, 50, &row);
    ui.Frame();
    for (PointerButton button : {PointerButton::Right, PointerButton::Middle}) {
        SCOPED_TRACE(ButtonName(button));
        // Read again in each round, because the round before has left the list 30 units further
        // on.
        Vector2 before = scroll->ContentOffset();
        MouseDown(ui, button, {200, 200});
        // These 15 units start the drag but do not move the list. Only the next move, from 215 to
        // 245, counts, so the offset changes by 30 and not by the full 45.
        MouseMove(ui, button, {200, 215});
        MouseMove(ui, button, {200, 245});
        MouseUp(ui, button, {200, 245});
        EXPECT_NEAR(scroll->ContentOffset().y - before.y, 30, 1e-3);
        EXPECT_FALSE(scroll->IsDragging());
        // A press without a drag must reach neither the slider's listener nor the row's button,
        // which the two checks after the loop confirm.
        MouseDown(ui, button, {200, 200});
        MouseUp(ui, button, {200, 200});
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, PolledStateForOneFrame) {
    // One call to Send stands for the input of one frame, so all three events can be polled
    // together after it.
    ui.Send({{InputEventType::Wheel, 0, {10, 10}, {0, 2}},
             {InputEventType::BackKey},
             {InputEventType::FileDropped, 0, {}, {}, "/tmp/photo.jpg"}});
    EXPECT_TRUE(ui.events->BackKeyPressed());
    EXPECT_EQ(ui.events->WheelDelta(), (Vector2{0, 2}));
    ASSERT_EQ(ui.events->DroppedFiles().size(), 1u);
    // An empty batch is the next frame. The key and the file must be gone by then, though nothing
    // has consumed them, or they would be acted on twice.
    ui.Send({});
    EXPECT_FALSE(ui.events->BackKeyPressed());
    EXPECT_TRUE(ui.events->DroppedFiles().empty());
}

} // namespace
} // namespace Tovan
