// The frame animation on a real image: the sheet cut into one row of frames, the frames shown at
// their rate and looping, and sheets that cannot animate left standing without a fault.
#include "game/ImageSpriteSheet.h"

#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>
#include <memory>

namespace Tovan::Hueset {
namespace {

using Testing::UITestScene;

class ImageSpriteSheetTest : public ::testing::Test {
protected:
    // A sheet of `frames` frames, 100 pixels wide in all (so a frame of 3 is 33.33 wide), on an
    // object with an image.
    ImageSpriteSheet& Make(int frames, int rate = 24) {
        SceneObject& object = ui.Box("coin", 100, 100, 50, 50);
        object.SetActive(false);
        auto* sheet = object.AddComponent<ImageSpriteSheet>();
        sheet->spriteSheet = std::make_shared<Texture>(100, 20);
        sheet->numberOfFrames = frames;
        sheet->framesASecond = rate;
        object.SetActive(true);
        return *sheet;
    }
    static float RegionX(const ImageSpriteSheet& sheet) { return sheet.image->Region().x; }

    UITestScene ui;
};

TEST_F(ImageSpriteSheetTest, TheSheetIsCutIntoOneRowOfFramesAndShowsTheFirst) {
    ImageSpriteSheet& sheet = Make(3);
    ASSERT_EQ(sheet.sprites.size(), 3u);
    EXPECT_FLOAT_EQ(sheet.sprites[1].x, 100.0f / 3);
    EXPECT_FLOAT_EQ(sheet.sprites[2].width, 100.0f / 3);
    EXPECT_FLOAT_EQ(sheet.sprites[2].height, 20);
    EXPECT_EQ(sheet.image->GetTexture(), sheet.spriteSheet);
    EXPECT_FLOAT_EQ(RegionX(sheet), 0);
    EXPECT_FLOAT_EQ(sheet.image->Region().width, 1.0f / 3);
}

TEST_F(ImageSpriteSheetTest, FramesFollowTheRateAndLoop) {
    // Four frames at 10 a second, frames of 0.1 s exact in the scene's float time steps.
    ImageSpriteSheet& sheet = Make(4, 10);
    struct Step {
        float dt;
        float regionX;
    };
    const Step steps[] = {
        {0.05f, 0},    // half a frame: still the first
        {0.1f, 0.25f}, // 0.15 s
        {0.1f, 0.5f},  // 0.25 s
        {0.2f, 0},     // 0.45 s: frame 4 is frame 0 again
        {0.1f, 0.25f}, // 0.55 s
    };
    for (const Step& step : steps) {
        ui.Frame(step.dt);
        EXPECT_FLOAT_EQ(RegionX(sheet), step.regionX) << "at " << sheet.time << " s";
    }
    EXPECT_EQ(sheet.FrameAt(1000.05f), 0) << "it loops forever";
}

TEST_F(ImageSpriteSheetTest, ASheetThatCannotAnimateStandsStill) {
    LogCapture logs;
    ImageSpriteSheet& still = Make(4, 0);
    ui.Frame(1);
    EXPECT_FLOAT_EQ(RegionX(still), 0) << "no rate: the first frame stays";

    ImageSpriteSheet& empty = Make(0);
    ui.Frame(1);
    EXPECT_EQ(empty.image, nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[ImageSpriteSheet]"));
}

} // namespace
} // namespace Tovan::Hueset
