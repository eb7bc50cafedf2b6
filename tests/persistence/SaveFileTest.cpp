// Crash-safe replacement with a backup, and reading with limits: unreadable files are set aside
// and the backup used, or the save counts as absent.
#include "persistence/SaveFile.h"

#include "platform/core/Log.h"
#include "tests/support/FullDiskAfter.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>

namespace Tovan {
namespace {

namespace fs = std::filesystem;
using Testing::TempFolder;

// GoogleTest builds a new fixture for each test, so each starts with its own folder and default
// options. `folder` must be declared first because `game` and `backup` are initialised from its
// path.
class SaveFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path game = folder.path / "game.json";
    fs::path backup = folder.path / "game.json.bak";
    // A lambda called on the spot fills the options inside the member initialiser. The fixed `now`
    // makes the names of files set aside predictable: they end in .corrupt-20250301T101500Z.
    SaveFileReadOptions options = [] {
        SaveFileReadOptions o;
        // 2025-03-01 10:15:00 UTC
        o.now = std::chrono::system_clock::time_point(std::chrono::seconds(1740824100));
        o.logTag = "[SaveManager]";
        return o;
    }();

    // Comparisons with this list are exact, so they catch any stray file as well as a missing one,
    // and they depend on the order of the names.
    std::vector<std::string> Names() const { return TempFolder::Names(folder.path); }
};

TEST_F(SaveFileTest, ReplacingKeepsThePreviousFileAsTheBackup) {
    // With nothing to replace, the first write leaves no backup. The third moves 2 into the backup
    // and 1 is gone, so just one earlier generation is kept.
    SaveFile::Write(game, R"({"coins":1})");
    EXPECT_EQ(Names(), std::vector<std::string>{"game.json"});
    SaveFile::Write(game, R"({"coins":2})");
    SaveFile::Write(game, R"({"coins":3})");
    EXPECT_EQ(TempFolder::Read(game), R"({"coins":3})");
    EXPECT_EQ(TempFolder::Read(backup), R"({"coins":2})");
    EXPECT_EQ(Names(), (std::vector<std::string>{"game.json", "game.json.bak"}));
}

TEST_F(SaveFileTest, AWriteThatFailsHalfwayLeavesFileAndBackupWholeAndNoTemporaryFile) {
    // Two writes come first so that both a file and a backup exist, with different contents,
    // before any write fails.
    SaveFile::Write(game, R"({"coins":1})");
    SaveFile::Write(game, R"({"coins":2})");
    const std::string big(100000, 'x');
    // The budgets run from failing at once to stopping one byte short of the 100000 to be written.
    // The files carry over between rounds, so a single failed write that touched the backup would
    // show in this round or a later one.
    for (std::size_t budget : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{99999}}) {
        LogCapture log;
        EXPECT_THROW(SaveFile::Write(game, big, Testing::FullDiskAfter(budget)), std::runtime_error)
            << budget;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left on device")) << budget;
        EXPECT_EQ(TempFolder::Read(game), R"({"coins":2})") << budget;
        EXPECT_EQ(TempFolder::Read(backup), R"({"coins":1})") << budget;
        EXPECT_EQ(Names(), (std::vector<std::string>{"game.json", "game.json.bak"})) << budget;
    }
}

// A missing main file ends the read before the backup is considered, and without a message. The
// backup serves only when the main file exists but can't be read.
TEST_F(SaveFileTest, MissingFileIsNothingAndABackupAloneIsNotBroughtBack) {
    LogCapture log;
    EXPECT_FALSE(SaveFile::Read(game, options));
    TempFolder::Write(backup, R"({"coins":9})");
    EXPECT_FALSE(SaveFile::Read(game, options));
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(SaveFileTest, UnreadableFileIsSetAsideAndTheBackupRead) {
    // The brackets balance and the 140 characters are under the size limit, so depth alone makes
    // this text unreadable.
    const std::string tooDeep = std::string(70, '[') + std::string(70, ']');
    struct Case {
        const char* name;
        std::string content;
        std::uintmax_t maxBytes;
    };
    // The padded case is well-formed JSON and fails on size alone. The empty file exists, so it
    // counts as unreadable and leads to the backup, unlike a missing one.
    const Case cases[] = {
        {"cut off in the middle of a write", R"({"coins":12,"pla)", 1000},
        {"too many closing brackets", R"({"coins":12}})", 1000},
        {"text ending inside quotes", R"({"coins":12,"id":"p_1)", 1000},
        {"nested too deeply", tooDeep, 1000},
        {"larger than the limit", R"({"coins":12,"padding":")" + std::string(2000, ' ') + "\"}", 1000},
        {"empty", "", 1000},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder because `now` is fixed: in a shared one, later cases would
        // find the set-aside name already taken.
        TempFolder fresh;
        fs::path file = fresh.path / "game.json";
        TempFolder::Write(file, c.content);
        TempFolder::Write(SaveFile::BackupPath(file), R"({"coins":11})");
        options.maxBytes = c.maxBytes;
        LogCapture log;
        std::optional<JSONNode> node = SaveFile::Read(file, options);
        ASSERT_TRUE(node) << c.name;
        // The backup holds 11 while the damaged texts with coins hold 12, so the value shows which
        // file was read.
        EXPECT_EQ((*node)["coins"].AsInt(), 11) << c.name;
        // The bad file is renamed and the backup stays where it is. Reading does not write a new
        // game.json from the backup; that name remains free until the next write.
        EXPECT_EQ(TempFolder::Names(fresh.path),
                  (std::vector<std::string>{"game.json.bak", "game.json.corrupt-20250301T101500Z"}))
            << c.name;
        EXPECT_EQ(TempFolder::Read(fresh.path / "game.json.corrupt-20250301T101500Z"), c.content) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SaveManager] The save file")) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SaveManager] Loaded the backup")) << c.name;
    }
}

