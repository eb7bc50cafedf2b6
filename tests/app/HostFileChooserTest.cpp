// The game where the host has its own file chooser (a web page): "Pick a photo" on the create tab
// opens the host's chooser for images, never the folder-browsing picker popup, and the chosen
// file's bytes go through the same decoding as a photo picked from a folder, to the frozen preview
// a picture is made from. Cancels and unreadable files leave the tab as it was, saying why.
#include "app/GameScene.h"
#include "create/CreatePictureController.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/UIText.h"
#include "screens/ImagePickerPopup.h"
#include "tests/device/RecordingFileExchange.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"
#include "tests/support/FindActive.h"
#include "tests/support/TapControl.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using State = CreatePictureController::State;

constexpr Color kSky = Color::FromBytes(120, 180, 235);

std::vector<std::uint8_t> SkyPhoto() {
    Texture photo(64, 48);
    photo.Fill(kSky.ToColor32());
    return ImageCodec::EncodePng(photo).value();
}

Color Grey(Color c) {
    float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {grey, grey, grey, 1};
}

class HostFileChooserTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;
    Tovan::Testing::HeadlessRun run{"host-file-chooser", kWidth, kHeight};
    Testing::RecordingFileExchange files;
    std::unique_ptr<Application> app;

    // The game on a host with a chooser and no camera, on the create tab.
    void SetUp() override {
        app = run.Open("frames 36000\n");
        ASSERT_TRUE(app);
        app->GetScene().SetService<IFileExchange>(&files);
        GameScene::Build(app->GetScene());
        Frames(3);
        Tap("create_tab");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(app->RunFrame());
        }
    }
    SceneObject* Find(const std::string& name) const {
        return Tovan::Testing::FindActive(app->GetScene(), name);
    }
    void Tap(const std::string& name) { ASSERT_TRUE(Tovan::Testing::TapControl(*app, name)) << name; }
    CreatePictureController& Controller() const {
        return *app->GetScene().FindObjectOfType<CreatePictureController>();
    }
    std::string StripText() const {
        SceneObject* strip = Find("message");
        SceneObject* text = strip != nullptr ? strip->Find("text") : nullptr;
        return text != nullptr ? text->GetComponent<UIText>()->Text() : std::string();
    }
};

TEST_F(HostFileChooserTest, PickAPhotoOpensTheHostsChooserAndThePhotoBecomesThePreview) {
    ASSERT_NE(Find("no_camera"), nullptr);
    Tap("gallery_button");
    ASSERT_EQ(files.picks, std::vector<std::string>{"image/*"});
    EXPECT_EQ(Find(ImagePickerPopup::ImagePickerPopupId), nullptr) << "the folder picker opened";

    files.Answer(PickedFile{"sky.png", SkyPhoto()});
    Frames(36);
    ASSERT_EQ(Controller().CurrentState(), State::Previewing);
    std::optional<TexturePtr> shot = app->Capture();
    ASSERT_TRUE(shot && *shot);
    Vector2 middle = Tovan::Testing::CentreOf(*Find("camera_image"));
    Tovan::Testing::ExpectPixelColor(**shot, middle.x, kHeight - middle.y, Grey(kSky), 4, "the preview");
    ASSERT_NE(Find("process_button"), nullptr);
}

TEST_F(HostFileChooserTest, ACancelOrAnUnreadableFileLeavesTheTabAsItWas) {
    struct Case {
        const char* what;
        std::optional<PickedFile> chosen;
        const char* said;
    };
    const Case cases[] = {
        {"a cancel", std::nullopt, ""},
        {"a file that is no picture", PickedFile{"notes.png", {'n', 'o', 't', 'e', 's'}},
         "That photo could not be opened. Please pick another one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tap("gallery_button");
        ASSERT_TRUE(files.PickOpen());
        files.Answer(c.chosen);
        Frames(10);
        EXPECT_NE(Controller().CurrentState(), State::Previewing);
        EXPECT_NE(Find("no_camera"), nullptr);
        if (*c.said != '\0') {
            EXPECT_EQ(StripText(), c.said);
        }
    }
}

} // namespace
} // namespace Tovan::Hueset
