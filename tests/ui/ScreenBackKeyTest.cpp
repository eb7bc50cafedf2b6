// The device back key through the real frame loop: popups first, then overlays that claim it,
// then quitting on the home screen, then going back.
#include "platform/runtime/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "tests/ui/ScreenTestScene.h"
#include "ui/BackKeyClaim.h"
#include "ui/PopupManager.h"
#include "ui/ScreenGroup.h"
#include "ui/ScreenManager.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

// A platform with no window that hands the frame loop whatever input the test queues.
class QueuedInputBackend : public IPlatformBackend {
public:
    std::vector<InputEvent> queued;

    bool Open(const BackendOptions&) override { return true; }
    // Events are appended to whatever the list already holds, and the queue is then emptied, so a
    // queued key is delivered by one poll only.
    void PollEvents(std::vector<InputEvent>& events) override {
        events.insert(events.end(), queued.begin(), queued.end());
        queued.clear();
    }
    // The window has the size of the canvas's reference resolution, so one pixel is one UI unit.
    int PixelWidth() const override { return 400; }
    int PixelHeight() const override { return 400; }
    float PixelDensity() const override { return 1; }
    void Present(const DrawList&) override {}
    std::optional<std::shared_ptr<Texture>> Capture(const DrawList&) override { return std::nullopt; }
    bool OpenURL(const std::string&) override { return false; }
    // This clock stands still, so the popup fades that the tests wait out do not get their
    // progress from it.
    double Seconds() const override { return 0; }
};

CommandLineOptions HeadlessOptions() {
    CommandLineOptions options;
    options.headless = true;
    return options;
}

// Home group "main" with two tabs, a second screen "other", and two popups, all immediate.
class ScreenBackKeyTest : public ::testing::Test {
protected:
    ScreenBackKeyTest() {
        auto owned = std::make_unique<QueuedInputBackend>();
        // The application takes ownership of the backend below. This raw pointer is kept to queue
        // input and is valid only as long as app lives.
        backend = owned.get();
        app = std::make_unique<Application>(HeadlessOptions(), DataPaths(), std::move(owned));
        Scene& scene = app->GetScene();
        SceneObject& root = scene.CreateObject("canvas");
        root.AddComponent<Canvas>()->referenceResolution = {400, 400};

        group = AddScreen<ScreenGroup>(root, "main");
        for (const char* id : {"tab0", "tab1"}) {
            // These tabs have no nav button, so a test switches them by calling the group.
            group->subScreens.push_back({AddScreen<Screen>(group->Object(), id), nullptr});
        }
        other = AddScreen<Screen>(root, "other");
        manager = scene.CreateObject("screen_manager").AddComponent<ScreenManager>();
        manager->mainScreenId = "main";
        manager->screens = {group, other};

        SceneObject& popupRoot = root.CreateChild("popups");
        older = AddPopup(popupRoot, "older");
        newer = AddPopup(popupRoot, "newer");
        SceneObject& managerObject = scene.CreateObject("popup_manager");
        // The object stays inactive while popupInfos is filled, so the popup manager does not
        // become active with an incomplete list.
        managerObject.SetActive(false);
        popups = managerObject.AddComponent<PopupManager>();
        popups->popupInfos = {{"older", older}, {"newer", newer}};
        managerObject.SetActive(true);
        // The first frame starts the managers, so each test begins on the home screen. EXPECT is
        // used because gtest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(app->RunFrame());
    }

    template <typename T> T* AddScreen(SceneObject& parent, const char* id) {
        SceneObject& object = parent.CreateChild(id);
        Testing::ScreenTestScene::Stretch(object);
        object.AddComponent<UIImage>();
        T* screen = object.AddComponent<T>();
        screen->id = id;
        screen->showTransition.animate = false;
        screen->hideTransition.animate = false;
        return screen;
    }
    Popup* AddPopup(SceneObject& parent, const char* name) {
        SceneObject& object = parent.CreateChild(name);
        Testing::ScreenTestScene::Stretch(object);
        object.AddComponent<UIImage>();
        auto* popup = object.AddComponent<Popup>();
        // Short, but not zero: the tests need to catch a popup while it is still hiding.
        popup->animDuration = 0.1f;
        return popup;
    }
    // One frame with the back key pressed; false when the app asked to quit.
    bool BackKey() {
        backend->queued.push_back({InputEventType::BackKey});
        return app->RunFrame();
    }
    // Stops at the first frame that asks to quit and returns false. A count of zero runs nothing
    // and returns true.
    bool Frames(int count) {
        bool running = true;
        for (int i = 0; i < count && running; ++i) {
            running = app->RunFrame();
        }
        return running;
    }

