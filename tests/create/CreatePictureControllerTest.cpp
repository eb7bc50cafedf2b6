// The create-picture controller through a camera that plays an image and through picked files:
// its states, the preview, the square cuts, the conversion into a new level, and the folder of
// created pictures with its next_id.txt.
#include "create/CreatePictureController.h"

#include "app/CreateScreenBuilder.h"
#include "create/TextureUtilities.h"
#include "device/INativePlugin.h"
#include "picture/PictureFileText.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/ImageFileCamera.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/UISlider.h"
#include "tests/create/CreateTestSupport.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::MarkedImage;
using Testing::Marker;
using Testing::Where;
using Tovan::Testing::TempFolder;

// The game controller's test scene with cameras, the player's data folder, a device bridge, the
// permissions popup and the controller with its slider and containers.
GameTestOptions WithScreens() {
    GameTestOptions options;
    options.withScreens = true;
    return options;
}

// The default camera plays one 64 x 48 image, so the square cut from its frames is 48 pixels a
// side. A derived fixture passes other images to get other cameras.
class CreateTest : public ::testing::Test, protected Testing::CreateTestWorld {
protected:
    explicit CreateTest(const std::vector<TexturePtr>& cameraImages = {MarkedImage(64, 48)})
        : CreateTestWorld(cameraImages, WithScreens()) {

        SceneObject& object = scene->ui.Root().CreateChild("create_picture_controller");
        // The object stays inactive until the fields below are set, so that the controller first
        // becomes active with its slider, containers and callbacks in place.
        object.SetActive(false);
        controller = object.AddComponent<CreatePictureController>();
        SceneObject& sliderObject = object.CreateChild("difficulty_slider");
        slider = sliderObject.AddComponent<UISlider>();
        // The slider runs from 50 cells a side at 0 to 100 at 1, so tests that leave it alone work
        // with 50 + 0.5 * 50 = 75 cells.
        slider->SetValue(0.5f);
        controller->difficultySlider = slider;
        controller->switchCameraButton = &object.CreateChild("switch_camera_button");
        controller->capturingContainer = &object.CreateChild("capturing");
        controller->previewContainer = &object.CreateChild("preview");
        controller->processingContainer = &object.CreateChild("processing");
        // Messages meant for the player are gathered here. A test that expects none checks that
        // the list is empty, and one that provokes several attempts clears it between them.
        controller->OnFailed = [this](const std::string& message) { failures.push_back(message); };
        // This is the controller's way into the game: it is called once a picture is written. One
        // test sets it to null to see what happens without it.
        controller->startLevel = &CreateScreenBuilder::StartLevelInGame;
        object.SetActive(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // Frames until the conversion is over (at most ten seconds of them).
    void FinishProcessing() {
        // The loop gives up after 100 rounds without failing the test, so callers must check the
        // state themselves afterwards. The sleep gives a conversion on its own thread real time to
        // get on, while one that runs in slices advances in Frame().
        for (int i = 0; i < 100 && controller->CurrentState() == CreatePictureController::State::Processing;
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
    }
    // The path must match the folder the controller saves to, because tests both read its results
    // here and plant files here before it saves.
    std::filesystem::path Folder() const { return data.Join("CustomPictures"); }

    CreatePictureController* controller = nullptr;
    UISlider* slider = nullptr;
    std::vector<std::string> failures;
};

using State = CreatePictureController::State;

TEST_F(CreateTest, CapturingShowsTheGreyGridOfTheCameraFrameAndFollowsTheSlider) {
    controller->StartCapturing();
    // The state and the preview are checked after a frame, since the preview is made from a camera
    // frame and not by the call that starts the camera.
    Frame();
    ASSERT_EQ(controller->CurrentState(), State::Capturing);
    EXPECT_TRUE(controller->capturingContainer->ActiveSelf());
    EXPECT_FALSE(controller->previewContainer->ActiveSelf());
    EXPECT_FALSE(controller->switchCameraButton->ActiveSelf()) << "one camera: no switch";
    // The shorter side of the 64 x 48 frame sets the size of the square.
    EXPECT_EQ(controller->TextureSize(), 48);
    const TexturePtr& preview = controller->DisplayTexture();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Width(), 75);
    // Point filtering keeps the cells as hard squares when the small texture is stretched; a
    // smoothing filter would blur the grid.
    EXPECT_EQ(preview->Filter(), FilterMode::Point);
    // Cell 74 of 75 over 48 pixels samples pixel floor(0.32 + 0.64 * 74) = 47.
    Color source = Color::FromColor32(Marker(47, 47));
    // These are the usual luma weights for red, green and blue. They add up to 1, so white stays
    // white.
    float grey = 0.299f * source.r + 0.587f * source.g + 0.114f * source.b;
    // The preview holds 8-bit channels, so the grey may be off by one step of 1/255. The next
    // check needs no tolerance, because red and blue are written from the same grey.
    EXPECT_NEAR(preview->GetPixel(74, 74).r, grey, 1.0f / 255);
    EXPECT_EQ(preview->GetPixel(74, 74).r, preview->GetPixel(74, 74).b);

    // Both ends come before the middle, so each step changes the size and the preview has to be
    // made anew at 50, 100 and 75 cells.
    for (auto [value, size] : std::vector<std::pair<float, int>>{{0, 50}, {1, 100}, {0.5f, 75}}) {
        slider->SetValue(value);
        Frame();
        EXPECT_EQ(controller->PictureSize(), size);
        EXPECT_EQ(controller->DisplayTexture()->Width(), size);
    }
}

TEST_F(CreateTest, AShotFreezesTheImageAndTheSliderStillResizesIt) {
    // This call comes before the camera starts on purpose: without a playing feed a shot must
    // leave the state as it was.
    controller->Preview();
    EXPECT_EQ(controller->CurrentState(), State::None) << "no feed playing: nothing to freeze";
    controller->StartCapturing();
    Frame();
    controller->Preview();
    EXPECT_EQ(controller->CurrentState(), State::Previewing);
    EXPECT_TRUE(controller->previewContainer->ActiveSelf());
    EXPECT_FALSE(controller->capturingContainer->ActiveSelf());
    // The slider changes how many cells are sampled from the frozen image, not the image itself:
    // the preview drops to 50 cells while the source stays 48 pixels wide.
    slider->SetValue(0);
    Frame();
    EXPECT_EQ(controller->DisplayTexture()->Width(), 50);
    EXPECT_EQ(controller->TextureSize(), 48) << "the frozen image stays";
    controller->StopCapturing();
    EXPECT_EQ(controller->CurrentState(), State::Previewing)
        << "hiding the screen while previewing changes nothing";
}

TEST_F(CreateTest, ProcessWithoutAnImageDoesNothing) {
    // The capture has to exist before Process() is called, or the warning would be missed.
    LogCapture log;
    controller->Process();
    Frame();
    EXPECT_EQ(controller->CurrentState(), State::None);
    EXPECT_EQ(controller->RunningWorker(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no image to convert"));
}

TEST_F(CreateTest, ProcessingWritesTheFirstPictureAndStartsItsLevel) {
    controller->StartCapturing();
    Frame();
    controller->Preview();
    // The size is changed after the shot, so the 50 cells checked in the finished level also show
    // that the conversion uses the slider's latest value.
    slider->SetValue(0); // 50 x 50
    Frame();
    controller->Process();
    // Process() only starts the work. The state is checked before any further frame, while the
    // conversion cannot yet have been completed by the main thread.
    EXPECT_EQ(controller->CurrentState(), State::Processing);
    EXPECT_TRUE(controller->processingContainer->ActiveSelf());
    FinishProcessing();
    EXPECT_EQ(controller->CurrentState(), State::None);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    ASSERT_TRUE(std::filesystem::exists(Folder() / "custom_1.csv"));
    // The file holds the number for the next picture, not the last one used: custom_1 has just
    // been written, so it says 2.
    EXPECT_EQ(TempFolder::Read(Folder() / "next_id.txt"), "2");
    PictureInformation* active = scene->game->ActivePictureInfo();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Id(), "custom_1");
    EXPECT_EQ(active->XCells(), 50);
    // The new picture goes to the front of the played pictures, and it is the same object as the
    // active one, not an equal copy.
    EXPECT_EQ(scene->game->PlayedPictureInfos().front(), active);
    EXPECT_EQ(scene->screens->CurrentScreenId(), "game");
    EXPECT_EQ(controller->GetUserCreatedPictureContents(),
              std::vector<std::string>{TempFolder::Read(Folder() / "custom_1.csv")});
}

TEST_F(CreateTest, WithoutAThreadTheConversionRunsInFramesAndWritesTheSamePicture) {
    // The same camera frame converted on a thread of its own, then in slices on the main thread.
    for (WorkerMode mode : {WorkerMode::OwnThread, WorkerMode::MainThreadSlices}) {
        // The mode is set before Process(), which creates the worker. Its mode is read back below,
        // so that a silent fallback to the other one cannot pass unnoticed.
        controller->workerMode = mode;
        controller->StartCapturing();
        Frame();
        controller->Preview();
        slider->SetValue(1); // 100 x 100
        Frame();
        controller->Process();
        // The worker is looked at before FinishProcessing(), while the conversion is still under
        // way.
        ASSERT_NE(controller->RunningWorker(), nullptr);
        EXPECT_EQ(controller->RunningWorker()->Mode(), mode);
        FinishProcessing();
        EXPECT_EQ(controller->CurrentState(), State::None);
    }
    EXPECT_TRUE(failures.empty()) << failures.front();
    // Both rounds save into the same folder, so the second one gets the next id and the two files
    // can be compared side by side.
    const std::string threadedFile = TempFolder::Read(Folder() / "custom_1.csv");
    const std::string slicedFile = TempFolder::Read(Folder() / "custom_2.csv");
    // The split lines are views, so the texts they look into are kept in named strings that
    // outlive them.
    std::vector<std::string_view> threaded = PictureFileText::SplitLines(threadedFile);
    std::vector<std::string_view> sliced = PictureFileText::SplitLines(slicedFile);
    // More than two lines are required before going on, because the id line is erased by its
    // position and an almost empty file would make the comparison worthless.
    ASSERT_GT(threaded.size(), 2u);
    ASSERT_EQ(sliced.size(), threaded.size());
    // Every line but the id on the second.
    threaded.erase(threaded.begin() + 1);
    sliced.erase(sliced.begin() + 1);
    EXPECT_EQ(sliced, threaded);
}

TEST_F(CreateTest, ACopyKeepsWhereTheConversionRuns) {
    // Both modes are tried because a copy that fell back to a default would still be right for one
    // of them.
    for (WorkerMode mode : {WorkerMode::OwnThread, WorkerMode::MainThreadSlices}) {
        controller->workerMode = mode;
        std::unique_ptr<Component> copy = controller->Clone();
        auto* copied = dynamic_cast<CreatePictureController*>(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->workerMode, mode);
        EXPECT_EQ(copied->maxSize, controller->maxSize);
    }
}

TEST_F(CreateTest, WithNoWayIntoTheGameTheWrittenPictureIsKeptAndThePlayerTold) {
    // Saving comes before opening the level, so without a way into the game the file must still be
    // there and the player must hear that it was saved.
    controller->startLevel = nullptr;
    controller->StartCapturing();
    Frame();
    controller->Preview();
    Frame();
    controller->Process();
    FinishProcessing();
    // The controller returns to the preview, not to None as after a success, so the player still
    // has the image.
    EXPECT_EQ(controller->CurrentState(), State::Previewing);
    EXPECT_EQ(failures,
              std::vector<std::string>{"Your picture was saved, but the game is not ready to open it."});
    EXPECT_TRUE(std::filesystem::exists(Folder() / "custom_1.csv"));
    EXPECT_EQ(scene->game->ActivePictureInfo(), nullptr);
}

TEST_F(CreateTest, APictureThatCannotBeWrittenReturnsToPreviewingWithAMessage) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
    };
    // Each case breaks a different step. A file in the folder's place stops the folder from being
    // created, and a directory that is not empty in the place of next_id.txt cannot be replaced by
    // a file.
    const std::vector<Case> cases = {
        {"the folder's name is taken by a file",
         [](const std::filesystem::path& folder) { TempFolder::Write(folder, "not a folder"); }},
        {"next_id.txt cannot be replaced",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directories(folder / "next_id.txt" / "x");
         }},
    };
    controller->StartCapturing();
    Frame();
    controller->Preview();
    // The image is captured once for both cases: a failed save goes back to Previewing with the
    // frozen image, so Process() can be called again straight away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This clears what the case before left behind, whether it is a file or a folder, so that
        // each kind of damage stands alone.
        std::filesystem::remove_all(Folder());
        c.damage(Folder());
        failures.clear();
        controller->Process();
        FinishProcessing();
        EXPECT_EQ(controller->CurrentState(), State::Previewing);
        EXPECT_TRUE(controller->previewContainer->ActiveSelf());
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("could not be saved"), std::string::npos);
        EXPECT_EQ(scene->game->ActivePictureInfo(), nullptr);
        // In the second case the folder itself can be written to, so this shows that no picture
        // file stays behind when its id could not be recorded.
        EXPECT_FALSE(std::filesystem::exists(Folder() / "custom_1.csv"));
    }
}

