// The image picker built as the game builds it, driven by real taps and drops: what it lists, the
// folders entered and left, the one answer of each opening (a pick, a cancel, an error), and the
// thumbnails, built a few per frame for the visible tiles only and released when it closes.
#include "screens/ImagePickerPopup.h"

#include "app/ImagePickerBuilder.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/DesktopImagePicker.h"
#include "screens/ImagePickerListItem.h"
#include "tests/device/PickerAnswerReceiver.h"
#include "tests/platform/UITestScene.h"
#include "tests/support/TempFolder.h"
#include "ui/PopupManager.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Testing::TempFolder;
using Testing::UITestScene;

constexpr const char* kReceiver = Tovan::Testing::kPickerReceiver;
constexpr const char* kMethod = Tovan::Testing::kPickerMethod;
using AnswerReceiver = Tovan::Testing::PickerAnswerReceiver;

// Writes a picture of one flat colour, so a pixel of its thumbnail can be compared exactly. The
// data is PNG whatever the extension says, so "Dropped.JPEG" holds PNG data.
void PutPicture(const std::filesystem::path& path, Color color, int width = 24, int height = 16) {
    std::filesystem::create_directories(path.parent_path());
    Texture texture(width, height);
    texture.Fill(color.ToColor32());
    // The assertion leaves only this helper. The calling test runs on, already marked as failed.
    ASSERT_TRUE(ImageCodec::WritePng(texture, path));
}

// Each test gets a fresh scene, picker and temporary home. The raw pointers refer to components
// that live in the scene.
class ImagePickerPopupTest : public ::testing::Test {
protected:
    ImagePickerPopupTest() {
        receiver = ui.scene.CreateObject(kReceiver).AddComponent<AnswerReceiver>();
        popup = &ImagePickerBuilder().Build(ui.Root());
        SceneObject& managerObject = ui.scene.CreateObject("popup_manager");
        // The manager stays inactive while its popup list is filled in, so it is activated with
        // the picker already registered.
        managerObject.SetActive(false);
        popups = managerObject.AddComponent<PopupManager>();
        popups->popupInfos = {{ImagePickerPopup::ImagePickerPopupId, popup}};
        managerObject.SetActive(true);
        places = {home.path / "Pictures", home.path};
        PutPicture(places.picturesFolder / "beach.png", Color::FromBytes(40, 120, 220));
        PutPicture(places.picturesFolder / "Sunset.PNG", Color::FromBytes(240, 130, 40));
        PutPicture(places.picturesFolder / "holiday" / "tent.png", Color::FromBytes(60, 170, 90));
        // Listed because of its extension, but it cannot be decoded. It stands for damaged
        // pictures in the thumbnail test.
        TempFolder::Write(places.picturesFolder / "broken.jpg", "not a picture at all");
        TempFolder::Write(places.picturesFolder / "notes.txt", "shopping");
        TempFolder::Write(places.picturesFolder / ".hidden.png", "x");
        Frames(1);
    }

    void Open() {
        // The picker object is a temporary that is gone after this statement, so the answer has to
        // reach the receiver through the scene, by object and method name.
        DesktopImagePicker(ui.scene, places)
            .ShowImagePicker(kReceiver, kMethod, "/data/images/device_image.png");
        // The zoom in.
        Frames(30);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ui.Frame();
        }
    }
    void Tap(const SceneObject& object) {
        auto corners = object.Rect().WorldCorners();
        // Opposite corners average to the centre of the element.
        Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        ui.Down(0, centre);
        ui.Up(0, centre);
        ui.Frame();
    }
    void TapButton(const char* name) {
        SceneObject* button = popup->Object().FindInHierarchy(name);
        ASSERT_NE(button, nullptr) << name;
        Tap(*button);
    }
    // The tile showing the entry with this name, or null when it is not shown.
    ImagePickerListItem* Tile(const std::string& name) const {
        // An entry's position in the listing is also its index in the list, which is how a name
        // leads to a tile.
        const auto& entries = popup->Listing().entries;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].name == name) {
                // Gives null when the entry is listed but has no tile at the moment, as in a long
                // folder scrolled elsewhere.
                return popup->ListHandler()->GetListItem<ImagePickerListItem>(static_cast<int>(i));
            }
        }
        return nullptr;
    }
    void TapTile(const std::string& name) {
        // Stops before a null tile is used; as in TapButton, the calling test still goes on.
        ImagePickerListItem* tile = Tile(name);
        ASSERT_NE(tile, nullptr) << name;
        Tap(tile->Object());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const ImageFolderEntry& entry : popup->Listing().entries) {
            names.push_back(entry.name);
        }
        return names;
    }
    // Lets the closing fade end.
    void LetClose() { Frames(30); }

    UITestScene ui{1080, 1920};
    TempFolder home;
    ImagePickerPlaces places;
    AnswerReceiver* receiver = nullptr;
    ImagePickerPopup* popup = nullptr;
    PopupManager* popups = nullptr;
};

