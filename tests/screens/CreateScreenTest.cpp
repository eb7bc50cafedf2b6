// The create tab as the game builds it, driven by real taps: the tab behind its camera permission,
// the shot, the conversion into a level that my works then lists, the gallery without a camera,
// the size slider, the camera switch, a camera that stops by itself, and the warning about colours
// that are hard to tell apart.
#include "screens/CreateScreen.h"

#include "app/CreateScreenBuilder.h"
#include "app/HomeScreensBuilder.h"
#include "create/CreatePictureController.h"
#include "platform/camera/Cameras.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "screens/GameScreen.h"
#include "screens/MainScreen.h"
#include "screens/MyWorksScreen.h"
#include "screens/PictureListItem.h"
#include "tests/create/CreateTestSupport.h"
#include "tests/support/FindActive.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace Tovan::Hueset {
namespace {

using State = CreatePictureController::State;
using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::MarkedImage;
using Tovan::Testing::TempFolder;

// A picture whose left half is pure green and right half a green two quantisation steps redder:
// 0.125 apart in RGB, so the conversion keeps both, yet hardly different to the eye.
TexturePtr TwoGreens() {
    auto image = std::make_shared<Texture>(100, 100, FilterMode::Point);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Each green fills 50 of the 100 columns, so neither is a minor colour. The red
            // channels differ by 32 / 255, about 0.125.
            image->SetPixel32(x, y, x < 50 ? Color32{0, 240, 0, 255} : Color32{32, 240, 0, 255});
        }
    }
    return image;
}

// The fixture passes its options to a base class, before its own body runs, so they have to come
// ready-made from a function.
GameTestOptions WithoutGlass() {
    GameTestOptions options;
    options.enableMagnifyingGlass = false;
    return options;
}

class CreateScreenTest : public ::testing::Test, protected Testing::CreateTestWorld {
protected:
    // Takes one image for each camera of the device, so an empty list means a device without
    // cameras. The world is built as a base class, which is why its scene can already be used in
    // the body.
    explicit CreateScreenTest(const std::vector<TexturePtr>& cameraImages = {MarkedImage(64, 48)})
        : CreateTestWorld(cameraImages, WithoutGlass()) {
        Scene& s = scene->ui.scene;
        SceneObject& root = scene->ui.Root();
        HomeScreensBuilder homeBuilder;
        home = homeBuilder.BuildMainScreen(root);
        // The tab is added to the finished home screen with the same builder, and before the
        // screen manager is given its screens.
        create = CreateScreenBuilder().AddToHome(home, homeBuilder);
        SceneObject& gameObject = root.CreateChild(GameScreen::GameScreenId);
        gameObject.Rect().SetAnchors({0, 0}, {1, 1});
        auto* gameScreen = gameObject.AddComponent<GameScreen>();
        // The manager gets its main screen id and its list of screens before Settle runs the first
        // frame.
        screens = s.CreateObject("screen_manager").AddComponent<ScreenManager>();
        screens->mainScreenId = MainScreen::MainScreenId;
        screens->screens = {home.mainScreen, gameScreen};
        Settle();
    }

