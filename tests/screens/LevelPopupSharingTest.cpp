// The sharing buttons of the popups that show a finished picture, pressed through the event system
// in the game's own popups, with the desktop's bridge saving into a temporary pictures folder that
// the environment names: the saved picture and its notice, the permissions popup when the folder
// cannot be written, and sharing through the viewer and the clipboard.
#include "app/LevelPopupBuilder.h"
#include "device/DesktopNativePlugin.h"
#include "device/SharingController.h"
#include "game/LevelPopupData.h"
#include "picture/PictureInformation.h"
#include "platform/files/DataPaths.h"
#include "platform/files/FileSystem.h"
#include "platform/render/ImageCodec.h"
#include "platform/scene/Clocks.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIText.h"
#include "screens/CompletedLevelPopup.h"
#include "screens/LevelCompletePopup.h"
#include "screens/PermissionsPopup.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/PrintFontCaches.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ScreenTestScene.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace Tovan::Hueset {
namespace {

using Tovan::Testing::ScreenTestScene;
using Tovan::Testing::TempFolder;
namespace fs = std::filesystem;

// Sets an environment variable for the life of the object and puts back what was there.
class ScopedEnvironment {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not survive the change.
    ScopedEnvironment(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was unset is removed again instead of being left behind empty, which is why
    // `previous` is an optional and not a plain string.
    ~ScopedEnvironment() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name;
    std::optional<std::string> previous;
};

// A 100 x 60 finished picture: a red half, a blank cell and a green half.
TexturePtr FinishedPicture() {
    auto texture = std::make_shared<Texture>(100, 60, FilterMode::Point);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Columns 0 to 49 are red and columns 50 to 99 green.
            texture->SetPixel(x, y, x < 50 ? Color::FromBytes(220, 40, 40) : Color::FromBytes(40, 180, 90));
        }
    }
    // The cleared corner pixel stands for the blank cell; the save test looks for it in the
    // decoded file.
    texture->SetPixel(0, 0, Color::Clear());
    texture->Apply();
    return texture;
}

// `id` is a std::string so that == compares the text and not two pointers. `info` is passed on as
// a plain pointer and is null in the tests that need neither a replay nor a sheet.
PopupData DataFor(const std::string& id, TexturePtr picture, const PictureInformation* info) {
    if (id == LevelPopupBuilder::LevelCompletePopupId) {
        return LevelCompletePopupData{std::move(picture), 10, info};
    }
    return LevelPicturePopupData{std::move(picture), info};
}

// A finished 4 x 2 picture of two colours; with `replay`, it kept the order it was painted in.
PictureInformation FinishedInfo(bool replay) {
    // The painting order is recorded between InitProgress and KeepReplay. Without these calls the
    // picture has no replay, and the popup is expected to hide its replay button.
    PictureInformation picture(Testing::PictureText("finished", {"0011", "0.11"}, 2));
    picture.LoadPictureFile();
    if (replay) {
        picture.InitProgress();
        picture.RecordPaintedCell(0, 0);
        picture.RecordPaintedCell(3, 1);
        picture.KeepReplay();
    }
    return picture;
}

// The two popup classes are reached through separate casts, so this pair lets the tests check
// either one's notification in the same way.
struct Strip {
    GroupAlpha* container = nullptr;
    UIText* text = nullptr;
};

// The pointer cast asks whether it is the level-complete popup. The reference cast after it throws
// std::bad_cast for a popup of neither type, so a wrong id fails the test instead of yielding null
// pointers.
Strip StripOf(Popup& popup) {
    if (auto* complete = dynamic_cast<LevelCompletePopup*>(&popup)) {
        return {complete->notificationContainer, complete->notificationText};
    }
    auto& completed = dynamic_cast<CompletedLevelPopup&>(popup);
    return {completed.notificationContainer, completed.notificationText};
}

