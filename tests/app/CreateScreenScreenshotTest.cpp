// Draws the game's create tab headless in a portrait and a landscape window: capturing a camera
// that plays a photo, the frozen shot, the conversion under way, the warning about colours that
// are hard to tell apart, and a device without a camera.
// Taps go through the event system to the controls where the tab laid them out. Checks the shots
// where the layout is fixed; with HUESET_SCREENSHOT_DIR set, the shots are kept for looking at.
#include "app/GameLook.h"
#include "app/GameScene.h"
#include "create/CreatePictureController.h"
#include "device/DesktopNativePlugin.h"
#include "device/NativePluginHost.h"
#include "platform/camera/ImageFileCamera.h"
#include "platform/input/EventSystem.h"
#include "platform/render/ImageCodec.h"
#include "screens/DesktopImagePicker.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"
#include "tests/support/FindActive.h"
#include "tests/support/TapControl.h"

#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <thread>

namespace Tovan::Hueset {
namespace {

using namespace GameLook;
using State = CreatePictureController::State;

constexpr int kTolerance = 4;
constexpr Color kSky = Color::FromBytes(120, 180, 235);
constexpr Color kGrass = Color::FromBytes(70, 150, 60);
constexpr Color kSun = Color::FromBytes(250, 210, 60);

// A landscape photo: sky over grass with a sun high on the left, as a webcam might see a window.
std::unique_ptr<Texture> Photo() {
    auto photo = std::make_unique<Texture>(640, 480, FilterMode::Point);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            bool sun = std::hypot(static_cast<float>(x) - 160.0f, static_cast<float>(y) - 340.0f) < 60;
            photo->SetPixel(x, y, sun ? kSun : (y < 180 ? kGrass : kSky));
        }
    }
    return photo;
}

// Two greens side by side that the conversion keeps apart (0.125 apart in RGB) but the eye hardly does.
std::unique_ptr<Texture> TwoGreens() {
    auto photo = std::make_unique<Texture>(64, 48, FilterMode::Point);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            photo->SetPixel32(x, y, x < 24 ? Color32{0, 240, 0, 255} : Color32{32, 240, 0, 255});
        }
    }
    return photo;
}

Color Grey(Color c) {
    float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {grey, grey, grey, 1};
}

class CreateScreenScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    int width = GetParam().first;
    int height = GetParam().second;
    Testing::HeadlessRun run{fmt::format("create-screen-{}x{}", width, height), width, height};
    std::unique_ptr<Application> app;

    void TearDown() override { run.KeepShots(fmt::format("create-{}x{}", width, height)); }

    // The game with a camera that plays Photo(), or with none, on the home screen. The desktop
    // bridge looks for camera nodes in an empty folder, so the machine's own webcams play no part.
    bool Start(bool withCamera, const std::unique_ptr<Texture>& picture = Photo()) {
        app = run.Open("frames 36000\n");
        if (!app) {
            ADD_FAILURE() << "the headless window could not open";
            return false;
        }
        if (withCamera) {
            app->SetCameraBackend(std::make_unique<ImageFileCamera>("Image file photo.png", *picture));
        }
        Scene& scene = app->GetScene();
        GameScene::Build(scene);
        std::filesystem::create_directories(run.folder / "dev");
        scene.FindObjectOfType<NativePluginHost>()->Host(std::make_unique<DesktopNativePlugin>(
            scene, ImagePickerPlaces{run.folder, run.folder}, run.folder / "dev",
            std::make_unique<DesktopImagePicker>(scene, ImagePickerPlaces{run.folder, run.folder})));
        Frames(3);
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(app->RunFrame());
        }
    }
    // The first active object of that name.
    SceneObject* Find(const std::string& name) const {
        return Tovan::Testing::FindActive(app->GetScene(), name);
    }
    static Vector2 Centre(const SceneObject& object) { return Tovan::Testing::CentreOf(object); }
    // A click on the named control, then time for what it starts.
    void Tap(const std::string& name) { ASSERT_TRUE(Tovan::Testing::TapControl(*app, name)) << name; }
    // The frame as drawn, also written as `name`.png for KeepShots.
    TexturePtr Shot(const std::string& name) {
        std::optional<TexturePtr> shot = app->Capture();
        if (!shot || *shot == nullptr) {
            ADD_FAILURE() << "the frame could not be read back";
            return nullptr;
        }
        ImageCodec::WritePng(**shot, run.folder / (name + ".png"));
        return *shot;
    }
    // A point of a control, `fraction` of its size from its centre (y up), as a point from the
    // shot's top.
    Vector2 PointOf(const std::string& name, Vector2 fraction = {0, 0}) const {
        SceneObject* object = Find(name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) {
            return {};
        }
        std::array<Vector2, 4> c = object->Rect().WorldCorners();
        Vector2 p = Centre(*object) + Vector2{(c[2].x - c[0].x) * fraction.x, (c[2].y - c[0].y) * fraction.y};
        return {p.x, static_cast<float>(height) - p.y};
    }
    void ExpectColor(const Texture& image, Vector2 fromTop, Color expected, const char* what) {
        Tovan::Testing::ExpectPixelColor(image, fromTop.x, fromTop.y, expected, kTolerance, what);
    }
    CreatePictureController& Controller() const {
        return *app->GetScene().FindObjectOfType<CreatePictureController>();
    }
};