    // Runs enough frames for screen transitions and sent messages to take effect before a test
    // looks at the result.
    void Settle() {
        for (int i = 0; i < 6; ++i) {
            Frame();
        }
    }
    // A real tap on the centre of the first active object of that name, then the transitions.
    void Press(const std::string& name) {
        // A missing object ends only this helper, not the test, and the failure names the button
        // that was looked for.
        SceneObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        std::array<Vector2, 4> c = object->Rect().WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. Pressing and
        // letting go at that one point makes a tap and not a drag.
        Vector2 centre = (c[0] + c[2]) * 0.5f;
        scene->ui.Down(0, centre);
        scene->ui.Up(0, centre);
        Settle();
    }
    // Finds active objects only. A null result therefore means not on screen, even if the object
    // exists, and the tests use it that way.
    SceneObject* Find(const std::string& name) { return Tovan::Testing::FindActive(scene->ui.scene, name); }
    std::string CurrentTab() const {
        const ScreenGroup::SubScreen* tab = home.mainScreen->CurrentSubScreen();
        // No open tab gives an empty string, which compares unequal to any tab name.
        return tab != nullptr ? tab->screen->Id() : std::string();
    }
    // The sleep gives the conversion real time between frames. The loop ends as soon as the state
    // leaves Processing, or after 200 rounds of 5 ms, about a second, so a stuck conversion fails
    // the checks that follow instead of hanging the run.
    void FinishProcessing() {
        for (int i = 0; i < 200 && create.controller->CurrentState() == State::Processing; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
        Settle();
    }

    HomeScreensBuilder::HomeScreens home;
    CreateScreenBuilder::CreateScreenParts create;
    ScreenManager* screens = nullptr;
};

TEST_F(CreateScreenTest, TheShotBecomesAPictureToColourThatMyWorksLists) {
    Press("create_tab");
    ASSERT_EQ(CurrentTab(), "create");
    // Opening the tab is enough to start the camera; no further tap is needed.
    EXPECT_EQ(create.controller->CurrentState(), State::Capturing);
    EXPECT_FALSE(Find("switch_camera_button")) << "one camera: no switch";
    EXPECT_EQ(Find("process_button"), nullptr) << "nothing to create before the shot";
    Press("preview_button");
    // The first tap only freezes the shot. The conversion starts with the second button, which is
    // not on screen until then.
    EXPECT_EQ(create.controller->CurrentState(), State::Previewing);
    Press("process_button");
    FinishProcessing();
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    ASSERT_NE(scene->game->ActivePictureInfo(), nullptr);
    // The first created picture gets number 1, and its file in the data folder carries the same
    // id.
    EXPECT_EQ(scene->game->ActivePictureInfo()->Id(), "custom_1");
    EXPECT_TRUE(std::filesystem::exists(data.Join("CustomPictures/custom_1.csv")));

    screens->Back();
    Settle();
    Press("My works");
    ASSERT_NE(home.myWorksScreen->ListHandler(), nullptr);
    EXPECT_NE(home.myWorksScreen->ListHandler()->GetListItem<PictureListItem>(0), nullptr);
    // The new picture leads the played ones although not a single cell has been coloured yet.
    EXPECT_EQ(scene->game->PlayedPictureInfos().front()->Id(), "custom_1");
    EXPECT_FALSE(home.myWorksScreen->myWorksNoLevelsContainer->ActiveSelf());
}

TEST_F(CreateScreenTest, WithoutTheCameraPermissionTheTabAsksForIt) {
    // Taken away before the tab is pressed, since the press is what checks the permission.
    device.camera = false;
    std::string before = CurrentTab();
    Press("create_tab");
    EXPECT_EQ(CurrentTab(), before);
    ASSERT_EQ(permissions->shown.size(), 1u);
    // The popup receives its argument as std::any. The cast throws if it holds anything but a
    // std::string, which fails the test as well.
    EXPECT_EQ(std::any_cast<std::string>(permissions->shown[0]), "Camera");
    EXPECT_EQ(create.controller->CurrentState(), State::None) << "the camera is not started";

    // The bridge's answer comes by message to the home group.
    permissions->Hide(false);
    Settle();
    // An answer other than "true" shows the request a second time and leaves the tab where it was;
    // only "true" goes on to open the create tab.
    scene->ui.scene.SendMessage("main", "OnRequestCameraPermissionFinished", "no");
    Settle();
    EXPECT_EQ(permissions->shown.size(), 2u);
    EXPECT_EQ(CurrentTab(), before);
    scene->ui.scene.SendMessage("main", "OnRequestCameraPermissionFinished", "true");
    Settle();
    EXPECT_EQ(CurrentTab(), "create");
}

TEST_F(CreateScreenTest, TheSliderChoosesThePictureSize) {
    Press("create_tab");
    SceneObject* slider = Find("difficulty_slider");
    ASSERT_NE(slider, nullptr);
    std::array<Vector2, 4> c = slider->Rect().WorldCorners();
    Vector2 middle = (c[0] + c[2]) * 0.5f;
    // Lies 50 units beyond the left edge, so the slider ends at its minimum wherever its handle
    // started.
    Vector2 left{c[0].x - 50, middle.y};
    scene->ui.Down(0, middle);
    scene->ui.Move(0, {middle.x - 20, middle.y});
    scene->ui.Move(0, left);
    scene->ui.Up(0, left);
    Settle();
    // The smallest size is 50 cells a side. The label and the preview texture have to follow the
    // slider at once, without a new shot.
    EXPECT_EQ(create.controller->PictureSize(), 50);
    EXPECT_EQ(create.screen->sizeText->Text(), "50 × 50");
    EXPECT_EQ(create.controller->DisplayTexture()->Width(), 50);
}

class NoCameraTest : public CreateScreenTest {
protected:
    // An empty list of images: the device has no camera at all, which differs from having one that
    // fails.
    NoCameraTest() : CreateScreenTest({}) {}
};

TEST_F(NoCameraTest, TheTabSaysSoAndOffersTheGallery) {
    Press("create_tab");
    ASSERT_EQ(CurrentTab(), "create");
    EXPECT_TRUE(create.screen->noCameraContainer->ActiveInHierarchy());
    EXPECT_EQ(Find("preview_button"), nullptr);
    Press("gallery_button");
    ASSERT_EQ(device.pickerCalls.size(), 1u);
    // The picker is told the name of the object that gets the answer, the same name the messages
    // below are sent to.
    EXPECT_EQ(device.pickerCalls[0][0], "create_picture_controller");

    std::filesystem::path photo = data.Join("photo.png");
    // A real file is needed, because the controller is handed only a path and has to load the
    // photo itself.
    ASSERT_TRUE(ImageCodec::WritePng(*MarkedImage(640, 480), photo));
    scene->ui.scene.SendMessage("create_picture_controller", "OnDeviceImagePicked", photo.string());
    Settle();
    EXPECT_EQ(create.controller->CurrentState(), State::Previewing);
    EXPECT_FALSE(create.screen->noCameraContainer->ActiveInHierarchy());
    // The photo is cut to a square on its shorter side: 640 x 480 gives 480, as the 64 x 48 camera
    // gives 48.
    EXPECT_EQ(create.controller->TextureSize(), 480);
    // Without a camera, taking it again means another photo; cancelling keeps the one there was.
    Press("retake_button");
    EXPECT_EQ(device.pickerCalls.size(), 2u);
    scene->ui.scene.SendMessage("create_picture_controller", "OnDeviceImagePicked", "");
    Settle();
    EXPECT_EQ(create.controller->CurrentState(), State::Previewing);
    EXPECT_EQ(create.controller->TextureSize(), 480);
    const TexturePtr& preview = create.controller->DisplayTexture();
    // The marker colour at the centre of the 640 x 480 photo. The preview shows it in grey, so red
    // is compared with the luma, within one and a half 8-bit steps.
    Color middle = Color::FromColor32(Testing::Marker(320, 240));
    EXPECT_NEAR(preview->GetPixel(37, 37).r, 0.299f * middle.r + 0.587f * middle.g + 0.114f * middle.b,
                1.5f / 255)
        << "the preview shows the photo again, not an empty grid";
}

// Whether the camera fails before its first frame (refused at the ask) or while the preview plays
// (unplugged).
class LostCameraTest : public CreateScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    // Checks the controller's state together with what is on screen, as the two could drift apart.
    // It is used twice in the test, after the failure and after a cancelled gallery pick.
    void ExpectNoCameraState() {
        EXPECT_EQ(create.controller->CurrentState(), State::None);
        EXPECT_TRUE(create.screen->noCameraContainer->ActiveInHierarchy());
        EXPECT_FALSE(create.controller->capturingContainer->ActiveInHierarchy())
            << "no capture controls without a camera";
        EXPECT_EQ(Find("preview_button"), nullptr);
        EXPECT_TRUE(create.noCameraGalleryButton->Object().ActiveInHierarchy());
    }
};

