// Whole-file reads and writes, crash-safe replacement under injected write failures, and the folder
// operations.
#include "platform/files/FileSystem.h"

#include "platform/core/Log.h"
#include "tests/support/FullDiskAfter.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace Tovan {
namespace {

namespace fs = std::filesystem;

// Put fills the test's scratch folder and returns the new path. Names lists what the folder holds,
// which lets the atomic-write tests notice a temporary file left behind.
class FileSystemTest : public ::testing::Test {
protected:
    fs::path Put(const std::string& name, const std::string& content) { return scratch.Put(name, content); }
    std::vector<std::string> Names() const { return Testing::TempFolder::Names(folder); }

    Testing::TempFolder scratch{"fs"};
    fs::path folder = scratch.path;
};

TEST_F(FileSystemTest, WrittenBytesAndTextReadBackExactly) {
    // The zeros, line feed, carriage return and 0xFF would expose a read that stops at a null byte
    // or translates line endings.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 0xFF, 0, 10, 13};
    ASSERT_TRUE(FileSystem::WriteBytes(folder / "data.bin", bytes));
    EXPECT_EQ(FileSystem::ReadBytes(folder / "data.bin"), bytes);

    ASSERT_TRUE(FileSystem::WriteText(folder / "note.txt", "héllo\nworld"));
    EXPECT_EQ(FileSystem::ReadText(folder / "note.txt"), "héllo\nworld");

    ASSERT_TRUE(FileSystem::WriteText(folder / "empty.txt", ""));
    // The read result is an optional, so this holds only if an empty file yields an empty string
    // and not "no value", which is what a failed read gives.
    EXPECT_EQ(FileSystem::ReadText(folder / "empty.txt"), "");
}

TEST_F(FileSystemTest, ReadTextDropsOnlyALeadingByteOrderMark) {
    // The second mark, at the end, is ordinary content and has to survive.
    Put("bom.csv", "\xEF\xBB\xBFpicture\n\xEF\xBB\xBF");
    EXPECT_EQ(FileSystem::ReadText(folder / "bom.csv"), "picture\n\xEF\xBB\xBF");
    // Three bytes for each of the two marks, seven for "picture" and one for the newline make 14.
    EXPECT_EQ(FileSystem::ReadBytes(folder / "bom.csv")->size(), 14u) << "bytes are read as they are";
}

TEST_F(FileSystemTest, ReadsThatCannotSucceedAreLoggedAndEmpty) {
    LogCapture capture;
    EXPECT_FALSE(FileSystem::ReadBytes(folder / "missing.txt"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[FileSystem] Could not open"));
    // On POSIX systems a folder can be opened for reading, so a successful open is not enough to
    // tell it from a file.
    EXPECT_FALSE(FileSystem::ReadText(folder));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is a folder"));
}

TEST_F(FileSystemTest, SizeCapRefusesOnlyLargerFiles) {
    Put("ten.bin", "0123456789");
    struct Case {
        std::uintmax_t cap;
        bool accepted;
    };
    // The cap is inclusive: the ten-byte file passes at 10 and is refused at 9. A cap of 0 is a
    // real limit and does not mean "unlimited".
    for (const Case& c : {Case{100, true}, Case{10, true}, Case{9, false}, Case{0, false}}) {
        LogCapture capture;
        EXPECT_EQ(FileSystem::ReadBytes(folder / "ten.bin", c.cap).has_value(), c.accepted)
            << "cap " << c.cap;
        EXPECT_EQ(capture.ContainsText("limit"), !c.accepted) << "cap " << c.cap;
    }
}

TEST_F(FileSystemTest, SizeCapHoldsForFilesWithoutAKnownSize) {
    // A character device reports size 0 and never ends; only a cap on what is read stops it.
    LogCapture capture;
    EXPECT_FALSE(FileSystem::ReadBytes("/dev/zero", 100000));
    EXPECT_TRUE(capture.ContainsText("more than the limit"));
}

TEST_F(FileSystemTest, WriteToAFullDeviceFails) {
    LogCapture capture;
    // On Linux each write to /dev/full fails with ENOSPC. A buffered writer may learn of it only
    // when it flushes, so that result has to be checked too.
    EXPECT_FALSE(FileSystem::WriteText("/dev/full", "does not fit"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "No space left"));
}

TEST_F(FileSystemTest, AtomicWriteCreatesAndReplacesLeavingNoTemporaryFiles) {
    fs::path target = folder / "game.json";
    ASSERT_TRUE(FileSystem::WriteTextAtomically(target, "{\"coins\":1}"));
    EXPECT_EQ(FileSystem::ReadText(target), "{\"coins\":1}");
    ASSERT_TRUE(FileSystem::WriteTextAtomically(target, "{\"coins\":2}"));
    EXPECT_EQ(FileSystem::ReadText(target), "{\"coins\":2}");
    // Comparing the full listing catches a leftover temporary file whatever its name.
    EXPECT_EQ(Names(), std::vector<std::string>{"game.json"});
}

TEST_F(FileSystemTest, AtomicWriteThatFailsHalfwayKeepsTheOldFileWhole) {
    fs::path target = Put("game.json", "old content that must survive");
    // At 10000 bytes the text is longer than the 4096 given to FullDiskAfter, so that write cannot
    // complete.
    const std::string fresh(10000, 'n');
    struct Case {
        const char* name;
        FileWriteFunction write;
    };
    // A writer that returns 0 reports neither an error nor progress, so a loop that stops only on
    // negative results would never end. The cases share one target without resetting it, because
    // each failure must leave it as it was.
    const Case cases[] = {
        {"disk fills after some bytes", Testing::FullDiskAfter(4096)},
        {"writer stops making progress", [](int, const void*, std::size_t) -> ssize_t { return 0; }},
        {"input/output error",
         [](int, const void*, std::size_t) -> ssize_t {
             errno = EIO;
             return -1;
         }},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        AtomicWriteOptions options;
        options.write = c.write;
        EXPECT_FALSE(FileSystem::WriteTextAtomically(target, fresh, options)) << c.name;
        EXPECT_EQ(FileSystem::ReadText(target), "old content that must survive") << c.name;
        // A failed attempt has to remove its own temporary file as well as spare the target.
        EXPECT_EQ(Names(), std::vector<std::string>{"game.json"}) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "the old file is unchanged")) << c.name;
    }
}

TEST_F(FileSystemTest, AtomicWriteCompletesThroughShortAndInterruptedWrites) {
    bool interrupted = false;
    AtomicWriteOptions options;
    // The first call fails with EINTR, which must lead to a retry and not to a failed save. After
    // that at most 7 bytes go through per call, so the 1000 characters take at least 143 calls,
    // and the caller has to advance by the count returned each time.
    options.write = [&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (!interrupted) {
            interrupted = true;
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<std::size_t>(size, 7));
    };
    const std::string text(1000, 'x');
    ASSERT_TRUE(FileSystem::WriteTextAtomically(folder / "slow.txt", text, options));
    EXPECT_EQ(FileSystem::ReadText(folder / "slow.txt"), text);
}

TEST_F(FileSystemTest, AtomicWriteIntoAMissingFolderFails) {
    LogCapture capture;
    // The atomic write does not create missing parent folders; a caller has to do that first.
    EXPECT_FALSE(FileSystem::WriteTextAtomically(folder / "nope" / "game.json", "x"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[FileSystem]"));
}

TEST_F(FileSystemTest, BackupKeepsThePreviousContentOnlyWhenAsked) {
    fs::path target = folder / "game.json";
    AtomicWriteOptions keep;
    keep.keepBackup = true;
    ASSERT_TRUE(FileSystem::WriteTextAtomically(target, "first", keep));
    EXPECT_FALSE(FileSystem::Exists(folder / "game.json.bak")) << "nothing to back up yet";

    // One generation is kept: this write backs up "first", and the next one replaces that backup
    // with "second".
    ASSERT_TRUE(FileSystem::WriteTextAtomically(target, "second", keep));
    ASSERT_TRUE(FileSystem::WriteTextAtomically(target, "third", keep));
    EXPECT_EQ(FileSystem::ReadText(target), "third");
    EXPECT_EQ(FileSystem::ReadText(folder / "game.json.bak"), "second");

    ASSERT_TRUE(FileSystem::WriteTextAtomically(target, "fourth"));
    // A write without keepBackup leaves an existing backup alone. It still holds "second",
    // although the content just replaced was "third".
    EXPECT_EQ(FileSystem::ReadText(folder / "game.json.bak"), "second");
}

TEST_F(FileSystemTest, AtomicWriteKeepsTheReplacedFilesPermissions) {
    fs::path target = Put("secret.json", "x");
    ::chmod(target.c_str(), 0600);
    // A new file gets 0644, as the end of this test shows, so the old mode has to be carried over
    // or a 0600 file would become readable by others.
    ASSERT_TRUE(FileSystem::WriteTextAtomically(target, "y"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ASSERT_TRUE(FileSystem::WriteTextAtomically(folder / "fresh.json", "z"));
    ASSERT_EQ(::stat((folder / "fresh.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(FileSystemPattern, MatchesGlobs) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The pattern must cover the whole name, so both "custom_12.csv.tmp" and "xcustom_1.csv" fail.
    // A "*" may match nothing, as in "custom_.csv", while "?" needs exactly one character. Letter
    // case counts.
    const Case cases[] = {
        {"custom_12.csv", "custom_*.csv", true},
        {"custom_.csv", "custom_*.csv", true},
        {"custom_12.csv.tmp", "custom_*.csv", false},
        {"xcustom_1.csv", "custom_*.csv", false},
        {"next_id.txt", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"a.png", "?.png", true},
        {"ab.png", "?.png", false},
        {"aXbXc", "a*b*c", true},
        {"aXbXd", "a*b*c", false},
        {"CUSTOM_1.csv", "custom_*.csv", false},
        {"game.json", "game.json", true},
        {"a", "a/*", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystem::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " vs " << c.pattern;
    }
}

TEST_F(FileSystemTest, ListFilesReturnsMatchingFilesSortedByName) {
    Put("custom_2.csv", "");
    Put("custom_10.csv", "");
    Put("custom_1.csv", "");
    Put("next_id.txt", "");
    // The folder's name fits the pattern, so only a check of the entry's type keeps it out of the
    // list.
    fs::create_directory(folder / "custom_9.csv");
    std::vector<fs::path> found = FileSystem::ListFiles(folder, "custom_*.csv");
    std::vector<std::string> names;
    for (const fs::path& path : found) {
        EXPECT_EQ(path.parent_path(), folder);
        names.push_back(path.filename().string());
    }
    // The order is by character, not by number: "custom_10" comes before "custom_2" because '1'
    // sorts before '2'.
    EXPECT_EQ(names, (std::vector<std::string>{"custom_1.csv", "custom_10.csv", "custom_2.csv"}));
    // Without a pattern the count is the three matching files plus next_id.txt; the folder is
    // still left out.
    EXPECT_EQ(FileSystem::ListFiles(folder).size(), 4u);
}

TEST_F(FileSystemTest, ListFilesOfAMissingFolderIsEmpty) {
    LogCapture capture;
    // The return value is the same as for an empty folder; only the warning tells the two apart.
    EXPECT_TRUE(FileSystem::ListFiles(folder / "missing", "*").empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Could not list"));
}

TEST_F(FileSystemTest, DeleteRemovesFilesButNeverFolders) {
    fs::path file = Put("share_image.png", "png");
    EXPECT_TRUE(FileSystem::DeleteFile(file));
    EXPECT_FALSE(FileSystem::Exists(file));
    EXPECT_TRUE(FileSystem::DeleteFile(file)) << "already gone counts as deleted";

    fs::create_directory(folder / "images");
    LogCapture capture;
    // The standard library's remove would delete an empty folder like this one, so DeleteFile has
    // to refuse folders explicitly.
    EXPECT_FALSE(FileSystem::DeleteFile(folder / "images"));
    EXPECT_TRUE(FileSystem::IsDirectory(folder / "images"));
}

TEST_F(FileSystemTest, CreateDirectoriesMakesParentsAndReportsObstacles) {
    EXPECT_TRUE(FileSystem::CreateDirectories(folder / "a" / "b" / "c"));
    EXPECT_TRUE(FileSystem::IsDirectory(folder / "a" / "b" / "c"));
    EXPECT_TRUE(FileSystem::CreateDirectories(folder / "a")) << "an existing folder is fine";

    Put("blocker", "");
    LogCapture capture;
    // A plain file stands where a parent folder is needed, so the path cannot be made.
    EXPECT_FALSE(FileSystem::CreateDirectories(folder / "blocker" / "inner"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Could not create the folder"));
}

TEST_F(FileSystemTest, MoveAsideNeverOverwritesAnEarlierCopy) {
    fs::path save = Put("game.json", "broken 1");
    EXPECT_EQ(FileSystem::MoveAside(save, ".corrupt"), folder / "game.json.corrupt");
    // The first call renamed the file away, so it has to be written again at the same path before
    // it can be moved a second time.
    Put("game.json", "broken 2");
    // With ".corrupt" already taken, the next copy gets ".1" added after the suffix.
    EXPECT_EQ(FileSystem::MoveAside(save, ".corrupt"), folder / "game.json.corrupt.1");
    EXPECT_FALSE(FileSystem::Exists(save));
    EXPECT_EQ(FileSystem::ReadText(folder / "game.json.corrupt"), "broken 1");
    EXPECT_EQ(FileSystem::ReadText(folder / "game.json.corrupt.1"), "broken 2");

    LogCapture capture;
    // The second move left nothing at this path, so the result is empty and a warning is logged.
    EXPECT_FALSE(FileSystem::MoveAside(save, ".corrupt"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Nothing to move aside"));
}

} // namespace
} // namespace Tovan