    QueuedInputBackend* backend = nullptr;
    std::unique_ptr<Application> app;
    ScreenGroup* group = nullptr;
    Screen* other = nullptr;
    ScreenManager* manager = nullptr;
    Popup* older = nullptr;
    Popup* newer = nullptr;
    PopupManager* popups = nullptr;
};

// The group counts as one screen for the back key. With tab1 open the key quits the app and does
// not return to tab0 first.
TEST_F(ScreenBackKeyTest, OnTheHomeScreenQuitsWhateverTabShows) {
    group->ShowSubScreen("tab1", true);
    EXPECT_FALSE(BackKey());
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_EQ(group->CurrentSubScreen()->screen->Id(), "tab1");
}

TEST_F(ScreenBackKeyTest, ElsewhereGoesBackOnce) {
    manager->Show("other");
    EXPECT_TRUE(BackKey());
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    // The key lasts one frame: nothing more happens on the next ones.
    EXPECT_TRUE(Frames(3));
    EXPECT_EQ(manager->CurrentScreenId(), "main");
}

// Three presses go to three receivers: the newer popup, the older one, then the screens. A popup
// that is already hiding no longer takes the key, so a quick second press is not lost on it.
TEST_F(ScreenBackKeyTest, ClosesOnlyTheNewestPopupThenTheOlderThenNavigates) {
    manager->Show("other");
    popups->Show("older");
    popups->Show("newer");
    EXPECT_TRUE(BackKey());
    EXPECT_EQ(newer->CurrentState(), Popup::State::Hidding);
    EXPECT_EQ(older->CurrentState(), Popup::State::Showing);
    EXPECT_EQ(manager->CurrentScreenId(), "other");
    // Pressed again while the newer one still fades out: it goes to the popup below.
    EXPECT_TRUE(BackKey());
    EXPECT_EQ(older->CurrentState(), Popup::State::Hidding);
    EXPECT_EQ(manager->CurrentScreenId(), "other");
    EXPECT_TRUE(BackKey());
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    // Ten frames are enough to finish the 0.1 s fade, after which the popup's object is switched
    // off as well.
    EXPECT_TRUE(Frames(10));
    EXPECT_EQ(newer->CurrentState(), Popup::State::Hidden);
    EXPECT_FALSE(newer->Object().ActiveSelf());
}

// Refusing the key still uses it up. The test presses it on two screens because a leak would look
// different on each: on "main" the app would quit and RunFrame would return false, on "other" the
// manager would go back to "main".
TEST_F(ScreenBackKeyTest, PopupThatRefusesTheKeyKeepsItFromTheScreens) {
    newer->canAndroidBackClosePopup = false;
    popups->Show("newer");
    EXPECT_TRUE(BackKey());
    EXPECT_EQ(newer->CurrentState(), Popup::State::Showing);
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    manager->Show("other");
    EXPECT_TRUE(BackKey());
    EXPECT_EQ(manager->CurrentScreenId(), "other");
}

TEST_F(ScreenBackKeyTest, OverlaysThatClaimTheKeyTakeItNewestFirstAfterThePopups) {
    SceneObject& root = *group->Object().Parent();
    std::vector<std::string> answered;
    auto addOverlay = [&](const std::string& name) -> SceneObject& {
        SceneObject& object = root.CreateChild(name);
        auto* claim = object.AddComponent<BackKeyClaim>();
        // The name is copied because the parameter refers to a temporary string that is gone when
        // the key arrives. The list and the object are captured by reference, as both still exist
        // when the handler runs.
        claim->onBack.Connect([&answered, &object, name] {
            answered.push_back(name);
            // Destroying the overlay drops its claim, so the next press reaches the one below it.
            object.GetScene().Destroy(object);
        });
        return object;
    };
    addOverlay("first");
    SceneObject& second = addOverlay("second");
    // Created between the other two, it would answer second if inactive claims counted.
    second.SetActive(false);
    addOverlay("third");
    popups->Show("older");

    EXPECT_TRUE(BackKey());
    EXPECT_TRUE(answered.empty()) << "the popup takes it first";
    EXPECT_TRUE(BackKey());
    EXPECT_TRUE(BackKey());
    EXPECT_EQ(answered, (std::vector<std::string>{"third", "first"})) << "an inactive overlay claims nothing";
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    // This is the fourth press. The first three went to the popup, "third" and "first".
    EXPECT_FALSE(BackKey()) << "with every claim gone, the home screen quits";
}

} // namespace
} // namespace Tovan