TEST_P(LostCameraTest, TheTabShowsTheNoCameraStateUntilACameraStartsOnALaterOpen) {
    const bool beforeTheFirstFrame = GetParam();
    // In the first case the camera fails from the start. In the other it stays good until frames
    // have arrived, and the failure is switched on below.
    camerasFail = beforeTheFirstFrame;
    Press("create_tab");
    ASSERT_EQ(CurrentTab(), "create");
    if (!beforeTheFirstFrame) {
        ASSERT_EQ(create.controller->CurrentState(), State::Capturing);
        ASSERT_EQ(create.controller->TextureSize(), 48) << "frames arrived before the camera went";
        camerasFail = true;
        // Nothing is pressed here: the running preview has to notice the loss within these frames
        // by itself.
        Settle();
    }
    ExpectNoCameraState();
    EXPECT_EQ(create.controller->TextureSize(), 0) << "the last live frame goes with the camera";

    // The gallery still works, and cancelling it comes back to the same state.
    Press("gallery_button");
    EXPECT_EQ(device.pickerCalls.size(), 1u);
    scene->ui.scene.SendMessage("create_picture_controller", "OnDeviceImagePicked", "");
    Settle();
    ExpectNoCameraState();

    // A working camera is not picked up on its own. Leaving the tab and opening it again is what
    // tries to start it once more.
    camerasFail = false;
    Press("My works");
    Press("create_tab");
    EXPECT_EQ(create.controller->CurrentState(), State::Capturing);
    EXPECT_FALSE(create.screen->noCameraContainer->ActiveInHierarchy());
    EXPECT_NE(Find("preview_button"), nullptr);
    EXPECT_EQ(create.controller->TextureSize(), 48);
}