// next_id.txt as found, the pictures already there, and what the next picture becomes.
struct NextIdCase {
    const char* what;
    // No value means that next_id.txt does not exist at all.
    std::optional<std::string> nextId;
    std::vector<int> existing;
    std::string expectedId;
    std::string expectedNextId;
};

// The parameters come through WithParamInterface because CreateTest already derives from Test;
// TestWithParam would bring in a second Test base.
class NextIdTest : public CreateTest, public ::testing::WithParamInterface<NextIdCase> {};

TEST_P(NextIdTest, TheNextPictureNeverOverwritesOne) {
    const NextIdCase& c = GetParam();
    // SaveToFile() is called directly, without camera or conversion, so the folder is made here
    // for the planted files.
    std::filesystem::create_directories(Folder());
    if (c.nextId) {
        TempFolder::Write(Folder() / "next_id.txt", *c.nextId);
    }
    for (int n : c.existing) {
        TempFolder::Write(Folder() / ("custom_" + std::to_string(n) + ".csv"), "kept " + std::to_string(n));
    }
    std::vector<PaletteItem> palette{PaletteItem(Color(1, 0, 0, 1), 0, 0),
                                     PaletteItem(Color(0, 0, 1, 1), 1, 0)};
    std::string error;
    std::optional<std::string> contents = controller->SaveToFile(palette, 2, 1, error);
    ASSERT_TRUE(contents) << error;
    // The text starts with "1" and a line break at index 1, so the search from index 2 finds the
    // end of the id line. For custom_7 that is index 10, and the first 11 characters are compared.
    EXPECT_EQ(contents->substr(0, contents->find('\n', 2) + 1), "1\n" + c.expectedId + "\n");
    EXPECT_EQ(TempFolder::Read(Folder() / (c.expectedId + ".csv")), *contents);
    EXPECT_EQ(TempFolder::Read(Folder() / "next_id.txt"), c.expectedNextId);
    // The planted texts must be unchanged, which would show an overwrite even if the new file had
    // the expected name.
    for (int n : c.existing) {
        EXPECT_EQ(TempFolder::Read(Folder() / ("custom_" + std::to_string(n) + ".csv")),
                  "kept " + std::to_string(n));
    }
}

