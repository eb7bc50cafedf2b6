// What the image picker lists of a folder, and where it looks for the player's pictures.
#include "screens/ImageFolderListing.h"

#include "device/ImagePickerPlaces.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>

namespace Tovan::Hueset {
namespace {

using Testing::TempFolder;
using Kind = ImageFolderEntry::Kind;

// Names, not contents, decide what counts as a picture: each file here holds just "x", yet five
// are expected as images. The extension matches in any letter case, and subfolders are listed but
// not read into, so inside.png and cake.png stay out.
TEST(ImageFolderListingTest, ListsFoldersThenPicturesByNameAndLeavesOutHiddenAndOtherFiles) {
    TempFolder folder;
    // The near misses matter: "photo.png.txt" ends in the wrong extension, "jpg" has no dot, and
    // ".png" and ".secret.png" start with one and so count as hidden.
    for (const char* name : {"beach.png", "Alps.JPG", "cat.jpeg", "dog.JPEG", "zebra.Png", "notes.txt",
                             "photo.png.txt", "jpg", ".png", ".secret.png", "archive.tar.gz"}) {
        TempFolder::Write(folder.path / name, "x");
    }
    TempFolder::Write(folder.path / "holiday" / "inside.png", "x");
    TempFolder::Write(folder.path / "Birthdays" / "cake.png", "x");
    // The dot rule holds for folders too, so .cache must not appear among the folders.
    TempFolder::Write(folder.path / ".cache" / "thumb.png", "x");
    // A folder whose name looks like a picture is still a folder.
    std::filesystem::create_directories(folder.path / "old.png");

    ImageFolderListing listing = ImageFolderListing::Read(folder.path);
    ASSERT_TRUE(listing) << listing.error;
    // Comparing kind and name pairs in sequence checks the grouping, the order and the absence of
    // anything else in one step.
    std::vector<std::pair<Kind, std::string>> seen;
    for (const ImageFolderEntry& entry : listing.entries) {
        seen.emplace_back(entry.kind, entry.name);
        EXPECT_EQ(entry.path, folder.path / entry.name);
    }
    std::vector<std::pair<Kind, std::string>> expected = {
        {Kind::Folder, "Birthdays"}, {Kind::Folder, "holiday"},  {Kind::Folder, "old.png"},
        {Kind::Image, "Alps.JPG"},   {Kind::Image, "beach.png"}, {Kind::Image, "cat.jpeg"},
        {Kind::Image, "dog.JPEG"},   {Kind::Image, "zebra.Png"}};
    EXPECT_EQ(seen, expected);
}

TEST(ImageFolderListingTest, AFolderThatCannotBeOpenedGivesAReasonAndNoEntries) {
    TempFolder folder;
    TempFolder::Write(folder.path / "file.png", "x");
    // Two different failures: a path that does not exist, and one that exists but is a file.
    for (const std::filesystem::path& path : {folder.path / "missing", folder.path / "file.png"}) {
        ImageFolderListing listing = ImageFolderListing::Read(path);
        EXPECT_FALSE(listing);
        EXPECT_TRUE(listing.entries.empty());
        // The message has to name the path that failed.
        EXPECT_NE(listing.error.find(path.string()), std::string::npos) << listing.error;
    }
}

TEST(ImageFolderListingTest, TheWayUpStopsAtTheRoot) {
    // The path is tidied before its last part is dropped: "/home/ada/../bob" becomes "/home/bob",
    // whose parent is "/home". An empty result means there is nowhere further up.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ada/Pictures", "/home/ada"},
        {"/home/ada/Pictures/", "/home/ada"},
        {"/home", "/"},
        {"/", ""},
        {"//", ""},
        {"/home/ada/../bob", "/home"},
        {"", ""},
    };
    for (auto [folder, parent] : cases) {
        EXPECT_EQ(ImageFolderListing::ParentOf(folder), std::filesystem::path(parent)) << folder;
    }
}

TEST(ImagePickerPlacesTest, ThePicturesFolderComesFromTheEnvironmentThenUserDirsThenHome) {
    TempFolder home;
    const std::string h = home.path.string();
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        const char* userDirs; // nullptr: no file
        std::filesystem::path pictures;
    };
    // Each row gives the sources in order of precedence. An absolute variable beats the file, a
    // relative one is passed over, and an entry naming the home folder itself counts as unset and
    // falls back to Pictures.
    const Case cases[] = {
        {"variable",
         {{"XDG_PICTURES_DIR", "/srv/photos"}},
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/srv/photos"},
        {"relative variable ignored", {{"XDG_PICTURES_DIR", "photos"}}, nullptr, home.path / "Pictures"},
        {"user-dirs with $HOME",
         {},
         "# made by a tool\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         home.path / "Bilder"},
        {"user-dirs absolute", {}, "XDG_PICTURES_DIR=\"/data/Fotos\"\n", "/data/Fotos"},
        {"user-dirs switched off", {}, "XDG_PICTURES_DIR=\"$HOME/\"\n", home.path / "Pictures"},
        // Read as the saved pictures folder reads it, so the picker opens where saves go.
        {"user-dirs without quotes", {}, "XDG_PICTURES_DIR=$HOME/Bilder\n", home.path / "Bilder"},
        {"no user-dirs", {}, nullptr, home.path / "Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the previous row, which would otherwise answer for rows that have
        // none.
        std::filesystem::remove_all(home.path / ".config");
        if (c.userDirs != nullptr) {
            TempFolder::Write(home.path / ".config" / "user-dirs.dirs", c.userDirs);
        }
        std::map<std::string, std::string> environment = c.environment;
        environment["HOME"] = h;
        // The lookup is passed in, so the rows never touch the real environment of the test
        // process.
        ImagePickerPlaces places =
            ImagePickerPlaces::Locate([&](const std::string& name) -> std::optional<std::string> {
                auto it = environment.find(name);
                // An unset name gives nullopt, not an empty string. The optional is spelled out
                // because nullopt and a string share no common type.
                return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
            });
        EXPECT_EQ(places.homeFolder, home.path);
        EXPECT_EQ(places.picturesFolder, c.pictures);
    }
}

TEST(ImagePickerPlacesTest, ThePickerStartsInPicturesWhenItExistsElseAtHome) {
    TempFolder home;
    ImagePickerPlaces places{home.path / "Pictures", home.path};
    // The disk is checked at each call: the same object answers home now and Pictures once that
    // folder exists.
    EXPECT_EQ(places.StartFolder(), home.path);
    std::filesystem::create_directories(home.path / "Pictures");
    EXPECT_EQ(places.StartFolder(), home.path / "Pictures");
}

} // namespace
} // namespace Tovan::Hueset
