// The sharing controller: the enlarged share image (block and image sizes, blank cells white,
// colours kept), the file it writes and rewrites, and each share and save with the bridge's answers,
// the missing permission and the permission answer sent by name.
#include "device/SharingController.h"

#include "platform/files/DataPaths.h"
#include "platform/files/FileSystem.h"
#include "platform/render/ImageCodec.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/device/RecordingNativePlugin.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace Tovan::Hueset {
namespace {

using Tovan::Testing::TempFolder;

// Opaque by default, so no cell of it counts as blank; tests that only care about sizes or paths
// share this one-colour picture.
TexturePtr Plain(int width, int height, Color color = Color(0.2f, 0.4f, 0.6f, 1)) {
    auto texture = std::make_shared<Texture>(width, height, FilterMode::Point);
    texture->Fill(color.ToColor32());
    return texture;
}

// The block is the share size divided by the picture's longer side, rounded down but at least 1.
// For 75 x 75 at 1080 that is 14.4, so 14, and the image is 75 * 14 = 1050 a side. For 1200 x 40
// the division gives 0, which is raised to 1.
TEST(SharingControllerImage, BlockAndImageSizes) {
    struct Case {
        int width;
        int height;
        int shareImageSize;
        int blockSize;
        int imageWidth;
        int imageHeight;
    };
    const Case cases[] = {
        {75, 75, 1080, 14, 1050, 1050},
        {100, 60, 1080, 10, 1000, 600},
        {60, 100, 1080, 10, 600, 1000},
        {1080, 1080, 1080, 1, 1080, 1080},
        // Larger than the share size: one pixel per cell rather than no image at all.
        {1200, 40, 1080, 1, 1200, 40},
        {1, 1, 1080, 1080, 1080, 1080},
        {75, 75, 512, 6, 450, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.shareImageSize));
        EXPECT_EQ(SharingController::BlockSizeFor(c.width, c.height, c.shareImageSize), c.blockSize);
        // The image is as large as its whole blocks make it, with no padding up to the share size:
        // 100 x 60 cells of 10 pixels give 1000 x 600.
        TexturePtr share =
            SharingController::CreateTextureToShare(*Plain(c.width, c.height), c.shareImageSize);
        EXPECT_EQ(share->Width(), c.imageWidth);
        EXPECT_EQ(share->Height(), c.imageHeight);
    }
}

// Alpha alone decides what is blank. The cell at (2, 1) holds grey with alpha 0 and must turn
// white, while the faint one, with alpha 1 of 255, must keep its colour.
TEST(SharingControllerImage, EveryCellBecomesASolidSquareAndBlankCellsWhite) {
    // Bottom row: blank, opaque red, half-transparent blue; top row: green, barely visible, blank.
    const Color red = Color::FromBytes(220, 40, 40);
    const Color halfBlue = Color::FromBytes(30, 60, 200, 128);
    const Color green = Color::FromBytes(40, 180, 90);
    const Color faint = Color::FromBytes(10, 20, 30, 1);
    auto picture = std::make_shared<Texture>(3, 2, FilterMode::Point);
    picture->SetPixel(0, 0, Color::Clear());
    picture->SetPixel(1, 0, red);
    picture->SetPixel(2, 0, halfBlue);
    picture->SetPixel(0, 1, green);
    picture->SetPixel(1, 1, faint);
    picture->SetPixel(2, 1, Color(0.5f, 0.5f, 0.5f, 0));

    // Three cells across 30 pixels make blocks of 10, hence 30 x 20. The sizes are asserted
    // because the pixel reads below rely on them.
    TexturePtr share = SharingController::CreateTextureToShare(*picture, 30);
    ASSERT_EQ(share->Width(), 30);
    ASSERT_EQ(share->Height(), 20);
    // Indexed [y][x] with the bottom row first, the order SetPixel filled the picture in. The
    // half-transparent blue is expected with its alpha of 128 unchanged, not blended onto white.
    const Color32 expected[2][3] = {
        {Color::White().ToColor32(), red.ToColor32(), halfBlue.ToColor32()},
        {green.ToColor32(), faint.ToColor32(), Color::White().ToColor32()},
    };
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Every corner of the cell's 10 x 10 block, so a block that is too small or shifted shows.
            for (auto [dx, dy] : {std::pair{0, 0}, {9, 0}, {0, 9}, {9, 9}}) {
                // For cell (2, 1) the corner +9,+9 is pixel (29, 19), the last one in the image.
                Color32 pixel = share->GetPixel32(x * 10 + dx, y * 10 + dy);
                EXPECT_EQ(pixel, expected[y][x])
                    << "cell " << x << "," << y << " pixel +" << dx << ",+" << dy;
            }
        }
    }
    EXPECT_EQ(share->Filter(), FilterMode::Point);
}

