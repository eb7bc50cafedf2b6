// The desktop's pictures folder: where it is found (the environment, the user-dirs file, the
// default), how the player is told of it, whether it can be written, and saved copies that never
// replace an earlier picture.
#include "device/DesktopPicturesFolder.h"

#include "tests/device/LocalTime.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace Tovan::Hueset {
namespace {

using Tovan::Testing::TempFolder;
namespace fs = std::filesystem;

// Exercises DesktopPicturesFolder on temp folders, with every outside influence passed in. The
// resolving test supplies a map in place of the process environment, so HOME and the XDG variables
// of the machine running it play no part; a name missing from the map reads as nullopt, which
// keeps unset apart from empty. The saving tests first lay out the files that exist, then save,
// then read back names and contents. Times are arguments too, so expected file names can be
// written out exactly.
DataPathsSources Environment(std::map<std::string, std::string> variables) {
    DataPathsSources sources;
    // The closure owns the map, so the sources stay usable after the parameter is gone.
    sources.getEnvironment =
        [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        return found != variables.end() ? std::optional(found->second) : std::nullopt;
    };
    return sources;
}

TEST(DesktopPicturesFolder, IsFoundInTheEnvironmentTheUserDirsFileOrTheHomeFolder) {
    TempFolder home{"pictures-home"};
    const std::string h = home.path.string();
    // The two user-dirs files name different folders, so the result shows which of them was read:
    // this one leads to Bilder under the home folder, the one in .config to /srv/photos.
    home.Put("config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    home.Put(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/photos\"\n");
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        fs::path folder;
    };
    // An absolute variable beats the file, while the relative "pics" falls through to it. In the
    // last case ~/.config/user-dirs.dirs still exists, yet the answer is Pictures under home:
    // XDG_CONFIG_HOME replaces ~/.config rather than adding a second place to look.
    const Case cases[] = {
        {"the variable", {{"HOME", h}, {"XDG_PICTURES_DIR", "/data/pics"}}, "/data/pics/Hueset"},
        {"a relative variable is ignored", {{"HOME", h}, {"XDG_PICTURES_DIR", "pics"}}, "/srv/photos/Hueset"},
        {"the user-dirs file in ~/.config", {{"HOME", h}}, "/srv/photos/Hueset"},
        {"the user-dirs file in XDG_CONFIG_HOME",
         {{"HOME", h}, {"XDG_CONFIG_HOME", h + "/config"}},
         home.path / "Bilder/Hueset"},
        {"no user-dirs file",
         {{"HOME", h}, {"XDG_CONFIG_HOME", h + "/nothing"}},
         home.path / "Pictures/Hueset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DesktopPicturesFolder::Resolve(Environment(c.environment)).Folder(), c.folder);
    }
}

TEST(DesktopPicturesFolder, ReadsThePicturesLineOfAUserDirsFile) {
    const fs::path home = "/home/ada";
    struct Case {
        const char* text;
        std::optional<fs::path> folder;
    };
    // The text is parsed without touching the disk, and home is what $HOME expands to. A Windows
    // line ending and blanks around the entry are tolerated, blanks inside the quotes are kept,
    // and neither a commented entry nor another key's entry counts.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", home / "Pictures"},
        {"XDG_PICTURES_DIR=\"/mnt/photos\"\r\n", fs::path("/mnt/photos")},
        {"  XDG_PICTURES_DIR=\"$HOME/My Pictures\"  \n", home / "My Pictures"},
        // Set to the home folder itself, the entry is switched off.
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"relative\"\n", std::nullopt},
        {"# XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DesktopPicturesFolder::PicturesFolderInUserDirs(c.text, home), c.folder);
    }
}

TEST(DesktopPicturesFolder, NamesItsFolderAsThePlayerWouldWriteIt) {
    EXPECT_EQ(DesktopPicturesFolder("/home/ada/Pictures/Hueset", "/home/ada").PlaceForPlayer(),
              "~/Pictures/Hueset");
    // A trailing slash on the home folder must not change how the place is written.
    EXPECT_EQ(DesktopPicturesFolder("/home/ada/Pictures/Hueset", "/home/ada/").PlaceForPlayer(),
              "~/Pictures/Hueset");
    EXPECT_EQ(DesktopPicturesFolder("/srv/photos/Hueset", "/home/ada").PlaceForPlayer(),
              "/srv/photos/Hueset");
    // /home/adam starts with the same characters as /home/ada but lies outside it. Comparing plain
    // text instead of whole path parts would give "~m/Hueset".
    EXPECT_EQ(DesktopPicturesFolder("/home/adam/Hueset", "/home/ada").PlaceForPlayer(), "/home/adam/Hueset");
}

TEST(DesktopPicturesFolder, FileNamesCarryTheTitleTheDateAndTheTime) {
    // Single-digit fields, so that missing zero padding would show: month 1 becomes 01, and
    // 7:03:09 becomes 07.03.09.
    const std::tm when = Testing::LocalTime(2026, 1, 5, 7, 3, 9);
    EXPECT_EQ(DesktopPicturesFolder::FileNameFor("Hueset picture", when),
              "Hueset picture 2026-01-05 07.03.09.png");
    // A slash left in the title would turn "Cats" into a folder.
    EXPECT_EQ(DesktopPicturesFolder::FileNameFor("Cats/dogs", when), "Cats-dogs 2026-01-05 07.03.09.png");
    EXPECT_EQ(DesktopPicturesFolder::FileNameFor("", when), "Hueset 2026-01-05 07.03.09.png");
}

