// Feeds synthetic SDL events to the translator and checks the engine events it produces: pointer
// ids and buttons for mouse and fingers, pixel positions from the bottom-left, and the non-pointer
// events.
#include "platform/sdl/SdlEventTranslator.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan {
namespace {

// A high-DPI window: 400x300 window units over 800x600 drawable pixels.
constexpr int kWindowWidth = 400;
// The heights drive the flip from SDL's top-left origin to the engine's bottom-left one: a window
// y of 20 becomes 600 - 20 * 2 = 560.
constexpr int kWindowHeight = 300;
// Twice the window size on both axes, so a position left in window units by mistake does not match
// the expected pixels.
constexpr int kPixelWidth = 800;
constexpr int kPixelHeight = 600;

// The field named which tells the source: 0 stands for an ordinary mouse here, and
// SDL_TOUCH_MOUSEID marks an event that SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The motion's button state is not filled in. A test that expects a button on a move therefore
// depends on the translator remembering the earlier press.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// The whole-number fields lose the fraction: 1.25 becomes 1 and -0.5 becomes 0. A translator that
// read them instead of the precise ones would fail the wheel test.
SDL_Event Wheel(float x, float y, int mouseX, int mouseY, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = which;
    event.wheel.x = static_cast<Sint32>(x);
    event.wheel.y = static_cast<Sint32>(y);
    event.wheel.preciseX = x;
    event.wheel.preciseY = y;
    event.wheel.mouseX = mouseX;
    event.wheel.mouseY = mouseY;
    return event;
}

// Finger coordinates are fractions of the window from 0 to 1, counted from the top-left. The touch
// device is part of a finger's identity; the default 7 is an arbitrary one that must differ from
// SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x = 0.5f, float y = 0.5f, SDL_TouchID touch = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Fills in the scancode but not the key symbol, so the tests hold for a translator that goes by
// scancode. A repeat other than 0 marks a key down that comes from holding the key.
SDL_Event Key(SDL_Scancode scancode, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat;
    return event;
}

// SDL sends all window changes under one event type and tells them apart by this second code.
SDL_Event Window(Uint8 windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    return event;
}

// For events whose type says everything, such as quitting or the app going to the background.
SDL_Event Plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// The type and pointer id of one produced event, for comparing whole sequences.
struct Produced {
    InputEventType type;
    // The default lets an event without a pointer, such as Pause, be written as its type alone. It
    // matches because such events are expected to carry the primary id too.
    int pointerId = kPrimaryPointerId;
    bool operator==(const Produced&) const = default;
};

// GoogleTest finds this operator by the argument's namespace and uses it when a comparison fails,
// so the message shows types and ids instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Produced& p) {
    return os << "{type " << static_cast<int>(p.type) << ", pointer " << p.pointerId << "}";
}

// The translator is new for each test but keeps its state between Feed calls within one. Tests use
// this to press in one call and to cancel or release in the next.
class SdlEventTranslatorTest : public ::testing::Test {
protected:
    // The screen size has to be known before the first pointer event, since positions are scaled
    // and flipped with it.
    void SetUp() override { translator.SetScreen(kWindowWidth, kWindowHeight, kPixelWidth, kPixelHeight); }

    // Translates the events in order and returns what they produced as one flat list. One SDL
    // event may add nothing, one engine event or several, so the positions in the two lists need
    // not correspond.
    std::vector<InputEvent> Feed(const std::vector<SDL_Event>& sdlEvents) {
        std::vector<InputEvent> events;
        for (const SDL_Event& event : sdlEvents) {
            translator.Translate(event, events);
        }
        return events;
    }

    // Feeds in the same way but keeps just type and pointer id, for tests where order and identity
    // matter and positions do not.
    std::vector<Produced> FeedTypes(const std::vector<SDL_Event>& sdlEvents) {
        std::vector<Produced> produced;
        for (const InputEvent& event : Feed(sdlEvents)) {
            produced.push_back({event.type, event.pointerId});
        }
        return produced;
    }

    SdlEventTranslator translator;
};