// The level popups in a 1080 x 1920 screen with the game's sharing controller on the desktop
// bridge, whose pictures folder is found through XDG_PICTURES_DIR as the game finds it.
class LevelPopupSharingTest : public ::testing::TestWithParam<const char*> {
protected:
    // The sheets drawn fill cairo's and fontconfig's font caches; the scene (and with it the
    // worker that drew them) goes first.
    void TearDown() override {
        // The plugin was built on the scene, so it goes before the scene does, and the font caches
        // are released last.
        device.reset();
        s.reset();
        Tovan::Testing::ReleasePrintFontCaches();
    }
    // Builds the scene with the pictures folder at `pictures`.
    void Build(const fs::path& pictures, const PictureInformation* info = nullptr) {
        // The variable is set only while Build runs, which is enough because
        // DesktopPicturesFolder::Resolve is called further down in this same function.
        ScopedEnvironment environment("XDG_PICTURES_DIR", pictures.string());
        // If Build runs again, the old plugin must be gone before its scene is replaced.
        device.reset();
        s = std::make_unique<ScreenTestScene>(1080, 1920);
        s->ui.scene.SetWallClock(clock);
        s->ui.scene.SetService<DataPaths>(&paths);
        s->AddTopLevel("game");
        s->manager->mainScreenId = "game";
        auto* sharing = s->ui.scene.CreateObject("sharing_controller").AddComponent<SharingController>();
        sharing->androidGallaryImageName = "Hueset picture";
        // The bridge works against the recording backend, so opened addresses and clipboard text
        // end up in `desktop`, where the tests read them, and no real viewer is started.
        device = std::make_unique<DesktopNativePlugin>(
            s->ui.scene, ImagePickerPlaces{pictures, pictures}, pictures, nullptr,
            DesktopShareBridge(DesktopPicturesFolder::Resolve(), &desktop));
        // The scene gets a plain pointer; the fixture remains the owner of the plugin.
        s->ui.scene.SetService<INativePlugin>(device.get());
        SceneObject& managerObject = s->ui.Root().CreateChild("popup_manager");
        // The manager is inactive while its popup list is filled, so activation finds the list
        // complete.
        managerObject.SetActive(false);
        popups = managerObject.AddComponent<PopupManager>();
        popups->popupInfos = LevelPopupBuilder().BuildAll(s->ui.Root());
        managerObject.SetActive(true);
        s->Settle();
        popups->Show(GetParam(), DataFor(GetParam(), FinishedPicture(), info));
        s->Settle();
    }

    // Corners 0 and 2 are opposite each other, so their mean is the centre: (100, 200) and (300,
    // 260) give (200, 230). A failed ASSERT leaves only this helper, and the calling test goes on.
    void Press(const char* control) {
        SceneObject* object = popups->GetPopupById(GetParam())->Object().FindInHierarchy(control);
        ASSERT_NE(object, nullptr) << control;
        auto corners = object->Rect().WorldCorners();
        s->Tap((corners[0] + corners[2]) / 2);
    }

    Popup& Shown() { return *popups->GetPopupById(GetParam()); }