// A positive whole number is used if its file is not there yet: "7" gives custom_7 although 3 is
// free. Otherwise the id is one above the highest picture present: with 1, 2 and 5 it is 6, and
// the gap at 3 is not filled. The file then gets the chosen number plus one.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextIdTest,
    ::testing::Values(NextIdCase{"first picture", std::nullopt, {}, "custom_1", "2"},
                      NextIdCase{"a number", "7", {1, 2}, "custom_7", "8"},
                      NextIdCase{"a number with white space", " 3\n", {}, "custom_3", "4"},
                      NextIdCase{"not a number, nothing made", "abc", {}, "custom_1", "2"},
                      NextIdCase{"not a number, pictures made", "abc", {1, 2, 5}, "custom_6", "7"},
                      NextIdCase{"a number with a tail", "4x", {4}, "custom_5", "6"},
                      NextIdCase{"zero", "0", {1}, "custom_2", "3"},
                      NextIdCase{"negative", "-3", {}, "custom_1", "2"},
                      NextIdCase{"too large", "99999999999999", {2}, "custom_3", "4"},
                      NextIdCase{"empty", "", {1}, "custom_2", "3"},
                      NextIdCase{"names a picture that exists", "2", {1, 2, 3}, "custom_4", "5"},
                      NextIdCase{"other files are no pictures", "x", {}, "custom_1", "2"}),
    [](const ::testing::TestParamInfo<NextIdCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            // Test names may hold only letters, digits and underscores. The cast is needed because
            // isalnum() is undefined for a negative char.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST_F(CreateTest, APickedPhotoGivesItsCentredSquare) {
    std::filesystem::path photo = data.Join("photo.png");
    // The photo is wider than high, so (640 - 480) / 2 = 80 columns fall away on each side and the
    // square covers columns 80 to 559.
    ASSERT_TRUE(ImageCodec::WritePng(*MarkedImage(640, 480), photo));
    controller->StartCapturing();
    Frame();
    controller->GetDeviceImage();
    ASSERT_EQ(device.pickerCalls.size(), 1u);
    // The picker is told which object and method to answer, and where to put the image. The answer
    // below is sent by the same two names, so renaming either one breaks the link.
    EXPECT_EQ(device.pickerCalls[0],
              (std::vector<std::string>{"create_picture_controller", "OnDeviceImagePicked",
                                        (data.path / "device_image.png").string()}));
    EXPECT_EQ(controller->CurrentState(), State::None) << "the camera stops while the picker is open";

    scene->ui.scene.SendMessage("create_picture_controller", "OnDeviceImagePicked", photo.string());
    EXPECT_EQ(controller->CurrentState(), State::Previewing);
    ASSERT_EQ(controller->TextureSize(), 480);
    const std::vector<Color>& square = controller->TextureColors();
    ASSERT_EQ(square.size(), 480u * 480u);
    EXPECT_EQ(Where(square[0]), std::make_pair(80, 0));
    EXPECT_EQ(Where(square[479]), std::make_pair(559, 0));
    // Rows lie one after another, 480 entries each, so index 479 * 480 is the first pixel of the
    // last row.
    EXPECT_EQ(Where(square[479 * 480]), std::make_pair(80, 479));
    Frame();
    EXPECT_EQ(controller->DisplayTexture()->Width(), 75);
}