// Window positions are doubled and y is flipped: (10, 20) becomes (20, 600 - 40) = (20, 560), and
// the bottom-right window corner (400, 300) becomes (800, 0).
TEST_F(SdlEventTranslatorTest, LeftMouseButtonIsPointerZeroInFlippedDrawablePixels) {
    std::vector<InputEvent> events = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(100, 150),
                                           MouseButton(SDL_MOUSEBUTTONUP, 400, 300)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEventType::PointerDown);
    EXPECT_EQ(events[1].type, InputEventType::PointerMove);
    EXPECT_EQ(events[2].type, InputEventType::PointerUp);
    for (const InputEvent& event : events) {
        EXPECT_EQ(event.pointerId, kPrimaryPointerId);
    }
    EXPECT_EQ(events[0].position, Vector2(20, 560));
    EXPECT_EQ(events[1].position, Vector2(200, 300));
    EXPECT_EQ(events[2].position, Vector2(800, 0));
}

// The buttons share one pointer id and differ in the button field, which moves carry as well while
// the button is held. After the release a move goes back to Left, the value for hovering.
TEST_F(SdlEventTranslatorTest, EveryMouseButtonIsPointerZeroAndSaysWhichButtonItIs) {
    struct Case {
        const char* name;
        Uint8 sdlButton;
        PointerButton button;
    };
    const Case cases[] = {
        {"left", SDL_BUTTON_LEFT, PointerButton::Left},
        {"right", SDL_BUTTON_RIGHT, PointerButton::Right},
        {"middle", SDL_BUTTON_MIDDLE, PointerButton::Middle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<InputEvent> events =
            Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, c.sdlButton), MouseMotion(100, 150),
                  MouseButton(SDL_MOUSEBUTTONUP, 100, 150, c.sdlButton), MouseMotion(110, 150)});
        ASSERT_EQ(events.size(), 4u);
        const InputEventType types[] = {InputEventType::PointerDown, InputEventType::PointerMove,
                                        InputEventType::PointerUp, InputEventType::PointerMove};
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].type, types[i]) << i;
            EXPECT_EQ(events[i].pointerId, kPrimaryPointerId) << i;
        }
        EXPECT_EQ(events[0].position, Vector2(20, 560));
        EXPECT_EQ(events[0].button, c.button);
        EXPECT_EQ(events[1].button, c.button);
        EXPECT_EQ(events[2].button, c.button);
        EXPECT_EQ(events[3].button, PointerButton::Left) << "hovering again";
        // The cases share one translator, so a press left over here would make it ignore the next
        // case's press.
        EXPECT_EQ(translator.PressedPointerCount(), 0);
    }
}

// Six events go in and two come out. The first button's press and its release at x = 5 count; the
// second button's two presses and its release in between are ignored. Its last release comes when
// nothing is held, and must not end a pointer that was never started.
TEST_F(SdlEventTranslatorTest, FirstMouseButtonDownHoldsThePointerUntilItsRelease) {
    struct Case {
        const char* name;
        Uint8 first;
        Uint8 second;
    };
    const Case cases[] = {
        {"left during a right pan", SDL_BUTTON_RIGHT, SDL_BUTTON_LEFT},
        {"right during a left stroke", SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT},
        {"left during a middle pan", SDL_BUTTON_MIDDLE, SDL_BUTTON_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Produced> produced = FeedTypes({
            MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, c.first), MouseButton(SDL_MOUSEBUTTONDOWN, 2, 1, c.second),
            MouseButton(SDL_MOUSEBUTTONUP, 3, 1, c.second), MouseButton(SDL_MOUSEBUTTONDOWN, 4, 1, c.second),
            MouseButton(SDL_MOUSEBUTTONUP, 5, 1, c.first),
            MouseButton(SDL_MOUSEBUTTONUP, 6, 1, c.second), // its press was ignored, so is this
        });
        EXPECT_EQ(produced,
                  (std::vector<Produced>{{InputEventType::PointerDown}, {InputEventType::PointerUp}}));
        EXPECT_EQ(translator.PressedPointerCount(), 0);
    }
}

// The cancel has to name the button that was held, so that the receiver can tell which gesture to
// drop. The real release that follows finds no press and must yield nothing, or the gesture would
// end twice.
TEST_F(SdlEventTranslatorTest, CancelledMousePressKeepsItsButtonAndItsReleaseIsDropped) {
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)});
    std::vector<InputEvent> cancelled = Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].type, InputEventType::PointerCancel);
    EXPECT_EQ(cancelled[0].button, PointerButton::Right);
    EXPECT_TRUE(Feed({MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT)}).empty());
}

