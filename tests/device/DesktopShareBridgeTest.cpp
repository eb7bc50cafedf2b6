// The desktop's sharing calls: the phone apps that are not there, saving into the pictures folder,
// and sharing to other apps through the default viewer and the clipboard.
#include "device/DesktopShareBridge.h"

#include "tests/device/LocalTime.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using ::Tovan::Testing::RecordingBackend;
using Tovan::Testing::TempFolder;
namespace fs = std::filesystem;

// Runs a DesktopShareBridge against a pictures folder inside a temp folder, a backend that records
// opened addresses and clipboard text, and the fixed clock below. Saving and sharing both leave a
// dated copy in the pictures folder; sharing then hands that copy to the backend, or the original
// image when no copy can be made.
std::tm ChristmasMorning() {
    return Testing::LocalTime(2026, 12, 25, 4, 31, 17);
}

class DesktopShareBridgeTest : public ::testing::Test {
protected:
    // Declaration order matters: the image and the bridge are built from this folder, and the
    // bridge is given the address of the backend, so both must come before it.
    TempFolder folder{"share-bridge"};
    fs::path image = folder.Put("data/images/share_image.png", "png bytes");
    ::Tovan::Testing::RecordingBackend desktop;
    // The temp folder doubles as the home folder, which is why the place is later told as
    // ~/Pictures/Hueset.
    DesktopShareBridge bridge{DesktopPicturesFolder(folder.Join("Pictures/Hueset"), folder.path), &desktop,
                              ChristmasMorning};
};

TEST_F(DesktopShareBridgeTest, ThePhoneAppsAreNeverThere) {
    EXPECT_FALSE(bridge.TryShareToTwitter(image.string()));
    EXPECT_FALSE(bridge.TryShareToInstagram(image.string()));
    EXPECT_TRUE(desktop.openedUrls.empty());
}

TEST_F(DesktopShareBridgeTest, SavingCopiesThePictureIntoThePicturesFolderUnderItsTitle) {
    EXPECT_TRUE(bridge.HasPhotosPermission());
    ASSERT_TRUE(bridge.SaveImageToPhotos(image.string(), "My picture", "A description"));
    // The clock stands still, so the same title gives the same name and the second save has to
    // take (2).
    ASSERT_TRUE(bridge.SaveImageToPhotos(image.string(), "My picture", "A description"));
    // The numbered copy comes first because a space sorts before a dot.
    EXPECT_EQ(TempFolder::Names(folder.Join("Pictures/Hueset")),
              (std::vector<std::string>{"My picture 2026-12-25 04.31.17 (2).png",
                                        "My picture 2026-12-25 04.31.17.png"}));
    EXPECT_EQ(TempFolder::Read(folder.Join("Pictures/Hueset/My picture 2026-12-25 04.31.17.png")),
              "png bytes");
    EXPECT_EQ(bridge.SavedPicturesPlace(), "~/Pictures/Hueset");
}

TEST_F(DesktopShareBridgeTest, SharingOpensASavedCopyAndPutsItsPathOnTheClipboard) {
    // ShareToOther takes just a path, so the copy's title comes from this field.
    bridge.sharedImageTitle = "Shared";
    bridge.ShareToOther(image.string());
    fs::path copy = folder.Join("Pictures/Hueset/Shared 2026-12-25 04.31.17.png");
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(desktop.openedUrls, std::vector<std::string>{DesktopShareBridge::FileUrl(copy)});
    EXPECT_EQ(desktop.clipboard, copy.string());
}

TEST_F(DesktopShareBridgeTest, AnUnwritablePicturesFolderRefusesSavingButStillSharesTheImage) {
    folder.Put("Blocked", "a file, not a folder");
    DesktopShareBridge blocked(DesktopPicturesFolder(folder.Join("Blocked/Hueset")), &desktop,
                               ChristmasMorning);
    EXPECT_FALSE(blocked.HasPhotosPermission());
    EXPECT_FALSE(blocked.SaveImageToPhotos(image.string(), "Title", ""));
    blocked.ShareToOther(image.string());
    // With no copy to open, the viewer and the clipboard both get the original image.
    EXPECT_EQ(desktop.openedUrls, std::vector<std::string>{DesktopShareBridge::FileUrl(image)});
    EXPECT_EQ(desktop.clipboard, image.string());
}

TEST(DesktopShareBridge, FileUrlsEncodeEverythingButPlainCharacters) {
    EXPECT_EQ(
        DesktopShareBridge::FileUrl("/home/ada/Pictures/Hueset/Hueset picture 2026-12-25 04.31.17 (2).png"),
        "file:///home/ada/Pictures/Hueset/Hueset%20picture%202026-12-25%2004.31.17%20%282%29.png");
    // The u with umlaut is two UTF-8 bytes, and each is escaped on its own. An unescaped # would
    // start a fragment, and a bare % would read as the start of an escape.
    EXPECT_EQ(DesktopShareBridge::FileUrl("/tmp/Bilder/Gr\xC3\xBCn#1%.png"),
              "file:///tmp/Bilder/Gr%C3%BCn%231%25.png");
}

} // namespace
} // namespace Tovan::Hueset
