// A game screen drawn headless with a level on it, in a window of the test's size on a canvas that
// keeps a 1080-unit short side, for tests that play it as a player would and read its shots: taps
// and wheel turns at places in design units, and the pixels of the shots at such places.
// With HUESET_SCREENSHOT_DIR set, the shots are kept there for looking at.
#pragma once

#include "app/GameScene.h"
#include "app/GameSceneWidgets.h"
#include "app/GameScreenBuilder.h"
#include "create/TextureUtilities.h"
#include "game/GameController.h"
#include "game/PictureAreaLayout.h"
#include "game/PlayerHelpers.h"
#include "game/TextureControllerComponent.h"
#include "picture/PictureInformation.h"
#include "platform/runtime/Application.h"
#include "platform/ui/Canvas.h"
#include "tests/app/GameScreenTestController.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Tovan::Hueset::Testing {

// A test's name for its window size, as "720x1280".
inline std::string WindowSizeName(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

class GameScreenShotFixture : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    using B = GameScreenBuilder;

    int width = GetParam().first;
    int height = GetParam().second;
    float scale = static_cast<float>(std::min(width, height)) / 1080.0f;
    Vector2 design{static_cast<float>(width) / scale, static_cast<float>(height) / scale};
    Tovan::Testing::HeadlessRun run{fmt::format("game-screen-{}x{}", width, height), width, height};
    // The level's picture file; a test may replace it before Run.
    std::string pictureText;
    std::optional<PictureInformation> picture;

    explicit GameScreenShotFixture(std::string text) : pictureText(std::move(text)) {}

    void TearDown() override { run.KeepShots(fmt::format("game-{}x{}", width, height)); }

    // A script tap at a point in design units from the screen's top-left corner.
    std::string Tap(Vector2 at) const {
        return fmt::format("tap {} {}\nframes 2\n", at.x * scale, at.y * scale);
    }
    // A script turn of the mouse wheel over a point in design units that zooms the picture by
    // `zoom` (from its opening zoom 1).
    std::string ZoomBy(Vector2 at, float zoom) const {
        return fmt::format("wheel {} {} {}\nframes 2\n", at.x * scale, at.y * scale,
                           (zoom - 1) / B::kWheelZoomPerNotch);
    }
    // The picture's size in cells.
    int Columns() const { return PictureInformation{pictureText}.XCells(); }
    int Rows() const { return PictureInformation{pictureText}.YCells(); }
    // The side of a cell, in design units, as the level opens.
    float OpeningCell() const {
        Rectangle area = B::PictureAreaOnScreen(design);
        return PictureAreaLayout::StartLayout(area.width, area.height, Columns(), Rows(),
                                              GameScene::kPictureArea)
                   .scale *
               GameScene::kPictureArea.maxCellSize;
    }
    // The centre of cell (x, y) of the picture, centred in the picture area, at `zoom` about the
    // area's centre.
    Vector2 Cell(int x, int y, float zoom = 1) const {
        float cell = OpeningCell() * zoom;
        Vector2 middle{(static_cast<float>(Columns()) - 1) / 2, (static_cast<float>(Rows()) - 1) / 2};
        return B::PictureAreaOnScreen(design).Center() +
               Vector2{(static_cast<float>(x) - middle.x) * cell, (middle.y - static_cast<float>(y)) * cell};
    }

    // Runs the screen with the level on it; `inspect` sees the controller after the script. With
    // `helpersOn`, the scene has the helpers' manager with those helpers switched on.
    void Run(const std::string& script, const std::function<void(GameController&)>& inspect,
             const std::vector<Helper>& helpersOn = {}) {
        std::unique_ptr<Application> app = run.Open(script + "quit\n");
        ASSERT_TRUE(app);
        Scene& scene = app->GetScene();
        if (!helpersOn.empty()) {
            auto* helpers = scene.CreateObject("player_helpers").AddComponent<PlayerHelpers>();
            for (Helper helper : helpersOn) {
                helpers->SetOn(helper, true);
            }
        }
        scene.CreateObject("texture_controller").AddComponent<TextureControllerComponent>();
        SceneObject& root = scene.CreateObject("canvas");
        auto* canvas = root.AddComponent<Canvas>();
        canvas->scaleMode = Canvas::ScaleMode::ShorterSide;
        GameSceneWidgets widgets;
        GameScreenParts parts = B::Build(root, widgets);

        GameController& game = AddGameController(scene, parts);
        picture.emplace(pictureText);
        OpenLevel(game, *picture);
        ASSERT_EQ(app->Run(), 0) << "a screenshot could not be written";
        inspect(game);
    }

    TexturePtr Shot(const char* name) const {
        TexturePtr shot = run.Screenshot(name);
        if (shot) {
            EXPECT_EQ(shot->Width(), width);
        }
        return shot;
    }
    // The pixel at a point in design units from the screen's top-left corner.
    void ExpectColor(const Texture& image, Vector2 at, Color expected, const char* what) const {
        Tovan::Testing::ExpectPixelColor(image, at.x * scale, at.y * scale, expected, 3, what);
    }
    // The colour drawn at a point in design units from the screen's top-left corner.
    Color Seen(const Texture& image, Vector2 at) const {
        return Color::FromColor32(Tovan::Testing::PixelFromTop(image, at.x * scale, at.y * scale));
    }
    // The contrast between the darkest and the lightest pixel of the square of `side` design
    // units centred on `at`: what a mark drawn there shows against its ground.
    float ContrastIn(const Texture& image, Vector2 at, float side) const {
        float half = side * scale / 2;
        Color darkest = Color::White(), lightest = Color::Black();
        for (float y = at.y * scale - half; y <= at.y * scale + half; ++y) {
            for (float x = at.x * scale - half; x <= at.x * scale + half; ++x) {
                Color seen = Color::FromColor32(Tovan::Testing::PixelFromTop(image, x, y));
                if (TextureUtilities::GetContrastRatio(seen, Color::Black()) <
                    TextureUtilities::GetContrastRatio(darkest, Color::Black())) {
                    darkest = seen;
                }
                if (TextureUtilities::GetContrastRatio(seen, Color::Black()) >
                    TextureUtilities::GetContrastRatio(lightest, Color::Black())) {
                    lightest = seen;
                }
            }
        }
        return TextureUtilities::GetContrastRatio(darkest, lightest);
    }
};

} // namespace Tovan::Hueset::Testing