TEST_F(CreateTest, TheImagePickersOtherAnswersRestartTheCamera) {
    struct Case {
        std::string message;
        bool logged;
    };
    for (const Case& c : {Case{"", false}, Case{"ERROR the gallery is gone", true}}) {
        SCOPED_TRACE(c.message);
        controller->GetDeviceImage();
        ASSERT_EQ(controller->CurrentState(), State::None);
        LogCapture log;
        controller->OnDeviceImagePicked(c.message);
        EXPECT_EQ(controller->CurrentState(), State::Capturing);
        // Comparing with the flag checks both ways: the error must be logged in one case and must
        // be absent in the other.
        EXPECT_EQ(log.Contains(LogLevel::Error,
                               "[CreatePictureController] Error when trying to get device image: "
                               "ERROR the gallery is gone"),
                  c.logged);
    }
    controller->GetDeviceImage();
    controller->OnDeviceImagePicked(data.Put("broken.png", "no picture").string());
    EXPECT_EQ(controller->CurrentState(), State::Capturing);
    // The list is never cleared in this test, so a count of one also shows that the two answers
    // above gave the player no message.
    ASSERT_EQ(failures.size(), 1u);
}

TEST_F(CreateTest, WithoutStoragePermissionTheGalleryAsksForIt) {
    device.storage = false;
    controller->StartCapturing();
    Frame();
    controller->GetDeviceImage();
    // The request needs frames to bring up the popup. Until the permission is there, the picker
    // must not be opened.
    Frames(2);
    EXPECT_TRUE(device.pickerCalls.empty());
    ASSERT_EQ(permissions->shown.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(permissions->shown[0]), "Storage");
    EXPECT_EQ(controller->CurrentState(), State::Capturing) << "the camera keeps running";
}