TEST(DesktopPicturesFolder, ACopyNeverReplacesAnEarlierPicture) {
    const std::tm when = Testing::LocalTime(2026, 12, 25, 4, 31, 17);
    const std::string base = "Pic 2026-12-25 04.31.17";
    struct Case {
        // Names already in the folder before the save.
        std::vector<std::string> earlier;
        std::string written;
    };
    const Case cases[] = {
        {{}, base + ".png"},
        {{base + ".png"}, base + " (2).png"},
        {{base + ".png", base + " (2).png"}, base + " (3).png"},
        // The first free number, even below a taken one.
        {{base + ".png", base + " (3).png"}, base + " (2).png"},
        // Another picture of another second is no clash.
        {{"Pic 2026-12-25 04.31.16.png"}, base + ".png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        TempFolder folder{"pictures"};
        // The source lies beside the Hueset folder, not in it, so it neither clashes with a name
        // nor adds to the count at the end.
        TempFolder::Write(folder.Join("source.png"), "new picture");
        for (const std::string& name : c.earlier) {
            // Each earlier file holds its own name, so a replaced or swapped one is noticed by its
            // content.
            folder.Put("Hueset/" + name, "earlier " + name);
        }
        DesktopPicturesFolder pictures(folder.Join("Hueset"));
        // In the case without earlier pictures there is no Hueset folder yet, and this check also
        // has to create it.
        ASSERT_TRUE(pictures.IsWritable());
        std::optional<fs::path> copy = pictures.SaveCopy(folder.Join("source.png"), "Pic", when);
        ASSERT_TRUE(copy);
        EXPECT_EQ(*copy, folder.Join("Hueset") / c.written);
        EXPECT_EQ(TempFolder::Read(*copy), "new picture");
        for (const std::string& name : c.earlier) {
            EXPECT_EQ(TempFolder::Read(folder.Join("Hueset") / name), "earlier " + name) << "left as it was";
        }
        // Exactly one file more than before: with two earlier pictures, three names. A leftover
        // from the copying would fail here.
        EXPECT_EQ(TempFolder::Names(folder.Join("Hueset")).size(), c.earlier.size() + 1);
    }
}

TEST(DesktopPicturesFolder, ACopyKeepsItsSourcesExtensionAndClashesOnlyWithItsOwnKind) {
    std::tm when = Testing::LocalTime(2026, 12, 25, 4, 31, 17);
    TempFolder folder{"pictures"};
    // Same title and second as the copies below, but another extension. The first GIF therefore
    // gets no number, and only the second GIF, which meets the first, gets (2).
    folder.Put("Hueset/Pic 2026-12-25 04.31.17.png", "the picture saved a moment before");
    TempFolder::Write(folder.Join("replay.gif"), "GIF89a");
    TempFolder::Write(folder.Join("sheet.pdf"), "%PDF");
    DesktopPicturesFolder pictures(folder.Join("Hueset"));
    EXPECT_EQ(pictures.SaveCopy(folder.Join("replay.gif"), "Pic", when),
              folder.Join("Hueset/Pic 2026-12-25 04.31.17.gif"));
    EXPECT_EQ(pictures.SaveCopy(folder.Join("replay.gif"), "Pic", when),
              folder.Join("Hueset/Pic 2026-12-25 04.31.17 (2).gif"));
    EXPECT_EQ(pictures.SaveCopy(folder.Join("sheet.pdf"), "Pic", when),
              folder.Join("Hueset/Pic 2026-12-25 04.31.17.pdf"));
    EXPECT_EQ(TempFolder::Read(folder.Join("Hueset/Pic 2026-12-25 04.31.17.png")),
              "the picture saved a moment before");
}

TEST(DesktopPicturesFolder, AMissingFolderIsCreatedAndOneThatCannotBeIsNotWritable) {
    TempFolder folder{"pictures"};
    // Both Pictures and Hueset are absent, so more than one level has to be made.
    DesktopPicturesFolder missing(folder.Join("Pictures/Hueset"));
    EXPECT_TRUE(missing.IsWritable());
    EXPECT_TRUE(fs::is_directory(folder.Join("Pictures/Hueset")));

    // A file where the pictures folder should be: nothing can be saved under it.
    folder.Put("Blocked", "not a folder");
    DesktopPicturesFolder blocked(folder.Join("Blocked/Hueset"));
    EXPECT_FALSE(blocked.IsWritable());
    TempFolder::Write(folder.Join("source.png"), "picture");
    // The date is left at zero because no file name is expected to come of it.
    EXPECT_EQ(blocked.SaveCopy(folder.Join("source.png"), "Pic", std::tm{}), std::nullopt);
}

} // namespace
} // namespace Tovan::Hueset