TEST_F(SdlEventTranslatorTest, MouseLeavesPointerZeroToTheFingerThatHoldsIt) {
    // Otherwise a click would cancel the finger's press and the finger would then move the mouse's.
    std::vector<Produced> produced = FeedTypes({
        Finger(SDL_FINGERDOWN, 5),
        MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
        MouseMotion(50, 50),
        MouseButton(SDL_MOUSEBUTTONUP, 50, 50, SDL_BUTTON_RIGHT),
        Finger(SDL_FINGERMOTION, 5),
        Finger(SDL_FINGERUP, 5),
        MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1),
    });
    // Of seven events four come through. The mouse's press, motion and release fall within the
    // finger's hold and vanish, motion included; the last mouse press comes after the finger is
    // lifted and gets pointer 0.
    std::vector<Produced> expected = {{InputEventType::PointerDown, 0},
                                      {InputEventType::PointerMove, 0},
                                      {InputEventType::PointerUp, 0},
                                      {InputEventType::PointerDown, 0}};
    EXPECT_EQ(produced, expected);
    // The one pointer still held is that last mouse press.
    EXPECT_EQ(translator.PressedPointerCount(), 1);
}

// Hovering is reported as a move, but it must not count as a pressed pointer.
TEST_F(SdlEventTranslatorTest, MouseMotionWithoutAButtonStillMovesPointerZero) {
    EXPECT_EQ(FeedTypes({MouseMotion(5, 5)}), (std::vector<Produced>{{InputEventType::PointerMove}}));
    EXPECT_EQ(translator.PressedPointerCount(), 0);
}

// SDL can turn touches into mouse events and mouse events into touches, and marks both kinds by a
// special id. Taking them as well as the real ones would report a single tap twice. The other
// cases are a button the engine has no use for, and motions or releases with no press before them.
TEST_F(SdlEventTranslatorTest, MouseEventsThatAreNotOursAreDropped) {
    struct Case {
        const char* name;
        SDL_Event event;
    };
    std::vector<Case> cases = {
        {"press synthesised from a touch",
         MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {"release synthesised from a touch",
         MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {"motion synthesised from a touch", MouseMotion(1, 1, SDL_TOUCH_MOUSEID)},
        {"wheel synthesised from a touch", Wheel(0, 1, 1, 1, SDL_TOUCH_MOUSEID)},
        {"side button", MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_X1)},
        {"release without a press", MouseButton(SDL_MOUSEBUTTONUP, 1, 1)},
        {"right release without a press", MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT)},
        {"touch synthesised from the mouse", Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
        {"motion of a finger that is not down", Finger(SDL_FINGERMOTION, 3)},
        {"release of a finger that is not down", Finger(SDL_FINGERUP, 3)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Feed({c.event}).empty()) << c.name;
    }
    // A refused press must also leave nothing behind, since a pointer noted as held would block or
    // shift the ids of later ones.
    EXPECT_EQ(translator.PressedPointerCount(), 0);
}

// Finger 100 gets id 0 and finger 200 gets id 1. Lifting 100 frees 0, which goes to 300, while 200
// keeps its 1 to the end. Finger 400 then finds 0 and 1 taken and gets 2.
TEST_F(SdlEventTranslatorTest, FingersTakeTheSmallestFreeIdSoALoneFingerIsZero) {
    std::vector<Produced> produced = FeedTypes({
        Finger(SDL_FINGERDOWN, 100),
        Finger(SDL_FINGERDOWN, 200),
        Finger(SDL_FINGERUP, 100),
        Finger(SDL_FINGERDOWN, 300),
        Finger(SDL_FINGERMOTION, 200),
        Finger(SDL_FINGERMOTION, 300),
        Finger(SDL_FINGERDOWN, 400),
    });
    std::vector<Produced> expected = {
        {InputEventType::PointerDown, 0}, {InputEventType::PointerDown, 1}, {InputEventType::PointerUp, 0},
        {InputEventType::PointerDown, 0}, {InputEventType::PointerMove, 1}, {InputEventType::PointerMove, 0},
        {InputEventType::PointerDown, 2},
    };
    EXPECT_EQ(produced, expected);
    // Fingers 200, 300 and 400 are still down.
    EXPECT_EQ(translator.PressedPointerCount(), 3);
}

// Finger ids are told apart per device, so a finger 1 on device 7 and another on device 8 may be
// down together. Looking up the finger id alone would mix up their moves and releases.
TEST_F(SdlEventTranslatorTest, SameFingerIdOnAnotherTouchDeviceIsAnotherPointer) {
    EXPECT_EQ(FeedTypes({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 7), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 8)}),
              (std::vector<Produced>{{InputEventType::PointerDown, 0}, {InputEventType::PointerDown, 1}}));
}