TEST_F(ImagePickerPopupTest, OpensOnThePicturesFolderWithItsFoldersAndPictures) {
    Open();
    EXPECT_EQ(popup->CurrentState(), Popup::State::Shown);
    EXPECT_EQ(popup->Listing().folder, places.picturesFolder);
    // The folder comes first, then pictures without regard to case: by plain character codes the
    // capital S of "Sunset.PNG" would sort before "beach.png".
    EXPECT_EQ(Names(), (std::vector<std::string>{"holiday", "beach.png", "broken.jpg", "Sunset.PNG"}));
    EXPECT_EQ(popup->titleText->Text(), "Pictures");
    // The home part of the path is shortened to "~", which also keeps the random temporary folder
    // name out of the expected text.
    EXPECT_EQ(popup->pathText->Text(), "~/Pictures");
    EXPECT_TRUE(popup->upButton->ActiveSelf());
    EXPECT_EQ(popup->noticeText->Text(), "");
    EXPECT_TRUE(receiver->answers.empty());
}

TEST_F(ImagePickerPopupTest, TapsEnterAFolderAndTheUpButtonLeavesIt) {
    Open();
    TapTile("holiday");
    EXPECT_EQ(popup->Listing().folder, places.picturesFolder / "holiday");
    EXPECT_EQ(popup->titleText->Text(), "holiday");
    EXPECT_EQ(Names(), std::vector<std::string>{"tent.png"});

    TapButton("up_button");
    EXPECT_EQ(popup->Listing().folder, places.picturesFolder);
    // The way up does not stop at the pictures folder the picker opened on; it goes on to home and
    // beyond.
    TapButton("up_button");
    EXPECT_EQ(popup->Listing().folder, home.path);
    // The home folder is titled "Home" and not by its name on disk.
    EXPECT_EQ(popup->titleText->Text(), "Home");
    EXPECT_EQ(Names(), std::vector<std::string>{"Pictures"});

    TapButton("pictures_button");
    EXPECT_EQ(popup->Listing().folder, places.picturesFolder);
    TapButton("home_button");
    EXPECT_EQ(popup->Listing().folder, home.path);
    EXPECT_TRUE(receiver->answers.empty()) << "moving about answers nothing";
}

TEST_F(ImagePickerPopupTest, AtTheRootThereIsNoWayUp) {
    Open();
    // This lists the real root of the machine, so the test checks only the folder and the button,
    // not the entries.
    popup->OpenFolder("/");
    EXPECT_EQ(popup->Listing().folder, std::filesystem::path("/"));
    EXPECT_FALSE(popup->upButton->ActiveSelf());
    // Called directly because the button is hidden. With no parent to go to, the call must leave
    // the listing as it is.
    popup->GoUp();
    EXPECT_EQ(popup->Listing().folder, std::filesystem::path("/"));
}

TEST_F(ImagePickerPopupTest, AFolderThatCannotBeOpenedLeavesTheOneShownAndSaysSo) {
    Open();
    popup->OpenFolder(home.path / "gone");
    // A failed read must not replace the listing, or the player would be left with an empty list
    // and no picture to pick. Only the notice changes, and the opening stays unanswered.
    EXPECT_EQ(popup->Listing().folder, places.picturesFolder);
    EXPECT_EQ(popup->noticeText->Text(), "This folder cannot be opened");
    EXPECT_EQ(popup->CurrentState(), Popup::State::Shown);
    EXPECT_TRUE(receiver->answers.empty());
}

