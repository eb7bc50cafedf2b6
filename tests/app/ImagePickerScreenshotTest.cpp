// Draws the image picker headless over a folder of a few pictures, in a portrait and a landscape
// window, on the game's popup canvas, and checks the shot: the dimmed screen around a white panel,
// a folder tile and the thumbnails of the pictures where the grid puts them, a placeholder for a
// broken one.
#include "app/GameLook.h"
#include "app/ImagePickerBuilder.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "screens/DesktopImagePicker.h"
#include "screens/ImagePickerListItem.h"
#include "screens/ImagePickerPopup.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"
#include "tests/support/TempFolder.h"
#include "ui/PopupManager.h"

#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using namespace GameLook;

constexpr int kTolerance = 4;

// A picture of `width` x `height` pixels: a vertical gradient between two colours with a disc of
// the third in the middle, so a thumbnail shows whether it was cut and shrunk the right way.
void PutPicture(const std::filesystem::path& path, int width, int height, Color top, Color bottom,
                Color disc) {
    Texture texture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool inDisc = std::hypot(x - width / 2.0f, y - height / 2.0f) < std::min(width, height) * 0.2f;
            texture.SetPixel(x, y, inDisc ? disc : Color::Lerp(bottom, top, y / float(height - 1)));
        }
    }
    ASSERT_TRUE(ImageCodec::WritePng(texture, path));
}

class ImagePickerScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    int width = GetParam().first;
    int height = GetParam().second;
    Testing::HeadlessRun run{fmt::format("image-picker-{}x{}", width, height), width, height};

    void TearDown() override { run.KeepShots(fmt::format("picker-{}x{}", width, height)); }
};

TEST_P(ImagePickerScreenshotTest, AFolderOfAFewPictures) {
    std::filesystem::path pictures = run.folder / "home" / "Pictures";
    std::filesystem::create_directories(pictures / "Holidays");
    std::filesystem::create_directories(pictures / "Screenshots");
    PutPicture(pictures / "beach.png", 640, 480, Color::FromBytes(110, 180, 240),
               Color::FromBytes(240, 220, 160), Color::FromBytes(255, 200, 60));
    PutPicture(pictures / "Forest.PNG", 300, 500, Color::FromBytes(60, 140, 80), Color::FromBytes(30, 80, 50),
               Color::FromBytes(200, 230, 120));
    PutPicture(pictures / "sunset over the harbour at low tide.png", 800, 800, Color::FromBytes(250, 140, 90),
               Color::FromBytes(110, 60, 140), Color::FromBytes(255, 230, 120));
    PutPicture(pictures / "tulips.png", 120, 90, Color::FromBytes(235, 80, 110),
               Color::FromBytes(250, 210, 220), Color::FromBytes(70, 150, 70));
    Testing::TempFolder::Write(pictures / "damaged.jpg", "this is not a JPEG");
    Testing::TempFolder::Write(pictures / "notes.txt", "not listed");

    std::unique_ptr<Application> app = run.Open("wait 0.8\nscreenshot picker.png\nquit\n");
    ASSERT_TRUE(app);
    Scene& scene = app->GetScene();
    SceneObject& screens = scene.CreateObject("game_canvas");
    screens.AddComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ShorterSide;
    SceneObject& paper = screens.CreateChild("paper");
    paper.Rect().SetAnchors({0, 0}, {1, 1});
    paper.AddComponent<UIImage>()->SetColor(kPaper);
    SceneObject& popupCanvas = scene.CreateObject("popup_canvas");
    auto* canvas = popupCanvas.AddComponent<Canvas>();
    canvas->referenceResolution = {kDesignWidth, kPopupDesignHeight};
    canvas->sortingOrder = 1;
    ImagePickerPopup& popup = ImagePickerBuilder().Build(popupCanvas);
    SceneObject& managerObject = scene.CreateObject("popup_manager");
    managerObject.SetActive(false);
    managerObject.AddComponent<PopupManager>()->popupInfos = {{ImagePickerPopup::ImagePickerPopupId, &popup}};
    managerObject.SetActive(true);
    DesktopImagePicker(scene, {pictures, run.folder / "home"})
        .ShowImagePicker("nobody", "OnDeviceImagePicked", "");
    ASSERT_EQ(app->Run(), 0);
    TexturePtr shot = run.Screenshot("picker.png");
    ASSERT_TRUE(shot);

    auto expect = [&](Vector2 screenPoint, Color color, const char* what) {
        Testing::ExpectPixelColor(*shot, screenPoint.x, static_cast<float>(height) - screenPoint.y, color,
                                  kTolerance, what);
    };
    float scale = canvas->ScaleFactor();
    float margin = ImagePickerBuilder::kMargin * scale;
    expect({margin / 2, margin / 2}, Testing::SeenThrough(kDim, kPaper), "dimmed screen, bottom left");
    expect({width - margin / 2, height - margin / 2}, Testing::SeenThrough(kDim, kPaper),
           "dimmed screen, top right");
    expect({margin + 20 * scale, height / 2.0f}, kCard, "panel, left edge");
    expect({width - margin - 20 * scale, height / 2.0f}, kCard, "panel, right edge");

    // The tiles as the grid laid them out: folders first, then the pictures by name.
    ASSERT_EQ(popup.Listing().entries.size(), 7u);
    auto tileCorner = [&](int index) {
        auto* tile = popup.ListHandler()->GetListItem<ImagePickerListItem>(index);
        EXPECT_NE(tile, nullptr) << index;
        auto corners = tile->tileImage->Object().Rect().WorldCorners();
        return std::pair{corners[0], corners[2]};
    };
    auto [folderMin, folderMax] = tileCorner(0);
    expect({folderMin.x + 30 * scale, folderMax.y - 60 * scale}, kFolderTile, "folder tile");
    // beach.png, after the two folders: its middle is the disc's colour, the square being cut
    // from the middle of the wide picture.
    auto [beachMin, beachMax] = tileCorner(2);
    expect((beachMin + beachMax) * 0.5f, Color::FromBytes(255, 200, 60), "beach thumbnail, middle");
    auto [damagedMin, damagedMax] = tileCorner(3);
    expect({damagedMin.x + 30 * scale, damagedMax.y - 30 * scale}, kImageTile,
           "broken picture's placeholder");
    for (int i = 0; i < 7; ++i) {
        auto [low, high] = tileCorner(i);
        EXPECT_GE(low.x, margin) << "tile " << i << " inside the panel";
        EXPECT_LE(high.x, width - margin) << "tile " << i << " inside the panel";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ImagePickerScreenshotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}));

} // namespace
} // namespace Tovan::Hueset
