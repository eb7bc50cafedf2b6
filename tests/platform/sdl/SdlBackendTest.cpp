// The SDL backend opened headless: its sizes, its refusal of misuse, and SDL events reaching the
// engine through PollEvents.
#include "platform/sdl/SdlBackend.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

// Drives the backend without a visible window and checks three stages: calls before Open, a
// refused Open, and normal use after it. Events are pushed into SDL's own queue and read back
// through PollEvents, which covers the whole path from SDL to engine events. Tests that need an
// open backend use a fixture that skips them where no headless OpenGL context can be made.
// Refusals are checked both by return value and by the logged message. The small default size of
// 160x120 is what the expected positions are worked out from.
BackendOptions Headless(int width = 160, int height = 120) {
    BackendOptions options;
    options.width = width;
    options.height = height;
    options.headless = true;
    return options;
}

// A closed backend answers with neutral values: no events, a width of 0 and a density of 1.
// Present has to return quietly, while Capture, which owes its caller a picture, returns none and
// logs an error.
TEST(SdlBackend, BeforeOpenNothingIsDrawnOrPolled) {
    LogCapture logs;
    SdlBackend backend;
    std::vector<InputEvent> events;
    backend.PollEvents(events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(backend.PixelWidth(), 0);
    EXPECT_EQ(backend.PixelDensity(), 1.0f);
    DrawList list;
    backend.Present(list);
    EXPECT_FALSE(backend.Capture(list).has_value());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[SdlBackend] Capture"));
}

// One zero side is enough to refuse the size. The error carries the window's tag, not the
// backend's, so it is reported from the window layer.
TEST(SdlBackend, RejectsABadSize) {
    LogCapture logs;
    SdlBackend backend;
    EXPECT_FALSE(backend.Open(Headless(0, 120)));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[SdlWindow]"));
}

// A skip in SetUp also keeps the test body from running, so the bodies can rely on an open
// backend. GoogleTest builds a new fixture, and with it a new backend, for each test.
class SdlBackendOpen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!backend.Open(Headless())) {
            GTEST_SKIP()
                << "no headless OpenGL context: SDL's offscreen video driver with Mesa's EGL is needed";
        }
    }

    SdlBackend backend;
};

TEST_F(SdlBackendOpen, HeadlessDrawableHasTheRequestedSizeAtDensityOne) {
    EXPECT_EQ(backend.PixelWidth(), 160);
    EXPECT_EQ(backend.PixelHeight(), 120);
    EXPECT_FLOAT_EQ(backend.PixelDensity(), 1.0f);
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
}

// The refusal is a warning and must leave the first window in place, which the unchanged width
// shows.
TEST_F(SdlBackendOpen, SecondOpenIsRefused) {
    LogCapture logs;
    EXPECT_FALSE(backend.Open(Headless()));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[SdlBackend] Open"));
    EXPECT_EQ(backend.PixelWidth(), 160);
}

TEST_F(SdlBackendOpen, QueuedSdlEventsArriveTranslated) {
    std::vector<InputEvent> events;
    // Empties the queue of whatever opening the window put there; otherwise the count of three
    // below would not hold.
    backend.PollEvents(events);
    events.clear();

    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // PollEvents owns and frees the path, as it does for SDL's own drops.
    drop.drop.file = SDL_strdup("/tmp/picture.png");
    ASSERT_EQ(SDL_PushEvent(&drop), 1);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);

    backend.PollEvents(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEventType::FileDropped);
    EXPECT_EQ(events[0].path, "/tmp/picture.png");
    EXPECT_EQ(events[1].type, InputEventType::PointerDown);
    // SDL counts y from the top and the engine from the bottom: 120 - 20 = 100. At density 1 there
    // is no scaling.
    EXPECT_EQ(events[1].position, Vector2(10, 100));
    EXPECT_EQ(events[2].type, InputEventType::Quit);
}

