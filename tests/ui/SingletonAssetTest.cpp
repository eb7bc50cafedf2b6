// Settings files read once per type from the assets: the file's values, the defaults when there is
// none (an information line, not a failure), and the defaults with the fault logged when the file is
// broken or unreadable.
#include "ui/SingletonAsset.h"

#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/scene/Scene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

using Testing::TempFolder;

// The struct names no path itself, while the tests expect settings/PaletteSettings.json, so a
// rename has to take those strings into account.
struct PaletteSettings {
    int swatches = 8;
    std::string name = "default";
    // Each key is taken only when it has the expected type, so an absent or mistyped one keeps its
    // default: {"swatches": 12} gives 12 and "default".
    void Load(const JSONNode& settings) {
        if (settings["swatches"].IsNumber()) {
            swatches = settings["swatches"].AsInt();
        }
        if (settings["name"].IsString()) {
            name = settings["name"].AsString();
        }
    }
};

class SingletonAssetTest : public ::testing::Test {
protected:
    SingletonAssetTest() : paths({}, folder.path) { scene.SetService<DataPaths>(&paths); }
    // The instance is kept per type and outlives the fixture; without the reset the next test
    // would see this one's values.
    ~SingletonAssetTest() override { SingletonAsset<PaletteSettings>::Reset(); }

    std::filesystem::path File() const {
        return folder.path / SingletonAsset<PaletteSettings>::ResourcePath();
    }

    // The order of the members matters: paths is built from folder.path, and the scene holds a
    // pointer to paths, so the scene has to be destroyed first.
    TempFolder folder;
    DataPaths paths;
    Scene scene;
    LogCapture logs;
};

TEST_F(SingletonAssetTest, TheFilesValuesAreReadOnceAndAgainAfterAReset) {
    EXPECT_EQ(SingletonAsset<PaletteSettings>::ResourcePath(), "settings/PaletteSettings.json");
    TempFolder::Write(File(), R"({"swatches": 12})");
    EXPECT_EQ(SingletonAsset<PaletteSettings>::Instance().swatches, 12);
    EXPECT_EQ(SingletonAsset<PaletteSettings>::Instance().name, "default") << "absent keys keep defaults";

    // Changing the file alone must have no effect; only Reset() makes the next Instance() read it
    // again.
    TempFolder::Write(File(), R"({"swatches": 20})");
    EXPECT_EQ(SingletonAsset<PaletteSettings>::Instance().swatches, 12) << "read once";
    SingletonAsset<PaletteSettings>::Reset();
    EXPECT_EQ(SingletonAsset<PaletteSettings>::Instance().swatches, 20);
}

TEST_F(SingletonAssetTest, WithoutAFileTheDefaultsHoldWithAnInformationLineOnly) {
    EXPECT_EQ(SingletonAsset<PaletteSettings>::Instance().swatches, 8);
    EXPECT_TRUE(logs.Contains(LogLevel::Information,
                              "[SingletonAsset] No settings at settings/PaletteSettings.json"));
    EXPECT_FALSE(logs.Contains(LogLevel::Warning, "")) << "a missing settings file is not a fault";
    EXPECT_FALSE(logs.Contains(LogLevel::Error, ""));
}

TEST_F(SingletonAssetTest, ABrokenOrUnreadableFileKeepsTheDefaultsAndSaysSo) {
    struct Case {
        const char* what;
        bool directory;
        const char* content;
    };
    const Case cases[] = {
        {"not JSON", false, "{\"swatches\": "},
        {"a folder where the file should be", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, since a folder cannot be created where its file
        // still stands.
        std::filesystem::remove_all(File());
        if (c.directory) {
            std::filesystem::create_directories(File());
        } else {
            TempFolder::Write(File(), c.content);
        }
        // A new capture for each case, so that a message from an earlier case cannot satisfy the
        // checks below.
        LogCapture caught;
        // Drops the instance of the previous case; otherwise Instance() would return it without
        // reading the new content.
        SingletonAsset<PaletteSettings>::Reset();
        EXPECT_EQ(SingletonAsset<PaletteSettings>::Instance().swatches, 8);
        // Either level will do, because the two faults need not be reported in the same way.
        EXPECT_TRUE(caught.Contains(LogLevel::Warning, "") || caught.Contains(LogLevel::Exception, ""));
        EXPECT_TRUE(caught.ContainsText("settings/PaletteSettings.json"));
    }
}

} // namespace
} // namespace Tovan