class TwoCamerasTest : public CreateTest {
protected:
    // The two images give squares of different sizes, 48 and 30, so TextureSize() tells which
    // camera is really playing, apart from what DeviceIndex() claims.
    TwoCamerasTest() : CreateTest({MarkedImage(64, 48), MarkedImage(30, 40)}) {}
};

TEST_F(TwoCamerasTest, SwitchCameraAlternatesBetweenThem) {
    controller->SwitchCamera();
    EXPECT_EQ(controller->DeviceIndex(), 0) << "no feed playing: no switch";
    controller->StartCapturing();
    Frame();
    EXPECT_TRUE(controller->switchCameraButton->ActiveSelf());
    EXPECT_EQ(controller->TextureSize(), 48);
    // The third step goes back to camera 1, which shows that the index wraps round and does not
    // stop at the last camera.
    for (int expected : {1, 0, 1}) {
        controller->SwitchCamera();
        Frame();
        EXPECT_EQ(controller->DeviceIndex(), expected);
        EXPECT_EQ(controller->TextureSize(), expected == 1 ? 30 : 48);
        EXPECT_EQ(controller->CurrentState(), State::Capturing);
    }
}

TEST_F(TwoCamerasTest, ACameraThatFailsAfterTheSwitchEndsCapturingAndIsReportedOnce) {
    int lost = 0;
    controller->OnCameraLost = [&lost] { ++lost; };
    controller->StartCapturing();
    Frame();
    // The failure is set after the first camera has started, so it is the camera switched to that
    // cannot play.
    camerasFail = true;
    controller->SwitchCamera();
    // Several frames pass so that a loss reported on every frame would be counted more than once.
    Frames(3);
    EXPECT_EQ(controller->CurrentState(), State::None);
    EXPECT_FALSE(controller->capturingContainer->ActiveSelf());
    EXPECT_EQ(controller->TextureSize(), 0);
    EXPECT_EQ(lost, 1);

    camerasFail = false;
    controller->StartCapturing();
    Frame();
    EXPECT_EQ(controller->CurrentState(), State::Capturing);
    EXPECT_TRUE(controller->capturingContainer->ActiveSelf());
    // The index chosen by the switch survives the failure: the square is 30 pixels, from the
    // second camera, not 48 from the first.
    EXPECT_EQ(controller->TextureSize(), 30) << "the camera chosen by the switch plays";
    EXPECT_EQ(lost, 1);
}