    // Frames, a millisecond of real time apart, until the worker's scene object is gone (at most
    // five seconds), and two more.
    void FramesUntilWorkerEnds() {
        // The sleep gives the worker thread real time, which moving the manual clock alone would
        // not. Running out of tries raises no failure here; the caller's checks have to notice it.
        for (int i = 0; i < 5000 && s->ui.scene.Find("worker") != nullptr; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        Frames(2);
    }

    // Frames of game time with the wall clock (the fades' clock) keeping step.
    void Frames(int count) {
        // The clock moves first, so each frame's fades see the new time.
        for (int i = 0; i < count; ++i) {
            clock->Advance(std::chrono::duration<double>(ScreenTestScene::kFrame));
            s->Frame();
        }
    }

    // Declared first and so destroyed last: the folder outlasts the scene and the plugin that
    // write into it.
    TempFolder folder{"popup-sharing"};
    DataPaths paths{folder.Join("data"), {}};
    ::Tovan::Testing::RecordingBackend desktop;
    std::shared_ptr<ManualWallClock> clock =
        std::make_shared<ManualWallClock>(std::chrono::system_clock::time_point(std::chrono::hours(480000)));
    std::unique_ptr<ScreenTestScene> s;
    // Gone before its scene.
    std::unique_ptr<DesktopNativePlugin> device;
    // Points into the scene, so it is valid only from Build until the scene is reset.
    PopupManager* popups = nullptr;
};

TEST_P(LevelPopupSharingTest, SaveToDevicePutsThePictureInThePicturesFolderAndSaysWhere) {
    Build(folder.Join("Pictures"));
    Press("save_to_device_button");
    // No frame runs between the press and this look at the folder, so the save has to be complete
    // when the tap returns.
    std::vector<std::string> saved = TempFolder::Names(folder.Join("Pictures/Hueset"));
    ASSERT_EQ(saved.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(saved[0].rfind("Hueset picture 20", 0), 0u) << saved[0];
    std::optional<std::vector<std::uint8_t>> bytes =
        FileSystem::ReadBytes(folder.Join("Pictures/Hueset") / saved[0]);
    ASSERT_TRUE(bytes);
    DecodeResult picture = ImageCodec::Decode(*bytes);
    ASSERT_TRUE(picture);
    // The 100 x 60 picture is saved ten times larger, 1000 x 600, so each cell covers 10 x 10
    // pixels.
    EXPECT_EQ(picture.texture->Width(), 1000);
    EXPECT_EQ(picture.texture->Height(), 600);
    // The cell was transparent in the source and has to come out white in the file.
    EXPECT_EQ(picture.texture->GetPixel32(0, 0), Color::White().ToColor32()) << "the blank cell";

    Strip strip = StripOf(Shown());
    EXPECT_EQ(strip.text->Text(), "Picture save to device!\nIn " + folder.Join("Pictures/Hueset").string());
    // Thirty frames leave room for the fade-in and end before the notice's wait does.
    Frames(30);
    EXPECT_FLOAT_EQ(strip.container->alpha, 1) << "faded in";
    EXPECT_EQ(popups->GetPopupById(LevelPopupBuilder::PermissionsPopupId)->CurrentState(),
              Popup::State::Hidden);

    // A second save a moment later keeps the first picture.
    Press("save_to_device_button");
    // A second save under the same name would replace the first and leave a single file.
    EXPECT_EQ(TempFolder::Names(folder.Join("Pictures/Hueset")).size(), 2u);
    // Long enough for the second notice's wait and the fade-out after it.
    Frames(4 * 60);
    EXPECT_FLOAT_EQ(strip.container->alpha, 0) << "faded out after its wait";
}

TEST_P(LevelPopupSharingTest, AnUnwritablePicturesFolderOpensThePermissionsPopupForStorage) {
    // A plain file at this path means that no folder can be made there. Unlike permission bits,
    // this also stops a test run as root.
    folder.Put("Pictures", "a file where the folder should be");
    Build(folder.Join("Pictures"));
    Press("save_to_device_button");
    // Lets the popup finish opening, so that its state is Shown and no longer Showing.
    s->Settle();
    auto& permissions =
        dynamic_cast<PermissionsPopup&>(*popups->GetPopupById(LevelPopupBuilder::PermissionsPopupId));
    EXPECT_EQ(permissions.CurrentState(), Popup::State::Shown);
    EXPECT_NE(permissions.messageText->Text().find("required Storage permission"), std::string::npos);
    // The share test finds this same path filled after a successful share, so its absence here
    // does show that nothing was written.
    EXPECT_FALSE(fs::exists(folder.Join("data/images/share_image.png"))) << "nothing is written without it";
    EXPECT_FLOAT_EQ(StripOf(Shown()).container->alpha, 0) << "no saved notice";
}

TEST_P(LevelPopupSharingTest, TheReplayAndTheSheetAreMadeOffTheMainThreadAndSavedBesideThePicture) {
    PictureInformation info = FinishedInfo(true);
    Build(folder.Join("Pictures"), &info);
    Strip strip = StripOf(Shown());
    for (const char* button : {"save_replay_button", "print_sheet_button"}) {
        SCOPED_TRACE(button);
        // The text is reset for each button, so the message found afterwards can't be left over
        // from the one before.
        strip.text->SetText("");
        Press(button);
        // The file is made on a worker, so unlike the picture it isn't there when the tap returns.
        FramesUntilWorkerEnds();
        EXPECT_EQ(strip.text->Text(),
                  "Picture save to device!\nIn " + folder.Join("Pictures/Hueset").string());
    }
    std::vector<std::string> saved = TempFolder::Names(folder.Join("Pictures/Hueset"));
    ASSERT_EQ(saved.size(), 2u);
    // These checks count on Names listing the GIF ahead of the PDF.
    EXPECT_TRUE(saved[0].starts_with("Hueset picture 20") && saved[0].ends_with(".gif")) << saved[0];
    EXPECT_TRUE(saved[1].starts_with("Hueset picture 20") && saved[1].ends_with(".pdf")) << saved[1];
    std::string gif = TempFolder::Read(folder.Join("Pictures/Hueset") / saved[0]);
    // A GIF ends with a semicolon byte as its trailer, so a file cut short would fail here even
    // with a good header.
    EXPECT_TRUE(gif.starts_with("GIF89a") && gif.ends_with(";")) << "a whole GIF";
    EXPECT_TRUE(TempFolder::Read(folder.Join("Pictures/Hueset") / saved[1]).starts_with("%PDF"));
}

TEST_P(LevelPopupSharingTest, APictureWithoutAReplayOffersNoReplayButStillItsSheet) {
    PictureInformation info = FinishedInfo(false);
    Build(folder.Join("Pictures"), &info);
    // ActiveInHierarchy also turns false when a parent is switched off, so the button may be
    // hidden by itself or with its row.
    EXPECT_FALSE(Shown().Object().FindInHierarchy("save_replay_button")->ActiveInHierarchy());
    EXPECT_TRUE(Shown().Object().FindInHierarchy("print_sheet_button")->ActiveInHierarchy());
}

TEST_P(LevelPopupSharingTest, ASheetForAnUnwritableFolderOpensThePermissionsPopup) {
    folder.Put("Pictures", "a file where the folder should be");
    PictureInformation info = FinishedInfo(true);
    Build(folder.Join("Pictures"), &info);
    Press("print_sheet_button");
    // The failure arises on the worker's path, so the worker has to end before the permissions
    // popup can be expected; Settle then lets it finish opening.
    FramesUntilWorkerEnds();
    s->Settle();
    EXPECT_EQ(popups->GetPopupById(LevelPopupBuilder::PermissionsPopupId)->CurrentState(),
              Popup::State::Shown);
    EXPECT_FALSE(fs::exists(folder.Join("data/images/print_sheet.pdf"))) << "nothing is written without it";
}

TEST_P(LevelPopupSharingTest, ShareOpensASavedCopyAndPutsItsPathOnTheClipboard) {
    Build(folder.Join("Pictures"));
    Press("share_button");
    std::vector<std::string> saved = TempFolder::Names(folder.Join("Pictures/Hueset"));
    ASSERT_EQ(saved.size(), 1u);
    fs::path copy = folder.Join("Pictures/Hueset") / saved[0];
    // The viewer gets the copy as a file URL, while the clipboard gets the plain path.
    EXPECT_EQ(desktop.openedUrls, std::vector<std::string>{DesktopShareBridge::FileUrl(copy)});
    EXPECT_EQ(desktop.clipboard, copy.string());
    EXPECT_TRUE(fs::exists(folder.Join("data/images/share_image.png")));
    EXPECT_EQ(Shown().CurrentState(), Popup::State::Shown) << "sharing leaves the popup open";
}

TEST_P(LevelPopupSharingTest, TheNamedAppsAreReportedMissing) {
    Build(folder.Join("Pictures"));
    // The handlers are called directly, without a tap. Each popup class has its own pair, so the
    // lambda finds the type first.
    auto share = [this](bool twitter) {
        if (auto* complete = dynamic_cast<LevelCompletePopup*>(&Shown())) {
            twitter ? complete->OnTwitterButtonClicked() : complete->OnInstagramButtonClicked();
        } else {
            auto& completed = dynamic_cast<CompletedLevelPopup&>(Shown());
            twitter ? completed.OnTwitterButtonClicked() : completed.OnInstagramButtonClicked();
        }
    };
    share(true);
    EXPECT_EQ(StripOf(Shown()).text->Text(), "Twitter is not installed");
    // The second report replaces the first at once, with no frame in between.
    share(false);
    EXPECT_EQ(StripOf(Shown()).text->Text(), "Instagram is not installed");
    EXPECT_TRUE(desktop.openedUrls.empty());
}

// Every test above runs once per popup id. The id also becomes the test's name suffix, where
// GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FinishedPicturePopups, LevelPopupSharingTest,
                         ::testing::Values(LevelPopupBuilder::LevelCompletePopupId,
                                           LevelPopupBuilder::CompletedLevelPopupId),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace Tovan::Hueset