// A scene with a data folder and the controller on the object "sharing_controller", its bridge
// a recording one.
class SharingControllerTest : public ::testing::Test {
protected:
    SharingControllerTest() {
        scene.SetService<DataPaths>(&paths);
        controller = scene.CreateObject("sharing_controller").AddComponent<SharingController>();
        controller->androidGallaryImageName = "Title";
        controller->androidGallaryImageDescription = "Description";
        // The scene gets a plain pointer and the fixture keeps the ownership, so a test can change
        // the bridge's flags and read its calls between two shares.
        scene.SetService<INativePlugin>(bridge.get());
    }

    std::filesystem::path ShareImagePath() const { return folder.path / "images" / "share_image.png"; }

    // Reads the file back from disk and decodes it. A missing file and one that can't be decoded
    // both give nullopt, so comparing with a size fails in either case.
    std::optional<std::pair<int, int>> WrittenSize() const {
        std::optional<std::vector<std::uint8_t>> bytes = FileSystem::ReadBytes(ShareImagePath());
        if (!bytes) {
            return std::nullopt;
        }
        DecodeResult decoded = ImageCodec::Decode(*bytes);
        if (decoded.texture == nullptr) {
            return std::nullopt;
        }
        return std::pair{decoded.texture->Width(), decoded.texture->Height()};
    }

    // Members are built in the order they are declared: the folder must come before the paths that
    // take its location, and the scene before the constructor body that registers services in it.
    TempFolder folder{"sharing"};
    DataPaths paths{folder.path, {}};
    Scene scene;
    SharingController* controller = nullptr;
    std::unique_ptr<Testing::RecordingNativePlugin> bridge =
        std::make_unique<Testing::RecordingNativePlugin>();
};

// The two pictures differ in shape so that the size read back tells which share wrote the file,
// since the path stays the same.
TEST_F(SharingControllerTest, EveryShareRewritesTheSameFileInTheImagesFolder) {
    std::optional<std::string> first = controller->SaveImageForSharing(Plain(75, 75));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, ShareImagePath().string());
    EXPECT_EQ(WrittenSize(), (std::pair{1050, 1050}));

    std::optional<std::string> second = controller->SaveImageForSharing(Plain(100, 60));
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(WrittenSize(), (std::pair{1000, 600})) << "the second share replaces the first";
}

TEST_F(SharingControllerTest, SharesHandTheWrittenFileToTheBridgeAndPassItsAnswerOn) {
    const std::string path = ShareImagePath().string();
    // Each app is tried first with its installed flag still off. The bridge is asked even then,
    // which is why the list of calls below holds two entries for each app and not one.
    EXPECT_FALSE(controller->ShareToTwitter(Plain(4, 4)));
    bridge->twitterInstalled = true;
    EXPECT_TRUE(controller->ShareToTwitter(Plain(4, 4)));
    EXPECT_FALSE(controller->ShareToInstagram(Plain(4, 4)));
    bridge->instagramInstalled = true;
    EXPECT_TRUE(controller->ShareToInstagram(Plain(4, 4)));
    controller->ShareToOther(Plain(4, 4));
    EXPECT_EQ(bridge->calls,
              (std::vector<std::string>{"TryShareToTwitter " + path, "TryShareToTwitter " + path,
                                        "TryShareToInstagram " + path, "TryShareToInstagram " + path,
                                        "ShareToOther " + path}));
    EXPECT_TRUE(std::filesystem::exists(ShareImagePath()));
}