TEST_F(SaveFileTest, UnreadableFileAndBackupAreBothSetAsideAndTheSaveIsAbsent) {
    TempFolder::Write(game, "{\"coins\":");
    TempFolder::Write(backup, "not json}");
    LogCapture log;
    // With both files unreadable the result is the same as for a missing save. Each is kept under
    // its own name plus the suffix, so the backup's name still contains .bak.
    EXPECT_FALSE(SaveFile::Read(game, options));
    EXPECT_EQ(Names(), (std::vector<std::string>{"game.json.bak.corrupt-20250301T101500Z",
                                                 "game.json.corrupt-20250301T101500Z"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is unreadable too"));

    // A second bad file in the same second does not overwrite the first one set aside.
    TempFolder::Write(game, "]");
    EXPECT_FALSE(SaveFile::Read(game, options));
    EXPECT_EQ(TempFolder::Read(folder.path / "game.json.corrupt-20250301T101500Z"), "{\"coins\":");
    // The name for this second is taken, so a counter is appended: .1 for the second file. Both
    // damaged texts survive.
    EXPECT_EQ(TempFolder::Read(folder.path / "game.json.corrupt-20250301T101500Z.1"), "]");
}

TEST_F(SaveFileTest, AnUnreadableFileWithNoBackupIsSetAsideAndAbsent) {
    TempFolder::Write(game, "{");
    LogCapture log;
    EXPECT_FALSE(SaveFile::Read(game, options));
    EXPECT_EQ(Names(), std::vector<std::string>{"game.json.corrupt-20250301T101500Z"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There is no backup"));
}

TEST_F(SaveFileTest, DecoderFailuresCountAsUnreadable) {
    TempFolder::Write(game, "stored");
    TempFolder::Write(backup, "kept");
    // The decoder runs on the text of the main file and of the backup alike, before parsing.
    // "stored" throws, which sends the read on to the backup, where "kept" decodes to coins 5. The
    // exception's own text ends up in the log.
    options.decode = [](std::string_view text) -> std::string {
        if (text == "stored") {
            throw std::invalid_argument("not scrambled text");
        }
        return R"({"coins":5})";
    };
    LogCapture log;
    std::optional<JSONNode> node = SaveFile::Read(game, options);
    ASSERT_TRUE(node);
    EXPECT_EQ((*node)["coins"].AsInt(), 5);
    EXPECT_TRUE(log.ContainsText("not scrambled text"));
}

TEST_F(SaveFileTest, BareWordsReadAsBooleansNullNumbersOrTextAndTheFileStays) {
    struct Case {
        const char* content;
        const char* key;
        // What the value reads as: kind, text and number.
        const char* kind;
        const char* text;
        // Text that isn't a number and null both read as 0, and true reads as 1.
        double number;
    };
    // Booleans match in any letter case, but only lower-case null is null; NULL becomes text.
    // Numbers lose a leading plus or extra zeros, and .5 gains its zero. 12345678901234567890 is
    // beyond a signed 64-bit integer yet keeps all its digits as text. Spaces between bare words
    // are dropped, so two words reads as twowords. Keys may be bare too, and a bare true as a key
    // is the text "true".
    const Case cases[] = {
        {R"({"on": TRUE})", "on", "bool", "true", 1},
        {R"({"on": False})", "on", "bool", "false", 0},
        {"{\"on\":\n  fAlSe\n}", "on", "bool", "false", 0},
        {R"({"on": null})", "on", "null", "", 0},
        {R"({"on": NULL})", "on", "text", "NULL", 0},
        {R"({"coins": +12})", "coins", "number", "12", 12},
        {R"({"coins": 007})", "coins", "number", "7", 7},
        {R"({"coins": .5})", "coins", "number", "0.5", 0.5},
        {R"({"coins": 12345678901234567890})", "coins", "number", "12345678901234567890",
         12345678901234567890.0},
        {R"({"id": meadow_07})", "id", "text", "meadow_07", 0},
        {R"({"id": two words})", "id", "text", "twowords", 0},
        {R"({"id": inf})", "id", "text", "inf", 0},
        {R"({"id": a\b})", "id", "text", "a\\b", 0},
        {R"({id: 5})", "id", "number", "5", 5},
        {R"({true: 5})", "true", "number", "5", 5},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        fs::path file = fresh.path / "game.json";
        TempFolder::Write(file, c.content);
        LogCapture log;
        std::optional<JSONNode> node = SaveFile::Read(file, options);
        ASSERT_TRUE(node) << c.content;
        JSONNode value = (*node)[c.key];
        std::string kind = value.IsBool()     ? "bool"
                           : value.IsNull()   ? "null"
                           : value.IsNumber() ? "number"
                           : value.IsString() ? "text"
                                              : "other";
        EXPECT_EQ(kind, c.kind) << c.content;
        EXPECT_EQ(value.AsString(), c.text) << c.content;
        EXPECT_DOUBLE_EQ(value.AsDouble(), c.number) << c.content;
        // These texts count as readable: the file is neither renamed nor rewritten, and nothing is
        // logged.
        EXPECT_EQ(TempFolder::Names(fresh.path), std::vector<std::string>{"game.json"}) << c.content;
        EXPECT_TRUE(log.Messages().empty()) << c.content;
    }
}

TEST_F(SaveFileTest, BareWordsDoNotMakeBrokenTextsReadable) {
    // Each text has a fault in structure that quoting a word can't mend: an empty element, a
    // missing colon, a bracket closed by a brace, an object left open, or a quoted string touching
    // other text. With no backup here, the save is absent.
    for (const char* content : {R"({"on": [true,,false]})", R"({"on" true})", R"({"a": [1 2}})", "{on",
                                R"({"on": tru"e"})", R"({"a": "b" c})"}) {
        TempFolder fresh;
        fs::path file = fresh.path / "game.json";
        TempFolder::Write(file, content);
        LogCapture log;
        EXPECT_FALSE(SaveFile::Read(file, options)) << content;
        EXPECT_EQ(TempFolder::Names(fresh.path),
                  std::vector<std::string>{"game.json.corrupt-20250301T101500Z"})
            << content;
    }
}

// The stored text is 2 + 199 * 2 + 1 = 401 bytes; with 200 words quoted it would be 801. Setting
// the limit to 401 passes only if the size is taken before quoting, and shows that the limit
// itself is allowed.
TEST_F(SaveFileTest, TheSizeLimitHoldsForTheStoredTextNotItsQuotedForm) {
    // 200 bare words of one letter grow by two quotes each when read.
    std::string words = "[a";
    for (int i = 1; i < 200; ++i) {
        words += ",a";
    }
    words += "]";
    options.maxBytes = words.size();
    TempFolder::Write(game, words);
    std::optional<JSONNode> node = SaveFile::Read(game, options);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Count(), 200);
    EXPECT_EQ((*node)[199].AsString(), "a");

    // One byte less refuses the same file, which the successful read above left in place.
    options.maxBytes = words.size() - 1;
    LogCapture log;
    EXPECT_FALSE(SaveFile::Read(game, options));
    EXPECT_TRUE(log.ContainsText("more than the limit"));
}

TEST_F(SaveFileTest, ARecordOfTheWrongShapeIsSetAsideLikeOneThatDoesNotParse) {
    // The check is opt-in: the size test reads a bare array without it. The contents below all
    // parse, including the bare word hello, so it is the shape alone that sends the read to the
    // backup.
    options.shapeCheck = SaveFile::ObjectShape;
    for (const char* content : {"[]", R"("hello")", "null", "hello", "12"}) {
        TempFolder fresh;
        fs::path file = fresh.path / "game.json";
        TempFolder::Write(file, content);
        TempFolder::Write(SaveFile::BackupPath(file), R"({"coins":11})");
        LogCapture log;
        std::optional<JSONNode> node = SaveFile::Read(file, options);
        ASSERT_TRUE(node) << content;
        EXPECT_EQ((*node)["coins"].AsInt(), 11) << content;
        EXPECT_EQ(TempFolder::Read(fresh.path / "game.json.corrupt-20250301T101500Z"), content);
        EXPECT_TRUE(log.ContainsText("does not have the shape of a save: it is not an object")) << content;
    }
}

TEST(SaveFileSuffix, NamesTheUtcSecond) {
    using namespace std::chrono;
    EXPECT_EQ(SaveFile::CorruptSuffix(system_clock::time_point(seconds(0))), ".corrupt-19700101T000000Z");
    // The extra 999 milliseconds must be cut off, not rounded up to 10:15:01.
    EXPECT_EQ(SaveFile::CorruptSuffix(system_clock::time_point(seconds(1740824100) + milliseconds(999))),
              ".corrupt-20250301T101500Z");
}

} // namespace
} // namespace Tovan