// The pressed mouse already holds 0, so even the first finger starts at 1.
TEST_F(SdlEventTranslatorTest, FingerDoesNotTakeTheIdOfThePressedMouse) {
    EXPECT_EQ(FeedTypes({MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), Finger(SDL_FINGERDOWN, 5)}),
              (std::vector<Produced>{{InputEventType::PointerDown, 0}, {InputEventType::PointerDown, 1}}));
}

// The fractions are scaled by the drawable size and y is flipped: (0.25, 0.75) becomes (0.25 *
// 800, 600 - 0.75 * 600) = (200, 150). The release closes each case, so the same finger can go
// down again in the next, and it must carry a position of its own.
TEST_F(SdlEventTranslatorTest, FingerPositionsScaleNormalisedCoordinatesToFlippedPixels) {
    struct Case {
        float x, y;
        Vector2 expected;
    };
    for (const Case& c : std::vector<Case>{{0, 0, {0, 600}}, {1, 1, {800, 0}}, {0.25f, 0.75f, {200, 150}}}) {
        std::vector<InputEvent> events =
            Feed({Finger(SDL_FINGERDOWN, 9, c.x, c.y), Finger(SDL_FINGERUP, 9, c.x, c.y)});
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].position, c.expected) << c.x << ", " << c.y;
        EXPECT_EQ(events[1].position, c.expected) << c.x << ", " << c.y;
    }
}

TEST_F(SdlEventTranslatorTest, WheelReportsPreciseAmountsAtTheMousePosition) {
    // The wheel's own position wins over an older motion.
    std::vector<InputEvent> events = Feed({MouseMotion(10, 10), Wheel(-0.5f, 1.25f, 100, 50)});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, InputEventType::Wheel);
    EXPECT_EQ(events[1].wheel, Vector2(-0.5f, 1.25f));
    // From the wheel's own (100, 50) comes (200, 600 - 100) = (200, 500); the older motion would
    // have given (20, 580). The scroll amounts are not scaled by the pixel density.
    EXPECT_EQ(events[1].position, Vector2(200, 500));
}

// Going back happens on the first key down. Repeats and the release are ignored, so holding the
// key does not step back several times.
TEST_F(SdlEventTranslatorTest, EscapeAndThePhoneBackKeyAreTheBackKey) {
    struct Case {
        const char* name;
        SDL_Event event;
        bool back;
    };
    std::vector<Case> cases = {
        {"escape", Key(SDL_SCANCODE_ESCAPE), true},
        {"phone back", Key(SDL_SCANCODE_AC_BACK), true},
        {"escape held down", Key(SDL_SCANCODE_ESCAPE, SDL_KEYDOWN, 1), false},
        {"escape released", Key(SDL_SCANCODE_ESCAPE, SDL_KEYUP), false},
        {"another key", Key(SDL_SCANCODE_A), false},
    };
    for (const Case& c : cases) {
        std::vector<Produced> expected;
        if (c.back) {
            expected.push_back({InputEventType::BackKey});
        }
        EXPECT_EQ(FeedTypes({c.event}), expected) << c.name;
    }
}

TEST_F(SdlEventTranslatorTest, TypedTextArrivesAsTextAndBackspaceErasesAlsoWhenHeld) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The fixed array inside the event limits the copy. The text is UTF-8 whose last letter takes
    // two bytes, and both must arrive unchanged.
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "ca\xC3\xA9");
    // Unlike the back key, a repeated Backspace counts, so three events are expected here; the
    // release afterwards gives none.
    std::vector<InputEvent> events =
        Feed({typed, Key(SDL_SCANCODE_BACKSPACE), Key(SDL_SCANCODE_BACKSPACE, SDL_KEYDOWN, 1)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEventType::TextInput);
    EXPECT_EQ(events[0].text, "ca\xC3\xA9");
    EXPECT_EQ(events[1].type, InputEventType::EraseKey);
    EXPECT_EQ(events[2].type, InputEventType::EraseKey) << "a held erase key goes on erasing";
    EXPECT_TRUE(Feed({Key(SDL_SCANCODE_BACKSPACE, SDL_KEYUP)}).empty());
}