// F11 switches by itself, either Enter key only together with Alt. A repeated key down does not
// count, or holding the key would flip the window back and forth. The check needs no backend
// object, so it runs without a graphics context.
TEST(SdlBackend, F11AndAltEnterAreTheFullscreenSwitch) {
    struct Case {
        SDL_Scancode code;
        Uint16 mod;
        Uint8 repeat;
        bool toggles;
    };
    const Case cases[] = {
        {SDL_SCANCODE_F11, KMOD_NONE, 0, true},      {SDL_SCANCODE_RETURN, KMOD_LALT, 0, true},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0, true}, {SDL_SCANCODE_RETURN, KMOD_NONE, 0, false},
        {SDL_SCANCODE_RETURN, KMOD_LCTRL, 0, false}, {SDL_SCANCODE_F11, KMOD_NONE, 1, false},
        {SDL_SCANCODE_ESCAPE, KMOD_LALT, 0, false},
    };
    for (const Case& c : cases) {
        SDL_KeyboardEvent key{};
        key.type = SDL_KEYDOWN;
        key.keysym.scancode = c.code;
        key.keysym.mod = c.mod;
        key.repeat = c.repeat;
        EXPECT_EQ(SdlBackend::IsFullscreenToggle(key), c.toggles)
            << SDL_GetScancodeName(c.code) << " mod " << c.mod << " repeat " << int(c.repeat);
    }
}

TEST_F(SdlBackendOpen, TheFullscreenSwitchNeverReachesTheGame) {
    std::vector<InputEvent> events;
    backend.PollEvents(events);
    events.clear();
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.scancode = SDL_SCANCODE_F11;
    ASSERT_EQ(SDL_PushEvent(&f11), 1);
    // Escape is pushed after F11 to show that polling did go on: one event must arrive, and it
    // must be this one.
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&escape), 1);
    backend.PollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::BackKey);
    EXPECT_EQ(backend.PixelWidth(), 160) << "a headless window stays as it is";
}

TEST_F(SdlBackendOpen, PresentIsHarmlessWhenHeadless) {
    DrawList list;
    list.width = 160;
    list.height = 120;
    backend.Present(list);
    EXPECT_TRUE(backend.Capture(list).has_value());
}

TEST(SdlBackend, SecondsRunForward) {
    SdlBackend backend;
    double first = backend.Seconds();
    SDL_Delay(5);
    double second = backend.Seconds();
    EXPECT_GE(first, 0.0);
    EXPECT_GT(second, first);
    // The bound is loose enough for a busy machine, yet it would still catch a clock that counts
    // in milliseconds, as the delay alone would then add 5.
    EXPECT_LT(second - first, 5.0);
}

// The text starts out empty whatever the desktop's clipboard holds, and a second write replaces
// the first.
TEST_F(SdlBackendOpen, AHeadlessClipboardKeepsItsTextToItself) {
    EXPECT_EQ(backend.ClipboardText(), "");
    EXPECT_TRUE(backend.SetClipboardText("/home/ada/Pictures/Hueset/a picture.png"));
    EXPECT_EQ(backend.ClipboardText(), "/home/ada/Pictures/Hueset/a picture.png");
    EXPECT_TRUE(backend.SetClipboardText("second"));
    EXPECT_EQ(backend.ClipboardText(), "second");
}

// The call reports success as if the address had been opened. The log has to show it unchanged,
// with its %20 still escaped.
TEST_F(SdlBackendOpen, AHeadlessRunLogsAnAddressInsteadOfOpeningIt) {
    LogCapture logs;
    EXPECT_TRUE(backend.OpenURL("file:///tmp/a%20picture.png"));
    EXPECT_TRUE(logs.Contains(LogLevel::Information,
                              "[SdlBackend] OpenURL: headless, not opening 'file:///tmp/a%20picture.png'"));
}

// Writing fails with a warning, while reading just gives an empty text.
TEST(SdlBackend, BeforeOpenThereIsNoClipboard) {
    LogCapture logs;
    SdlBackend backend;
    EXPECT_FALSE(backend.SetClipboardText("text"));
    EXPECT_EQ(backend.ClipboardText(), "");
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[SdlBackend] SetClipboardText"));
}

TEST(SdlBackend, EmptyAddressIsNotOpened) {
    LogCapture logs;
    SdlBackend backend;
    EXPECT_FALSE(backend.OpenURL(""));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[SdlBackend] OpenURL"));
}

} // namespace
} // namespace Tovan
