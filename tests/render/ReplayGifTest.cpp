// The replay GIF decoded back with giflib: the grey start, the cells coming in by the recorded
// order, the finished picture last, the frame count bounded whatever the picture's size, and a
// palette too large for a GIF refused.
#include "render/ReplayGif.h"

#include "platform/core/Log.h"
#include "render/TextureController.h"
#include "tests/game/GameTestScene.h"

#include <cstring>
#include <gif_lib.h>
#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Testing::GridPicture;

// The frames of a GIF as whole images: each frame drawn over the one before, as viewers show them.
struct DecodedGif {
    int width = 0;
    int height = 0;
    // Every frame when asked for, else only the first and the last.
    std::vector<std::vector<Color32>> frames;
    std::size_t frameCount = 0;
    std::vector<int> delays;
    bool ok = false;
};

struct ByteReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* into, int length) {
    auto* reader = static_cast<ByteReader*>(gif->UserData);
    int available = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(length), reader->bytes->size() - reader->at));
    std::memcpy(into, reader->bytes->data() + reader->at, static_cast<std::size_t>(available));
    reader->at += static_cast<std::size_t>(available);
    return available;
}

DecodedGif Decode(const std::vector<std::uint8_t>& bytes, bool everyFrame = true) {
    DecodedGif decoded;
    ByteReader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadBytes, &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
        if (gif != nullptr) {
            DGifCloseFile(gif, &error);
        }
        return decoded;
    }
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    std::vector<Color32> canvas(static_cast<std::size_t>(gif->SWidth * gif->SHeight), Color32{0, 0, 0, 0});
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const ColorMapObject* table =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& desc = image.ImageDesc;
        for (int row = 0; row < desc.Height; ++row) {
            for (int column = 0; column < desc.Width; ++column) {
                GifColorType c = table->Colors[image.RasterBits[row * desc.Width + column]];
                canvas[static_cast<std::size_t>((desc.Top + row) * gif->SWidth + desc.Left + column)] = {
                    c.Red, c.Green, c.Blue, 255};
            }
        }
        if (everyFrame || i == 0 || i == gif->ImageCount - 1) {
            decoded.frames.push_back(canvas);
        }
        ++decoded.frameCount;
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        decoded.delays.push_back(control.DelayTime);
    }
    DGifCloseFile(gif, &error);
    decoded.ok = true;
    return decoded;
}

// The colour cell (x, y) should show: its palette colour once painted, else its grey; blank white.
Color32 Expected(const PictureInformation& picture, int x, int y, bool painted) {
    int number = picture.ColorNumbers()[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    if (number == -1) {
        return {255, 255, 255, 255};
    }
    const Color& color = picture.Colors()[static_cast<std::size_t>(number)];
    if (painted) {
        return color.WithAlpha(1).ToColor32();
    }
    float grey = TextureController::GrayscaleValue(color, TextureController::ThumbnailGrayscaleAlpha);
    return Color(grey, grey, grey, 1).ToColor32();
}

// The image's pixel at the centre of cell (x, y); image rows run from the top.
Color32 PixelOfCell(const DecodedGif& gif, const std::vector<Color32>& frame, int block, int x, int y) {
    int row = gif.height - 1 - (y * block + block / 2);
    return frame[static_cast<std::size_t>(row * gif.width + x * block + block / 2)];
}

TEST(ReplayGifTest, StartsGreyFillsInTheRecordedOrderAndEndsOnTheFinishedPicture) {
    // 3 x 2, bottom row 0 1 2, top row blank 1 0; the order paints the top right first.
    PictureInformation picture(Testing::PictureText("small", {"012", ".10"}, 3));
    ASSERT_TRUE(picture.LoadPictureFile());
    std::vector<int> order{5, 0, 4, 99, 5, -3, 1, 2};
    ReplayGifSettings settings;
    settings.imageSize = 30;
    std::optional<std::vector<std::uint8_t>> bytes = ReplayGif::Make(picture, order, settings);
    ASSERT_TRUE(bytes);
    DecodedGif gif = Decode(*bytes);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, 30);
    EXPECT_EQ(gif.height, 20);
    // One frame per cell here (5 numbered cells, the bad and repeated indexes skipped), and the grey.
    ASSERT_EQ(gif.frames.size(), 6u);
    EXPECT_EQ(gif.delays.front(), settings.frameCentiseconds);
    EXPECT_EQ(gif.delays.back(), settings.lastFrameCentiseconds);
    const std::vector<int> revealed{5, 0, 4, 1, 2};
    for (std::size_t frame = 0; frame < gif.frames.size(); ++frame) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                int index = x + y * 3;
                auto upTo = revealed.begin() + static_cast<std::ptrdiff_t>(frame);
                bool painted = std::find(revealed.begin(), upTo, index) != upTo;
                EXPECT_EQ(PixelOfCell(gif, gif.frames[frame], 10, x, y), Expected(picture, x, y, painted))
                    << "frame " << frame << " cell " << x << "," << y;
            }
        }
    }
}