// A camera frame of any size and rotation, for the square cut alone.
class StillFeed : public ICameraFeed {
public:
    StillFeed(int width, int height, int rotation) : width(width), height(height), rotation(rotation) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Each pixel's colour encodes its own position, which Where() reads back, so a
                // test can tell exactly where a pixel of the cut came from. Pixels are stored row
                // by row, as GetPixel32() expects.
                pixels.push_back(Marker(x, y));
            }
        }
    }
    const std::string& DeviceName() const override { return name; }
    void SetDeviceName(const std::string&) override {}
    void SetRequestedFrameRate(float) override {}
    float RequestedFrameRate() const override { return 0; }
    bool Start() override { return true; }
    void Stop() override {}
    bool IsPlaying() const override { return true; }
    bool DidUpdateThisFrame() const override { return true; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    int RotationAngle() const override { return rotation; }
    const std::vector<Color32>& Pixels() const override { return pixels; }
    Color32 GetPixel32(int x, int y) const override { return pixels[x + y * width]; }

private:
    std::string name = "still";
    int width;
    int height;
    int rotation;
    std::vector<Color32> pixels;
};

TEST(CreatePictureControllerSquare, ACameraFrameGivesTheSquareInItsOriginCorner) {
    // Unlike a picked photo, which is cut from its centre, a camera frame is cut from column 0:
    // the columns from 480 on are dropped.
    StillFeed feed(640, 480, 0);
    std::vector<Color> square = CreatePictureController::GetCameraColors(feed);
    ASSERT_EQ(square.size(), 480u * 480u);
    EXPECT_EQ(Where(square[0]), std::make_pair(0, 0));
    EXPECT_EQ(Where(square[479]), std::make_pair(479, 0));
    EXPECT_EQ(Where(square[479 * 480 + 479]), std::make_pair(479, 479));
}

