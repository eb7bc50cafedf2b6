// The always-scrambled save utility: round trips, the scrambled form on disk, crash-safe writes and
// unreadable files.
#include "persistence/Utils.h"

#include "persistence/Utilities.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/scene/Scene.h"
#include "tests/support/FullDiskAfter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Tovan::Fieldkit {
namespace {

namespace fs = std::filesystem;
using Testing::TempFolder;

// Checks a save utility that stores a JSON record scrambled with a 16-bit key and unscrambles it
// on reading. Tests save ads.json through SaveToFile and look at it from two sides: the raw text,
// undone by hand with EncryptDecrypt, and the record that LoadSaveFile returns. A failed write
// gives false and logs the path, while a file that is not there gives no value. The scene needs
// its DataPaths service before the save folder is asked for, which the fixture sees to while
// building saveFolder.
class UtilsTest : public ::testing::Test {
protected:
    TempFolder folder;
    DataPaths paths{folder.path, {}};
    Scene scene;
    // Members are initialised in the order they are declared, so this one has to stay below paths
    // and scene, which its initialiser uses.
    std::string saveFolder = [this] {
        scene.SetService<DataPaths>(&paths);
        return Utils::SaveFolderPath();
    }();
    fs::path File() const { return fs::path(saveFolder) / "ads.json"; }
};

TEST_F(UtilsTest, SavedRecordIsScrambledOnDiskAndReadsBack) {
    EXPECT_EQ(saveFolder, folder.path.string() + "/SaveFiles");
    SaveRecord record{{"interstitial_count", 3}, {"consent", "obtained"}, {"removed", false}};
    ASSERT_TRUE(Utils::SaveToFile(record, saveFolder, "ads"));
    std::string stored = TempFolder::Read(File());
    EXPECT_EQ(stored.find("consent"), std::string::npos);
    EXPECT_EQ(Utilities::EncryptDecrypt(stored, Utils::DefaultKey),
              Utilities::ConvertToJsonString(record, false));

    std::optional<JSONNode> node = Utils::LoadSaveFile(saveFolder, "ads");
    ASSERT_TRUE(node);
    EXPECT_EQ((*node)["interstitial_count"].AsInt(), 3);
    EXPECT_EQ((*node)["consent"].AsString(), "obtained");
    EXPECT_FALSE((*node)["removed"].AsBool());
}

TEST_F(UtilsTest, AKeyKeptAsASettingIsUsedBothWays) {
    const std::uint16_t key = 0x02C4;
    ASSERT_TRUE(Utils::SaveToFile(SaveRecord{{"n", 1}}, saveFolder, "ads", key));
    EXPECT_EQ(Utilities::EncryptDecrypt(TempFolder::Read(File()), key), R"({"n":1})");
    std::optional<JSONNode> node = Utils::LoadSaveFile(saveFolder, "ads", key);
    ASSERT_TRUE(node);
    EXPECT_EQ((*node)["n"].AsInt(), 1);
}

TEST_F(UtilsTest, MissingFileIsNothing) {
    EXPECT_FALSE(Utils::LoadSaveFile(saveFolder, "ads"));
    // An empty folder path is treated like a missing file.
    EXPECT_FALSE(Utils::LoadSaveFile("", "ads"));
}

TEST_F(UtilsTest, FailedWriteIsLoggedWithThePathAndKeepsTheOldFile) {
    ASSERT_TRUE(Utils::SaveToFile(SaveRecord{{"n", 1}}, saveFolder, "ads"));
    // The padding takes the record far past the 100 given to FullDiskAfter, so the write breaks
    // off part-way.
    SaveRecord big{{"n", 2}, {"pad", std::string(10000, 'x')}};
    LogCapture log;
    EXPECT_FALSE(Utils::SaveToFile(big, saveFolder, "ads", Utils::DefaultKey, Testing::FullDiskAfter(100)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An exception occured while saving to " + File().string()));
    EXPECT_EQ((*Utils::LoadSaveFile(saveFolder, "ads"))["n"].AsInt(), 1);
    // Neither a half-written file nor a backup may be left: only one save has succeeded so far, so
    // there was no earlier version to keep.
    EXPECT_EQ(TempFolder::Names(saveFolder), std::vector<std::string>{"ads.json"});

    log.Clear();
    // Here the record itself is refused, because a null cannot be turned into save text, yet the
    // caller gets the same false and the same message.
    EXPECT_FALSE(Utils::SaveToFile(SaveRecord{{"n", nullptr}}, saveFolder, "ads"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An exception occured while saving to " + File().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "null"));
}

TEST_F(UtilsTest, UnscrambledOrBrokenFileIsSetAsideAndTheBackupRead) {
    ASSERT_TRUE(Utils::SaveToFile(SaveRecord{{"n", 1}}, saveFolder, "ads"));
    // The second save keeps the first as its backup. Overwriting the main file then loses n = 2,
    // and the read falls back to n = 1.
    ASSERT_TRUE(Utils::SaveToFile(SaveRecord{{"n", 2}}, saveFolder, "ads"));
    // Plain JSON is not what this utility stores: unscrambled it is no JSON at all.
    TempFolder::Write(File(), R"({"n":3})");
    LogCapture log;
    std::optional<JSONNode> node = Utils::LoadSaveFile(saveFolder, "ads");
    ASSERT_TRUE(node);
    EXPECT_EQ((*node)["n"].AsInt(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Utils] The save file"));
    EXPECT_EQ(TempFolder::Names(saveFolder).size(), 2u); // the backup and the set-aside file
}

} // namespace
} // namespace Tovan::Fieldkit