TEST_F(SharingControllerTest, SavingToPhotosAnswersWhetherTheGalleryGotThePicture) {
    struct Case {
        const char* what;
        bool permission;
        bool galleryAccepts;
        bool answer;
        bool fileWritten;
    };
    const Case cases[] = {
        {"saved", true, true, true, true},
        {"no permission: nothing is written", false, true, false, false},
        {"the gallery copy failed", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the file from the "saved" round would still be there in the "no permission"
        // round, and its check that nothing was written would fail. The controller has to create
        // the folder again by itself.
        std::filesystem::remove_all(folder.path / "images");
        bridge->calls.clear();
        bridge->photosPermission = c.permission;
        bridge->galleryAccepts = c.galleryAccepts;
        std::vector<bool> answers;
        // The answers are checked right after this call, so the callback has to run before it
        // returns, on refusal as well as on success.
        controller->SaveImageToPhotos(Plain(10, 10), [&answers](bool saved) { answers.push_back(saved); });
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << "called back exactly once";
        EXPECT_EQ(std::filesystem::exists(ShareImagePath()), c.fileWritten);
        if (c.permission) {
            // The permission question comes first and the save second. The size is asserted so
            // that reading calls[1] can't run past the end.
            ASSERT_EQ(bridge->calls.size(), 2u);
            EXPECT_EQ(bridge->calls[1],
                      "SaveImageToPhotos " + ShareImagePath().string() + " | Title | Description");
        } else {
            // A refusal stops after the question: no save reaches the bridge.
            EXPECT_EQ(bridge->calls, std::vector<std::string>{"HasPhotosPermission"});
        }
    }
}

// The comparison is exact, so a capital letter or a trailing space counts as a refusal.
TEST_F(SharingControllerTest, APermissionAnswerSavesTheWaitingPictureOnlyWhenExactlyTrue) {
    struct Case {
        std::string message;
        bool answer;
    };
    const Case cases[] = {{"true", true}, {"false", false}, {"True", false}, {"", false}, {"true ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.message + "\"");
        std::vector<bool> answers;
        // Stands in for a save that is waiting for the player's answer. Both fields are set again
        // in each round because every answer clears them.
        controller->saveToPhotosTexture = Plain(5, 5);
        controller->saveToPhotosCallback = [&answers](bool saved) { answers.push_back(saved); };
        // Sent by name, as the platform sends its answers.
        EXPECT_TRUE(
            scene.SendMessage("sharing_controller", SharingController::PhotosPermissionMethod, c.message));
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        // Picture and callback are dropped whatever the answer was, so a later answer can't save
        // the same picture or call back twice.
        EXPECT_EQ(controller->saveToPhotosTexture, nullptr);
        EXPECT_FALSE(controller->saveToPhotosCallback);
    }
}

TEST_F(SharingControllerTest, WithoutABridgeOrAPictureNothingIsSharedAndSavingAnswersFalse) {
    // The bridge is still registered here, so the missing picture alone has to stop the share.
    EXPECT_FALSE(controller->ShareToTwitter(nullptr));
    EXPECT_EQ(controller->SaveImageForSharing(nullptr), std::nullopt);
    // Taking the bridge away after the controller was made works only if the controller uses the
    // scene's current service for each call.
    scene.SetService<INativePlugin>(nullptr);
    EXPECT_FALSE(controller->ShareToInstagram(Plain(3, 3)));
    std::vector<bool> answers;
    controller->SaveImageToPhotos(Plain(3, 3), [&answers](bool saved) { answers.push_back(saved); });
    // The callback still runs, with false, so a caller waiting for the result isn't left hanging.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(controller->SavedPicturesPlace(), "");
}

} // namespace
} // namespace Tovan::Hueset