TEST(CreatePictureControllerSquare, TheRotationTurnsTheSquareByQuarterTurns) {
    // out(c, r) of a 3 x 3 square for each reported angle.
    struct Case {
        int angle;
        // Given a cell of the result, this returns the frame position its colour must come from.
        std::function<std::pair<int, int>(int c, int r)> source;
    };
    const std::vector<Case> cases = {
        {0,
         [](int c, int r) {
             return std::pair{c, r};
         }},
        {89,
         [](int c, int r) {
             // An angle just short of a quarter turn gives the same result as 90: cell (0, 0)
             // comes from (2, 0) and cell (2, 2) from (0, 2).
             return std::pair{2 - r, c};
         }},
        {90,
         [](int c, int r) {
             return std::pair{2 - r, c};
         }},
        {180,
         [](int c, int r) {
             return std::pair{2 - c, 2 - r};
         }},
        {-90,
         [](int c, int r) {
             // A negative angle leaves the square unturned; it is not taken as 270.
             return std::pair{c, r};
         }},
        {270,
         [](int c, int r) {
             // Three quarter turns: cell (0, 0) comes from (0, 2), the opposite of the single
             // turn, where it comes from (2, 0).
             return std::pair{r, 2 - c};
         }},
        {360,
         [](int c, int r) {
             return std::pair{c, r};
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.angle);
        // The frame is 4 x 3, so its last column lies outside the square and must not turn up at
        // any angle.
        StillFeed feed(4, 3, test.angle);
        std::vector<Color> square = CreatePictureController::GetCameraColors(feed);
        ASSERT_EQ(square.size(), 9u);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(Where(square[r * 3 + c]), test.source(c, r)) << "c " << c << " r " << r;
            }
        }
    }
}

TEST(CreatePictureControllerSquare, SamplingTakesThePixelUnderEachCellsCentre) {
    std::vector<Color> square;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 480; ++x) {
            square.push_back(Color::FromColor32(Marker(x, y)));
        }
    }
    // A cell is 480 / 75 = 6.4 pixels wide. The centres of cells 0, 1 and 74 lie at 3.2, 9.6 and
    // 476.8, which round down to pixels 3, 9 and 476.
    std::vector<Color> cells = TextureUtilities::SampleSquare(square, 480, 75);
    ASSERT_EQ(cells.size(), 75u * 75u);
    EXPECT_EQ(Where(cells[0]), std::make_pair(3, 3));
    EXPECT_EQ(Where(cells[1]), std::make_pair(9, 3));
    EXPECT_EQ(Where(cells[74 + 74 * 75]), std::make_pair(476, 476));
}

TEST(CreatePictureControllerPalette, HardToTellApartFindsTheClosestPairUnderTheThreshold) {
    struct Case {
        const char* what;
        std::vector<Color> colors;
        // The pair holds positions in the palette, the lower one first; no value means that all
        // the colours can be told apart.
        std::optional<std::pair<int, int>> expected;
    };
    const std::vector<Case> cases = {
        {"one colour", {Color(0.5f, 0.5f, 0.5f, 1)}, std::nullopt},
        {"black, white, red", {Color(0, 0, 0, 1), Color(1, 1, 1, 1), Color(1, 0, 0, 1)}, std::nullopt},
        {"two near greys among others",
         {Color(1, 0, 0, 1), Color(0.5f, 0.5f, 0.5f, 1), Color(0, 0, 1, 1), Color(0.51f, 0.51f, 0.51f, 1)},
         std::pair{1, 3}},
        // 0.1 apart in RGB, which the conversion's own limit lets through: to the eye one colour...
        {"bright greens", {Color(0, 1, 0, 1), Color(1, 1, 1, 1), Color(0.1f, 1, 0, 1)}, std::pair{0, 2}},
        // ...or far apart.
        {"dark blues", {Color(0, 0, 0.05f, 1), Color(0, 0, 0.15f, 1)}, std::nullopt},
        {"light greys", {Color(0.8f, 0.8f, 0.8f, 1), Color(0.9f, 0.9f, 0.9f, 1)}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PaletteItem> palette;
        for (const Color& color : c.colors) {
            // The items are built from the colour alone, since the comparison does not depend on
            // which cells use it.
            palette.emplace_back(color);
        }
        EXPECT_EQ(CreatePictureController::HardToTellApart(palette), c.expected);
    }
}

} // namespace
} // namespace Tovan::Hueset