TEST(ReplayGifTest, ALargePictureStaysWithinTheFrameBudgetAndItsLastFrameIsTheFinishedPicture) {
    // 200 x 150 with blank corners, replayed without any recorded order: row by row.
    PictureInformation picture(GridPicture(
        "large", 200, 150, 7, [](int x, int y) { return (x < 10 && y < 10) ? -1 : (x / 7 + y / 5) % 7; }));
    ASSERT_TRUE(picture.LoadPictureFile());
    ReplayGifSettings settings;
    std::optional<std::vector<std::uint8_t>> bytes = ReplayGif::Make(picture, {}, settings);
    ASSERT_TRUE(bytes);
    DecodedGif gif = Decode(*bytes, false);
    ASSERT_TRUE(gif.ok);
    int block = ReplayGif::BlockSize(200, 150, settings.imageSize);
    EXPECT_EQ(block, 5);
    EXPECT_EQ(gif.width, 1000);
    EXPECT_EQ(gif.height, 750);
    ASSERT_EQ(gif.frameCount, static_cast<std::size_t>(settings.maxFrames));
    int total = 0;
    for (int delay : gif.delays) {
        total += delay;
    }
    EXPECT_LE(total, 1000);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
            ASSERT_EQ(PixelOfCell(gif, gif.frames.back(), block, x, y), Expected(picture, x, y, true))
                << x << "," << y;
            ASSERT_EQ(PixelOfCell(gif, gif.frames.front(), block, x, y), Expected(picture, x, y, false))
                << x << "," << y;
        }
    }
}

TEST(ReplayGifTest, BlocksAreAtLeastOnePixel) {
    struct Case {
        int xCells, yCells, imageSize, block;
    };
    for (Case c : {Case{75, 75, 1080, 14}, Case{100, 60, 1080, 10}, Case{1024, 1024, 1080, 1},
                   Case{1024, 3, 500, 1}}) {
        EXPECT_EQ(ReplayGif::BlockSize(c.xCells, c.yCells, c.imageSize), c.block)
            << c.xCells << "x" << c.yCells;
    }
}

TEST(ReplayGifTest, APaletteBeyondWhatAGifHoldsIsRefused) {
    // 300 colours whose 8-bit values stay apart in red: with white and any grey, more than 256.
    std::string text = "1\nwide\nFalse,0\nTrue,5\n300,1\n";
    for (int x = 0; x < 300; ++x) {
        text += (x > 0 ? "," : "") + std::to_string(x);
    }
    text += "\n";
    for (int i = 0; i < 300; ++i) {
        text += std::to_string(static_cast<float>(i % 256) / 255.0f) + "," + (i < 256 ? "0" : "1") + ",0.5\n";
    }
    PictureInformation picture(text);
    ASSERT_TRUE(picture.LoadPictureFile());
    LogCapture capture;
    EXPECT_FALSE(ReplayGif::Make(picture, {}));
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_NE(capture.Messages()[0].text.find("[ReplayGif]"), std::string::npos);

    // 200 colours fit beside white once their greys share fewer levels.
    PictureInformation many(GridPicture("many", 200, 1, 200, [](int x, int) { return x; }));
    std::optional<std::vector<std::uint8_t>> bytes = ReplayGif::Make(many, {});
    ASSERT_TRUE(bytes);
    DecodedGif gif = Decode(*bytes, false);
    ASSERT_TRUE(gif.ok);
    for (int x = 0; x < 200; ++x) {
        int block = ReplayGif::BlockSize(200, 1, 1080);
        EXPECT_EQ(PixelOfCell(gif, gif.frames.back(), block, x, 0), Expected(many, x, 0, true)) << x;
    }
}

} // namespace
} // namespace Tovan::Hueset