TEST_F(SdlEventTranslatorTest, DroppedFileCarriesItsPath) {
    std::string path = "/home/player/Pictures/cat.png";
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // The buffer belongs to the string, so the translator may read it but must not free it.
    // Freeing the path of a real drop is left to PollEvents.
    drop.drop.file = path.data();
    std::vector<InputEvent> events = Feed({drop});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::FileDropped);
    EXPECT_EQ(events[0].path, path);
}

// The steps run through one translator and build on each other, so their order matters.
// Minimising, hiding and going to the background give a single Pause, and the first sign of return
// gives the Resume without waiting for the other causes to be undone. Being shown when not paused
// gives nothing.
TEST_F(SdlEventTranslatorTest, AppAndWindowEventsPauseAndResumeOncePerChange) {
    struct Step {
        const char* name;
        SDL_Event event;
        std::vector<Produced> expected;
    };
    std::vector<Step> steps = {
        {"shown at start", Window(SDL_WINDOWEVENT_SHOWN), {}},
        {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), {{InputEventType::Pause}}},
        {"hidden as well", Window(SDL_WINDOWEVENT_HIDDEN), {}},
        {"app to background as well", Plain(SDL_APP_WILLENTERBACKGROUND), {}},
        {"restored", Window(SDL_WINDOWEVENT_RESTORED), {{InputEventType::Resume}}},
        {"shown as well", Window(SDL_WINDOWEVENT_SHOWN), {}},
        {"app to background", Plain(SDL_APP_WILLENTERBACKGROUND), {{InputEventType::Pause}}},
        {"app to foreground", Plain(SDL_APP_DIDENTERFOREGROUND), {{InputEventType::Resume}}},
        {"size changed", Window(SDL_WINDOWEVENT_SIZE_CHANGED), {{InputEventType::Resize}}},
        {"display changed", Window(SDL_WINDOWEVENT_DISPLAY_CHANGED), {{InputEventType::Resize}}},
        {"exposed", Window(SDL_WINDOWEVENT_EXPOSED), {}},
        {"quit", Plain(SDL_QUIT), {{InputEventType::Quit}}},
        {"terminating", Plain(SDL_APP_TERMINATING), {{InputEventType::Quit}}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(FeedTypes({step.event}), step.expected) << step.name;
    }
}

// The mouse holds 0 and the fingers 1 and 2, and the cancels are expected in that order. Their ids
// are free afterwards, so the next finger gets 0 again.
TEST_F(SdlEventTranslatorTest, LosingFocusCancelsEveryPressedPointerAndIgnoresTheirReleases) {
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), Finger(SDL_FINGERDOWN, 10), Finger(SDL_FINGERDOWN, 20)});
    std::vector<Produced> cancelled = FeedTypes({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    std::vector<Produced> expected = {{InputEventType::PointerCancel, 0},
                                      {InputEventType::PointerCancel, 1},
                                      {InputEventType::PointerCancel, 2}};
    EXPECT_EQ(cancelled, expected);
    EXPECT_EQ(translator.PressedPointerCount(), 0);
    // The fingers and the button are let go of, or still moving, after the cancel. These late
    // events belong to presses that no longer exist.
    EXPECT_TRUE(
        Feed({MouseButton(SDL_MOUSEBUTTONUP, 1, 1), Finger(SDL_FINGERUP, 10), Finger(SDL_FINGERMOTION, 20)})
            .empty());
    EXPECT_EQ(FeedTypes({Finger(SDL_FINGERDOWN, 30)}),
              (std::vector<Produced>{{InputEventType::PointerDown, 0}}));
}

// The cancel has to come before the Pause, so that an unfinished press is ended before the
// receiver stops.
TEST_F(SdlEventTranslatorTest, PausingCancelsPressedPointersFirst) {
    Feed({Finger(SDL_FINGERDOWN, 10)});
    EXPECT_EQ(FeedTypes({Plain(SDL_APP_WILLENTERBACKGROUND)}),
              (std::vector<Produced>{{InputEventType::PointerCancel, 0}, {InputEventType::Pause}}));
}

TEST_F(SdlEventTranslatorTest, NewScreenSizeAppliesToLaterEvents) {
    // Window and drawable now have the same size, so only the flip is left: y = 100 - 25 = 75.
    // With the fixture's sizes the result would be (100, 550).
    translator.SetScreen(200, 100, 200, 100);
    std::vector<InputEvent> events = Feed({MouseMotion(50, 25)});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].position, Vector2(50, 75));
}

} // namespace
} // namespace Tovan