// Each way the picker closes sends exactly one answer to the named object and method.
TEST_F(ImagePickerPopupTest, EachOpeningAnswersOnce) {
    // An empty answer string means the player cancelled; a picked file is answered with its full
    // path.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string answer;
    };
    const std::string beach = (places.picturesFolder / "beach.png").string();
    const std::string tent = (places.picturesFolder / "holiday" / "tent.png").string();
    const Case cases[] = {
        {"a tapped picture", [this] { TapTile("beach.png"); }, beach},
        {"a picture in a folder",
         [this] {
             TapTile("holiday");
             TapTile("tent.png");
         },
         tent},
        {"the close control", [this] { TapButton("close"); }, ""},
        {"Cancel", [this] { TapButton("cancel_button"); }, ""},
        {"the back key", [this] { EXPECT_TRUE(popups->CloseActivePopup()); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one receiver and one popup, so old answers are dropped first. Each row
        // also proves that the picker can open again after the previous way of closing.
        receiver->answers.clear();
        Open();
        ASSERT_EQ(popup->CurrentState(), Popup::State::Shown);
        c.act();
        LetClose();
        // Comparing the whole vector catches a second answer as well as a wrong or absent one.
        EXPECT_EQ(receiver->answers, std::vector<std::string>{c.answer});
        EXPECT_EQ(popup->CurrentState(), Popup::State::Hidden);
        EXPECT_TRUE(popups->ActivePopups().empty());
    }
}

TEST_F(ImagePickerPopupTest, AnUnreadableStartFolderFailsThePickOnTheNextFrame) {
    // Neither folder exists, so the start folder falls back from pictures to home, and the error
    // names the home path.
    places = {home.path / "no_pictures", home.path / "no_home"};
    DesktopImagePicker(ui.scene, places).ShowImagePicker(kReceiver, kMethod, "");
    EXPECT_TRUE(receiver->answers.empty()) << "the answer never comes within the call";
    LetClose();
    ASSERT_EQ(receiver->answers.size(), 1u);
    // rfind with position 0 tests for a prefix, so any reason that follows the path in the message
    // is accepted.
    EXPECT_EQ(
        receiver->answers[0].rfind("ERROR Cannot open the folder " + (home.path / "no_home").string(), 0), 0u)
        << receiver->answers[0];
    EXPECT_EQ(popup->CurrentState(), Popup::State::Hidden);
    EXPECT_TRUE(popups->ActivePopups().empty());
}

TEST_F(ImagePickerPopupTest, ASecondCallWhileOpenIsAnsweredWithAnErrorAndTheFirstKeepsItsOwn) {
    Open();
    // The second request is refused without disturbing the open popup. Its error arrives some
    // frames later, never inside the call.
    DesktopImagePicker(ui.scene, places).ShowImagePicker(kReceiver, kMethod, "");
    EXPECT_TRUE(receiver->answers.empty());
    Frames(2);
    EXPECT_EQ(receiver->answers, std::vector<std::string>{"ERROR The image picker is open already"});
    // The first opening is still live after the refusal and gets its own answer, the second in the
    // list.
    TapTile("Sunset.PNG");
    LetClose();
    ASSERT_EQ(receiver->answers.size(), 2u);
    EXPECT_EQ(receiver->answers[1], (places.picturesFolder / "Sunset.PNG").string());
}

TEST_F(ImagePickerPopupTest, ASceneWithoutThePickerAnswersWithAnError) {
    // This scene has a receiver but no picker popup, so the error must be delivered without the
    // popup's help.
    UITestScene bare;
    auto* alone = bare.scene.CreateObject(kReceiver).AddComponent<AnswerReceiver>();
    DesktopImagePicker(bare.scene, places).ShowImagePicker(kReceiver, kMethod, "");
    bare.Frame();
    bare.Frame();
    EXPECT_EQ(alone->answers, std::vector<std::string>{"ERROR There is no image picker in this scene"});
}

TEST_F(ImagePickerPopupTest, ADroppedPictureIsPickedAndOtherDropsAreNot) {
    TempFolder elsewhere;
    PutPicture(elsewhere.path / "Dropped.JPEG", Color::FromBytes(200, 40, 90));
    TempFolder::Write(elsewhere.path / "letter.pdf", "%PDF");
    std::filesystem::create_directories(elsewhere.path / "album");
    Open();
    // Sends the drop as a platform input event with the path as its text, then runs a frame so the
    // popup can react.
    auto drop = [this](const std::filesystem::path& path) {
        ui.Send({{InputEventType::FileDropped, 0, {}, {}, path.string()}});
        ui.Frame();
    };

    // One file has the wrong type, and the other has a picture's extension but does not exist.
    // Neither may close the picker; the notice is read after both.
    drop(elsewhere.path / "letter.pdf");
    drop(elsewhere.path / "missing.png");
    EXPECT_EQ(popup->CurrentState(), Popup::State::Shown);
    EXPECT_EQ(popup->noticeText->Text(), "Only PNG and JPEG pictures can be picked");
    // A dropped folder is opened, not picked, even though it lies outside the player's home.
    drop(elsewhere.path / "album");
    EXPECT_EQ(popup->Listing().folder, elsewhere.path / "album");
    EXPECT_EQ(popup->noticeText->Text(), "No folders or pictures here");
    EXPECT_TRUE(receiver->answers.empty());

    // The picture is picked straight from the drop, although the popup is showing the album folder
    // and not the one holding it.
    drop(elsewhere.path / "Dropped.JPEG");
    LetClose();
    EXPECT_EQ(receiver->answers, std::vector<std::string>{(elsewhere.path / "Dropped.JPEG").string()});
}

TEST_F(ImagePickerPopupTest, ThumbnailsAreBuiltOverSeveralFramesAndABrokenPictureShowsAPlaceholder) {
    // A budget of zero makes the pace predictable: each frame still builds one thumbnail, so the
    // queue always moves forward.
    popup->thumbnailBudgetSeconds = 0;
    // Called directly because Open runs 30 frames, by which time the thumbnails would be built.
    // The tiles exist as soon as the call returns.
    DesktopImagePicker(ui.scene, places).ShowImagePicker(kReceiver, kMethod, "");
    ImagePickerListItem* beach = Tile("beach.png");
    ImagePickerListItem* broken = Tile("broken.jpg");
    ImagePickerListItem* folder = Tile("holiday");
    ASSERT_TRUE(beach && broken && folder);
    EXPECT_EQ(popup->Thumbnails().BuiltCount(), 0);
    EXPECT_EQ(beach->glyphText->Text(), popup->listItemTemplate->pendingGlyph);
    EXPECT_FALSE(beach->thumbnailImage->Enabled());
    EXPECT_EQ(folder->glyphText->Text(), popup->listItemTemplate->folderGlyph);

    // With no time to spare, one a frame.
    for (int frame = 1; frame <= 3; ++frame) {
        // Three frames match the three pictures listed. The holiday folder asks for no thumbnail,
        // and the broken file counts as built once its read has failed.
        ui.Frame();
        EXPECT_EQ(popup->Thumbnails().BuiltCount(), frame);
    }
    ui.Frame();
    EXPECT_TRUE(beach->thumbnailImage->Enabled());
    // Holding the pointer keeps the texture object alive, so its release can be checked after the
    // picker has closed.
    TexturePtr thumbnail = beach->thumbnailImage->GetTexture();
    ASSERT_TRUE(thumbnail);
    // The source is 24 x 16, so the square takes its shorter side, 16, and is not scaled up to
    // fill the tile.
    EXPECT_EQ(thumbnail->Width(), 16) << "a centred square, never enlarged";
    EXPECT_EQ(thumbnail->Height(), 16);
    EXPECT_EQ(thumbnail->GetPixel32(8, 8), Color::FromBytes(40, 120, 220).ToColor32());
    EXPECT_FALSE(broken->thumbnailImage->Enabled());
    EXPECT_EQ(broken->glyphText->Text(), popup->listItemTemplate->brokenGlyph);

    // A broken picture is not picked.
    Frames(30);
    // The tile is tapped after the zoom in has ended. The tap must give a notice and leave the
    // opening unanswered.
    TapTile("broken.jpg");
    EXPECT_EQ(popup->CurrentState(), Popup::State::Shown);
    EXPECT_EQ(popup->noticeText->Text(), "This picture cannot be read");

    TapButton("close");
    LetClose();
    EXPECT_TRUE(thumbnail->IsReleased()) << "released once the picker has closed";
    EXPECT_EQ(popup->Thumbnails().BuiltCount(), 0);
    // The only answer is the cancel from the close control, so the tap on the broken picture sent
    // nothing.
    EXPECT_EQ(receiver->answers, std::vector<std::string>{""});
}

TEST_F(ImagePickerPopupTest, AFolderOfHundredsOfPicturesReadsOnlyTheVisibleTilesAndRecyclesThem) {
    constexpr int kCount = 300;
    for (int i = 0; i < kCount; ++i) {
        // Starting at 1000 gives every number four digits, so name order is also number order:
        // photo_1000 to photo_1299.
        PutPicture(places.picturesFolder / "many" / ("photo_" + std::to_string(1000 + i) + ".png"),
                   Color::FromBytes(static_cast<uint8_t>(i), 100, 200), 8, 8);
    }
    popup->thumbnailBudgetSeconds = 0;
    Open();
    TapTile("many");
    ASSERT_EQ(popup->ListHandler()->ItemCount(), kCount);
    Frames(40);
    // Built plus pending is everything asked for so far, whether or not the queue has caught up.
    int requested = popup->Thumbnails().BuiltCount() + popup->Thumbnails().PendingCount();
    EXPECT_GT(requested, 6);
    EXPECT_LT(requested, 40) << "only the tiles on screen ask for thumbnails";
    EXPECT_EQ(popup->Thumbnails().PendingCount(), 0);

    // A fast drag far down the list: the tiles it passed withdraw their requests, so the ones it
    // stops on are read next.
    const int before = popup->Thumbnails().BuiltCount();
    SceneObject* viewport = popup->Object().FindInHierarchy("list_viewport");
    ASSERT_NE(viewport, nullptr);
    auto corners = viewport->Rect().WorldCorners();
    // The press starts 40 units inside one edge of the viewport so that the list receives it,
    // leaving the pointer free to travel far beyond the viewport.
    Vector2 start{(corners[0].x + corners[2].x) / 2, corners[0].y + 40};
    ui.Down(0, start);
    // Four steps of 800 move the pointer 3200 units in all. A frame after each lets tiles come
    // into view and ask for thumbnails before they are passed.
    for (int step = 1; step <= 4; ++step) {
        ui.Move(0, start + Vector2{0, 800.0f * static_cast<float>(step)});
        ui.Frame();
    }
    ui.Up(0, start + Vector2{0, 3200});
    // Ends the glide after the release; otherwise the list would keep moving and the set of
    // visible tiles would change during the checks.
    popup->listScrollRect->StopMovement();
    ui.Frame();
    // Counts the entries that have a tile right now by asking for every index; those out of view
    // give null.
    auto shownTiles = [this] {
        int shown = 0;
        for (int i = 0; i < kCount; ++i) {
            shown += popup->ListHandler()->GetListItem<ImagePickerListItem>(i) != nullptr ? 1 : 0;
        }
        return shown;
    };
    EXPECT_LE(popup->Thumbnails().PendingCount(), shownTiles()) << "the tiles scrolled past wait for nothing";
    Frames(40);
    EXPECT_EQ(popup->Thumbnails().PendingCount(), 0);
    // Far below the 300 pictures in the folder: the drag may cost a few thumbnails on the way, but
    // not one for every tile passed.
    EXPECT_LT(popup->Thumbnails().BuiltCount() - before, 60);
    for (int i = 0; i < kCount; ++i) {
        // Only entries with a tile are checked, and each of those must show its finished
        // thumbnail.
        if (auto* tile = popup->ListHandler()->GetListItem<ImagePickerListItem>(i)) {
            EXPECT_TRUE(tile->thumbnailImage->Enabled()) << "tile " << i;
        }
    }
    EXPECT_GT(shownTiles(), 6);
    // Guards the checks above: had the drag not moved the list, they could pass on the first tiles
    // alone.
    EXPECT_EQ(popup->ListHandler()->GetListItem<ImagePickerListItem>(0), nullptr) << "the list has moved";

    std::vector<ImagePickerListItem*> tiles;
    // Counts the tile components that exist under the popup, not the entries in view, so tiles
    // made and then left behind by scrolling would show up here.
    popup->Object().GetComponentsInChildren<ImagePickerListItem>(tiles, true);
    EXPECT_LT(tiles.size(), 60u) << "tiles are recycled, not made per picture";
}

} // namespace
} // namespace Tovan::Hueset
