// Listing the pictures the player created: which files count, in which order, and a folder that is
// not there.
#include "picture/CustomPictureFolder.h"

#include "picture/PictureCatalogue.h"
#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

// The tests below rely on this name: they put files under "CustomPictures/" in a data folder and
// list what FolderIn returns for it.
TEST(CustomPictureFolder, LivesInTheDataFolder) {
    EXPECT_EQ(CustomPictureFolder::FolderIn("/data"), std::filesystem::path("/data/CustomPictures"));
}

// A player who has created nothing yet has no such folder, so this must not count as an error.
TEST(CustomPictureFolder, MissingFolderListsNothingQuietly) {
    Testing::TempFolder data;
    LogCapture log;
    EXPECT_TRUE(
        CustomPictureFolder::GetUserCreatedPictureContents(CustomPictureFolder::FolderIn(data.path)).empty());
    EXPECT_TRUE(log.Messages().empty());
}

// The files are written out of order, so the sorted result cannot come from the order of creation.
// A .txt file, a .csv.bak file and a .csv file in a subfolder are left out, and the \r\n of
// custom_1 comes back unchanged.
TEST(CustomPictureFolder, ListsTheTextOfEveryPictureFileByName) {
    Testing::TempFolder data;
    std::filesystem::path folder = CustomPictureFolder::FolderIn(data.path);
    data.Put("CustomPictures/custom_2.csv", "1\ncustom_2\n");
    data.Put("CustomPictures/custom_1.csv", "1\ncustom_1\r\n");
    data.Put("CustomPictures/imported.csv", "1\nimported\n");
    data.Put("CustomPictures/next_id.txt", "3");
    data.Put("CustomPictures/custom_3.csv.bak", "old");
    data.Put("CustomPictures/nested/custom_9.csv", "1\ncustom_9\n");

    std::vector<std::string> contents = CustomPictureFolder::GetUserCreatedPictureContents(folder);
    EXPECT_EQ(contents, (std::vector<std::string>{"1\ncustom_1\r\n", "1\ncustom_2\n", "1\nimported\n"}));
}

TEST(CustomPictureFolder, AFileThatCannotBeReadIsListedByNameWithItsReason) {
    Testing::TempFolder data;
    std::filesystem::path folder = CustomPictureFolder::FolderIn(data.path);
    data.Put("CustomPictures/custom_1.csv", "1\ncustom_1\n");
    std::filesystem::path huge = data.Put("CustomPictures/custom_2.csv", "");
    // Sparse: the size is there without writing the bytes.
    std::filesystem::resize_file(huge, PictureCatalogue::MaxPictureFileBytes + 1);

    LogCapture log;
    // This list keeps the unreadable file with an empty text and a reason, whereas
    // GetUserCreatedPictureContents, checked at the end, skips it.
    std::vector<TextAsset> files = CustomPictureFolder::GetUserCreatedPictureFiles(folder);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "CustomPictures/custom_1.csv");
    EXPECT_EQ(files[0].text, "1\ncustom_1\n");
    EXPECT_TRUE(files[0].IsRead());
    EXPECT_EQ(files[1].name, "CustomPictures/custom_2.csv");
    EXPECT_EQ(files[1].text, "");
    EXPECT_EQ(files[1].readError, "The file holds 16777217 bytes, more than the 16777216 a picture may.");
    // The log gives the full path on disk, while the name in the list is relative to the data
    // folder.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[CustomPictureFolder] GetUserCreatedPictureFiles: \"" +
                                                    huge.string() +
                                                    "\" cannot be read: " + files[1].readError));
    EXPECT_EQ(CustomPictureFolder::GetUserCreatedPictureContents(folder),
              (std::vector<std::string>{"1\ncustom_1\n"}))
        << "the texts are those that could be read";
}

} // namespace
} // namespace Tovan::Hueset