// Bool() runs the test with false and true. GoogleTest needs a distinct name of letters, digits
// and underscores for each value, which the lambda supplies.
INSTANTIATE_TEST_SUITE_P(RefusedOrUnplugged, LostCameraTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("BeforeTheFirstFrame")
                                               : std::string("WhileThePreviewPlays");
                         });

TEST_F(CreateScreenTest, AFrozenShotOutlivesTheCameraThatStopsAfterIt) {
    Press("create_tab");
    Press("preview_button");
    ASSERT_EQ(create.controller->CurrentState(), State::Previewing);
    // The same failure as in the tests above, but after the shot was frozen. In the Previewing
    // state it must not throw the picture away or bring up the no-camera view.
    camerasFail = true;
    Settle();
    EXPECT_EQ(create.controller->CurrentState(), State::Previewing);
    EXPECT_FALSE(create.screen->noCameraContainer->ActiveInHierarchy());
    EXPECT_NE(Find("retake_button"), nullptr);
    EXPECT_EQ(create.controller->TextureSize(), 48);
    Press("process_button");
    FinishProcessing();
    EXPECT_EQ(screens->CurrentScreenId(), "game") << "the shot still becomes a picture";
}

class TwoCamerasScreenTest : public CreateScreenTest {
protected:
    // The shorter sides, 48 and 40, differ, so the texture size alone tells which camera is live.
    TwoCamerasScreenTest() : CreateScreenTest({MarkedImage(64, 48), MarkedImage(40, 40)}) {}
};

TEST_F(TwoCamerasScreenTest, TheSwitchButtonTakesTheOtherCamera) {
    Press("create_tab");
    EXPECT_EQ(create.controller->TextureSize(), 48);
    Press("switch_camera_button");
    EXPECT_EQ(create.controller->DeviceIndex(), 1);
    EXPECT_EQ(create.controller->TextureSize(), 40);
    // From the last camera the switch goes round to the first again, so the size returns to 48.
    Press("switch_camera_button");
    EXPECT_EQ(create.controller->TextureSize(), 48);
}

class CloseColoursTest : public CreateScreenTest {
protected:
    CloseColoursTest() : CreateScreenTest({TwoGreens()}) {}
};

TEST_F(CloseColoursTest, TheResultWarnsAndCanBeMadeAgainWithFewerColours) {
    Press("create_tab");
    Press("preview_button");
    Press("process_button");
    FinishProcessing();
    // Colours that are too close halt the flow between the conversion and the game.
    // FinishProcessing returns here because Reviewing is no longer Processing.
    ASSERT_EQ(create.controller->CurrentState(), State::Reviewing);
    EXPECT_EQ(create.controller->ReviewPalette().size(), 2u);
    // The text counts colours from 1, so palette entries 0 and 1 appear as 1 and 2.
    EXPECT_NE(create.screen->reviewText->Text().find("Colours 1 and 2"), std::string::npos);
    EXPECT_EQ(screens->CurrentScreenId(), "main") << "nothing is written while the player decides";
    EXPECT_FALSE(std::filesystem::exists(data.Join("CustomPictures")));

    // This converts the shot again, which is why the test has to wait for processing a second
    // time.
    Press("fewer_colors_button");
    FinishProcessing();
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    PictureInformation* picture = scene->game->ActivePictureInfo();
    ASSERT_NE(picture, nullptr);
    // Still number 1: the first result was never saved, so it used up no id.
    EXPECT_EQ(picture->Id(), "custom_1");
    // There is one entry for each palette colour, so a single entry shows that the two greens were
    // merged.
    EXPECT_EQ(picture->ColorsLeft().size(), 1u);
}

TEST_F(CloseColoursTest, KeepingTheColoursOpensThePictureAsItIs) {
    Press("create_tab");
    Press("preview_button");
    Press("process_button");
    FinishProcessing();
    ASSERT_EQ(create.controller->CurrentState(), State::Reviewing);
    // Keeping the colours uses the result already there, so the frames that Press runs are enough
    // and no second wait for processing follows.
    Press("keep_colors_button");
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    ASSERT_NE(scene->game->ActivePictureInfo(), nullptr);
    EXPECT_EQ(scene->game->ActivePictureInfo()->ColorsLeft().size(), 2u);
}

} // namespace
} // namespace Tovan::Hueset