TEST_P(CreateScreenScreenshotTest, CapturingThenTheShotThenTheConversion) {
    ASSERT_TRUE(Start(true));
    Tap("create_tab");
    ASSERT_EQ(Controller().CurrentState(), State::Capturing);
    TexturePtr capturing = Shot("capturing");
    ASSERT_TRUE(capturing);
    // The middle of the preview samples the sky of the photo's origin-corner square, in grey.
    ExpectColor(*capturing, PointOf("camera_image"), Grey(kSky), "the preview's middle");
    ExpectColor(*capturing, PointOf("camera_image", {-0.45f, -0.45f}), Grey(kGrass), "the preview's grass");
    ExpectColor(*capturing, PointOf("shutter_disc", {0.38f, 0}), kPrimary, "the shutter");

    Tap("preview_button");
    ASSERT_EQ(Controller().CurrentState(), State::Previewing);
    TexturePtr previewing = Shot("previewing");
    ASSERT_TRUE(previewing);
    ExpectColor(*previewing, PointOf("process_button", {0.44f, 0}), kPrimary, "the create button");
    ExpectColor(*previewing, PointOf("retake_button", {0.44f, 0}), kCard, "the retake button");
    ExpectColor(*previewing, PointOf("camera_image"), Grey(kSky), "the frozen preview");

    // The conversion of a photo takes milliseconds; the view it shows is held here to be drawn.
    Controller().SetState(State::Processing);
    Frames(90);
    TexturePtr processing = Shot("processing");
    ASSERT_TRUE(processing);
    EXPECT_EQ(Find("process_button"), nullptr);
    ExpectColor(*processing, PointOf("camera_image"), Grey(kSky), "the preview stays");
    ASSERT_NE(Find("spinner"), nullptr);
}

TEST_P(CreateScreenScreenshotTest, APictureWithColoursHardToTellApart) {
    ASSERT_TRUE(Start(true, TwoGreens()));
    Tap("create_tab");
    Tap("preview_button");
    Tap("process_button");
    for (int i = 0; i < 200 && Controller().CurrentState() == State::Processing; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    Frames(10);
    ASSERT_EQ(Controller().CurrentState(), State::Reviewing);
    TexturePtr shot = Shot("reviewing");
    ASSERT_TRUE(shot);
    ExpectColor(*shot, PointOf("swatch_a"), Controller().ReviewPalette()[0].color, "the first swatch");
    ExpectColor(*shot, PointOf("swatch_b"), Controller().ReviewPalette()[1].color, "the second swatch");
    ExpectColor(*shot, PointOf("fewer_colors_button", {0.45f, 0}), kPrimary, "the fewer-colours button");
    ExpectColor(*shot, PointOf("keep_colors_button", {0.42f, 0}), kCard, "the keep button");
}

TEST_P(CreateScreenScreenshotTest, ADeviceWithoutACamera) {
    ASSERT_TRUE(Start(false));
    Tap("create_tab");
    TexturePtr shot = Shot("no_camera");
    ASSERT_TRUE(shot);
    ASSERT_NE(Find("no_camera"), nullptr);
    EXPECT_EQ(Find("preview_button"), nullptr);
    ExpectColor(*shot, PointOf("no_camera", {0, 0.45f}), kCard, "the panel");
    ExpectColor(*shot, PointOf("camera_halo", {0.42f, 0}), kAccentPale, "the camera's halo");
    ExpectColor(*shot, PointOf("gallery_button", {0.44f, 0}), kPrimary, "the gallery button");
}

INSTANTIATE_TEST_SUITE_P(Windows, CreateScreenScreenshotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return fmt::format("{}x{}", info.param.first, info.param.second);
                         });

} // namespace
} // namespace Tovan::Hueset
