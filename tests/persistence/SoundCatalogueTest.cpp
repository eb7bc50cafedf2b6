// Reading the sound catalogue: the game's own catalogue and its files, defaults, shared clips, and
// bad entries that are left out with an error while the rest still load.
#include "persistence/SoundCatalogue.h"

#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

using Testing::TempFolder;

// Checks how catalogue text and asset files turn into SoundInfo records. The fixture writes one
// clip file into a temp folder, and Parse reads literal JSON against that folder, so an entry
// naming sounds/a.wav resolves while other names can fail. Tests of bad input open a LogCapture
// before reading, then check both the records that survive and the message logged. The silent
// backend records its calls, which lets a test count how often a clip was loaded. Two tests go
// through Load with a DataPaths instead, to cover finding the catalogue itself.
class SoundCatalogueTest : public ::testing::Test {
protected:
    // Four bytes are no playable WAV, but entries naming this file are still expected to be kept,
    // so the tests need no real audio.
    SoundCatalogueTest() { TempFolder::Write(folder.path / "sounds" / "a.wav", "RIFF"); }

    std::vector<SoundInfo> Parse(const std::string& text) {
        return SoundCatalogue::Parse(text, folder.path, audio);
    }

    TempFolder folder;
    NullAudio audio;
};

TEST_F(SoundCatalogueTest, TheGamesCatalogueNamesFilesThatExist) {
    DataPaths paths("/nonexistent-data", HUESET_SOURCE_ASSETS);
    LogCapture log;
    std::vector<SoundInfo> infos = SoundCatalogue::Load(paths, audio);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front().text;

    std::vector<std::string> ids;
    for (const SoundInfo& info : infos) {
        ids.push_back(info.id);
        EXPECT_NE(info.audioClip, nullptr) << info.id;
        EXPECT_GT(info.clipVolume, 0) << info.id;
    }
    // The order is checked as well as the ids, and taking back() as the music below depends on it.
    EXPECT_EQ(ids, (std::vector<std::string>{"button_click", "button_back", "paint", "color_complete",
                                             "picture_complete", "music"}));
    const SoundInfo& music = infos.back();
    EXPECT_EQ(music.type, SoundType::Music);
    EXPECT_TRUE(music.playAndLoopOnStart);
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge value for an empty
    // list.
    for (size_t i = 0; i + 1 < infos.size(); ++i) {
        EXPECT_EQ(infos[i].type, SoundType::SoundEffect) << infos[i].id;
        EXPECT_FALSE(infos[i].playAndLoopOnStart) << infos[i].id;
    }
}

TEST_F(SoundCatalogueTest, AbsentFieldsTakeTheirDefaultsAndVolumesAreClamped) {
    // A volume out of range does not cost the entry its place: 3 becomes 1, -1 becomes 0, and all
    // three entries stay.
    std::vector<SoundInfo> infos = Parse(R"({"sounds": [
        {"id": "plain", "file": "sounds/a.wav"},
        {"id": "loud", "file": "sounds/a.wav", "type": "music", "volume": 3, "play_and_loop_on_start": true},
        {"id": "negative", "file": "sounds/a.wav", "volume": -1}]})");
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0].type, SoundType::SoundEffect);
    EXPECT_EQ(infos[0].clipVolume, 1.0f);
    EXPECT_FALSE(infos[0].playAndLoopOnStart);
    EXPECT_EQ(infos[1].type, SoundType::Music);
    EXPECT_EQ(infos[1].clipVolume, 1.0f);
    EXPECT_TRUE(infos[1].playAndLoopOnStart);
    EXPECT_EQ(infos[2].clipVolume, 0.0f);
    EXPECT_EQ(infos[0].audioClip, infos[2].audioClip) << "one file is loaded once and shared";
    EXPECT_EQ(audio.Count(NullAudio::CallKind::Load), 1);
}

TEST_F(SoundCatalogueTest, BadEntriesAreLeftOutWithAnErrorAndTheOthersStay) {
    struct Case {
        const char* name;
        const char* entry;
        const char* message;
    };
    // An absent file name reads as an empty one, hence the quoted "". Names that leave the assets
    // folder are refused with that same wording, not reported as missing files.
    const Case cases[] = {
        {"no id", R"({"file": "sounds/a.wav"})", "[SoundCatalogue] Sound 0 has no id and is left out"},
        {"unknown type", R"({"id": "x", "file": "sounds/a.wav", "type": "speech"})",
         "[SoundCatalogue] Sound \"x\" has the unknown type \"speech\""},
        {"missing file", R"({"id": "x", "file": "sounds/gone.wav"})", "of sound \"x\" is missing"},
        {"no file", R"({"id": "x"})", "names the file \"\""},
        {"outside the assets", R"({"id": "x", "file": "../secret.wav"})", "names the file \"../secret.wav\""},
        {"absolute path", R"({"id": "x", "file": "/etc/passwd"})", "names the file \"/etc/passwd\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The bad entry goes first, so it has index 0 as the "no id" message expects, and the good
        // one after it shows that reading carries on.
        std::vector<SoundInfo> infos =
            Parse(std::string(R"({"sounds": [)") + c.entry + R"(, {"id": "good", "file": "sounds/a.wav"}]})");
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(infos[0].id, "good");
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
}

TEST_F(SoundCatalogueTest, AnUnusableCatalogueGivesNoSounds) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "{\"sounds\": [", "[SoundCatalogue] The sound catalogue is not valid: JSON Parse"},
        {"no list", R"({"sound": []})", "[SoundCatalogue] The sound catalogue has no \"sounds\" list"},
        {"list of the wrong kind", R"({"sounds": {"id": "x"}})", "has no \"sounds\" list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        LogCapture log;
        EXPECT_TRUE(Parse(c.text).empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
}

TEST_F(SoundCatalogueTest, AMissingCatalogueOrAssetsFolderIsAnError) {
    LogCapture log;
    // The temp folder holds only the clip, so here the assets folder exists without a catalogue.
    // The second call passes an empty assets path, which has its own message.
    EXPECT_TRUE(SoundCatalogue::Load(DataPaths(folder.path, folder.path), audio).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SoundCatalogue] Cannot read the sound catalogue"));
    log.Clear();
    EXPECT_TRUE(SoundCatalogue::Load(DataPaths(folder.path, {}), audio).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SoundCatalogue] There is no assets folder"));
}

} // namespace
} // namespace Tovan
