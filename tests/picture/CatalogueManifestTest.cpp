// The catalogue manifest: what it accepts, what it leaves out with an error, its caps, and reading
// the picture files it names.
#include "picture/CatalogueManifest.h"

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

// A manifest whose first category is `category` (JSON text) and whose second is always fine.
std::string WithCategory(const std::string& category) {
    // The given category takes index 0 and "food" index 1, so when the first one is left out,
    // "food" moves to the front of what Parse returns. The text is pasted in as it stands, so it
    // must be one complete JSON object for the whole to stay readable.
    return R"({"categories": [)" + category +
           R"(, {"id": "food", "displayName": "Food", "pictureFiles": ["food/pear.csv"]}]})";
}

// One row of the table below: a text and what must come of it. When the first category is left
// out, firstFiles holds the files of "food", since the test looks at the first category that was
// kept.
struct ManifestCase {
    // Becomes part of the test's name, so it must be unique in the table and hold nothing but
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::string text;
    // The ids of the categories read, or nothing when the manifest is refused as a whole.
    std::optional<std::vector<std::string>> categories;
    // Files read for the first category.
    std::vector<std::string> firstFiles;
    // Empty when nothing is logged; otherwise the start of the one error logged.
    std::string error;
};

class CatalogueManifestParse : public testing::TestWithParam<ManifestCase> {};

// Runs once for each row. Result and log are checked together, so a row fails when Parse drops
// something silently as well as when it complains about something fine.
TEST_P(CatalogueManifestParse, ReadsOrLeavesOut) {
    const ManifestCase& c = GetParam();
    // Created before Parse so that whatever Parse logs is there for the checks at the end.
    LogCapture log;
    std::optional<CatalogueManifest> manifest = CatalogueManifest::Parse(c.text);
    // This has to stop the test on a mismatch: the next block reads *c.categories whenever a
    // manifest came back, and that optional must not be empty there.
    ASSERT_EQ(manifest.has_value(), c.categories.has_value());
    if (manifest) {
        std::vector<std::string> ids;
        for (const auto& category : manifest->Categories()) {
            ids.push_back(category.id);
        }
        EXPECT_EQ(ids, *c.categories);
        // Guards the index 0 below, which would read past the end of an empty list.
        ASSERT_FALSE(manifest->Categories().empty());
        // In "UpperCaseId" the first category is dropped, so index 0 is "food" with food/pear.csv.
        // In "RepeatedId" the first one is itself called "food" and lists no files, so it stays,
        // the second goes, and the expected list is empty.
        EXPECT_EQ(manifest->Categories()[0].pictureFiles, c.firstFiles);
    }
    if (c.error.empty()) {
        EXPECT_TRUE(log.Messages().empty());
    } else {
        // Exactly one message is accepted, so a new row should provoke one error and no more.
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].level, LogLevel::Error);
        // rfind starting at position 0 can match nowhere but at the start, which makes this a
        // prefix test. Rows can then give just the beginning of a message, as "NotJson" does up to
        // the colon.
        EXPECT_EQ(log.Messages()[0].text.rfind(c.error, 0), 0u) << log.Messages()[0].text;
    }
}

// Shared by the rows that expect an error, so they also check which class and method the log
// names.
const std::string Prefix = "[CatalogueManifest] Parse: ";

// The rows show three degrees of damage. Unreadable JSON or a missing "categories" list refuses
// the whole manifest; a bad id or display name drops that category; a bad path drops that file and
// keeps its category, so "AbsolutePath" loses /etc/x.csv but keeps ok.csv. The raw strings leave
// unescaping to JSON: A\nB becomes a name with a real line break, and a\\x.csv a path with one
// backslash. "Fine" also lists food/pear.csv in both categories, which is no error.
INSTANTIATE_TEST_SUITE_P(
    Manifests, CatalogueManifestParse,
    testing::Values(
        ManifestCase{"Fine",
                     WithCategory(R"({"id": "animals", "displayName": "Animals", "note": "tools may add keys",
                                      "pictureFiles": ["animals/cat.csv", "food/pear.csv", "top.csv"]})"),
                     std::vector<std::string>{"animals", "food"},
                     {"animals/cat.csv", "food/pear.csv", "top.csv"},
                     ""},
        ManifestCase{
            "NotJson", "{\"categories\": [", std::nullopt, {}, Prefix + "The manifest is not readable: "},
        ManifestCase{"NoCategories",
                     R"({"pictures": []})",
                     std::nullopt,
                     {},
                     Prefix + "The manifest has no \"categories\" list."},
        ManifestCase{"CategoriesNotAList",
                     R"({"categories": {"id": "animals"}})",
                     std::nullopt,
                     {},
                     Prefix + "The manifest has no \"categories\" list."},
        ManifestCase{"UpperCaseId",
                     WithCategory(R"({"id": "Animals", "displayName": "Animals"})"),
                     std::vector<std::string>{"food"},
                     {"food/pear.csv"},
                     Prefix + "Category 0 has no fitting \"id\"; it is left out."},
        ManifestCase{"NumberId",
                     WithCategory(R"({"id": 7, "displayName": "Seven"})"),
                     std::vector<std::string>{"food"},
                     {"food/pear.csv"},
                     Prefix + "Category 0 has no fitting"},
        ManifestCase{"RepeatedId",
                     WithCategory(R"({"id": "food", "displayName": "Snacks"})"),
                     std::vector<std::string>{"food"},
                     {},
                     Prefix + "The category id \"food\" is repeated; the later one is left out."},
        ManifestCase{"NoDisplayName",
                     WithCategory(R"({"id": "animals", "pictureFiles": []})"),
                     std::vector<std::string>{"food"},
                     {"food/pear.csv"},
                     Prefix + "The category \"animals\" has no fitting \"displayName\""},
        ManifestCase{"ControlInDisplayName",
                     WithCategory(R"({"id": "animals", "displayName": "A\nB"})"),
                     std::vector<std::string>{"food"},
                     {"food/pear.csv"},
                     Prefix + "The category \"animals\" has no fitting \"displayName\""},
        ManifestCase{"NoFiles",
                     WithCategory(R"({"id": "empty", "displayName": "Empty"})"),
                     std::vector<std::string>{"empty", "food"},
                     {},
                     ""},
        ManifestCase{"ParentPath",
                     WithCategory(R"({"id": "a", "displayName": "A", "pictureFiles": ["../x.csv"]})"),
                     std::vector<std::string>{"a", "food"},
                     {},
                     Prefix + "The category \"a\" lists \"../x.csv\""},
        ManifestCase{"InnerParentPath",
                     WithCategory(R"({"id": "a", "displayName": "A", "pictureFiles": ["a/../../x.csv"]})"),
                     std::vector<std::string>{"a", "food"},
                     {},
                     Prefix + "The category \"a\" lists"},
        ManifestCase{
            "AbsolutePath",
            WithCategory(R"({"id": "a", "displayName": "A", "pictureFiles": ["/etc/x.csv", "ok.csv"]})"),
            std::vector<std::string>{"a", "food"},
            {"ok.csv"},
            Prefix + "The category \"a\" lists"},
        ManifestCase{"Backslash",
                     WithCategory(R"({"id": "a", "displayName": "A", "pictureFiles": ["a\\x.csv"]})"),
                     std::vector<std::string>{"a", "food"},
                     {},
                     Prefix + "The category \"a\" lists"},
        ManifestCase{"NotCsv",
                     WithCategory(R"({"id": "a", "displayName": "A", "pictureFiles": ["cat.png"]})"),
                     std::vector<std::string>{"a", "food"},
                     {},
                     Prefix + "The category \"a\" lists \"cat.png\""},
        ManifestCase{"OnlyExtension",
                     WithCategory(R"({"id": "a", "displayName": "A", "pictureFiles": [".csv"]})"),
                     std::vector<std::string>{"a", "food"},
                     {},
                     Prefix + "The category \"a\" lists"},
        ManifestCase{"NumberPath",
                     WithCategory(R"({"id": "a", "displayName": "A", "pictureFiles": [12]})"),
                     std::vector<std::string>{"a", "food"},
                     {},
                     Prefix + "The category \"a\" lists \"12\""}),
    [](const testing::TestParamInfo<ManifestCase>& info) { return std::string(info.param.name); });

TEST(CatalogueManifest, TooLargeIsRefused) {
    LogCapture log;
    // The display name alone is as long as the cap, so the JSON around it pushes the text over.
    // The text is well formed, so the refusal cannot come from its syntax.
    std::string text = WithCategory(R"({"id": "a", "displayName": ")" +
                                    std::string(CatalogueManifest::MaxManifestBytes, 'x') + R"("})");
    // Too large a text gives no manifest at all, not one cut short.
    EXPECT_FALSE(CatalogueManifest::Parse(text).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[CatalogueManifest] Parse: The manifest is not readable"));
}

TEST(CatalogueManifest, CategoriesBeyondTheCapAreLeftOut) {
    LogCapture log;
    std::string text = R"({"categories": [)";
    // The <= is on purpose: it writes one category more than the cap, with ids from c0 upwards, so
    // exactly the last one has to go.
    for (std::size_t i = 0; i <= CatalogueManifest::MaxCategories; ++i) {
        // The std::string in the middle is needed because two plain character pointers cannot be
        // added; the comma goes before each entry but the first, as JSON allows none at the end.
        text += (i == 0 ? "" : ",") + std::string(R"({"id": "c)") + std::to_string(i) +
                R"(", "displayName": "C"})";
    }
    text += "]}";
    std::optional<CatalogueManifest> manifest = CatalogueManifest::Parse(text);
    ASSERT_TRUE(manifest.has_value());
    // Unlike too many bytes, too many categories do not refuse the manifest: those up to the cap
    // are still read.
    EXPECT_EQ(manifest->Categories().size(), CatalogueManifest::MaxCategories);
    // The number is written out here, so a different cap needs a different text.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "only the first 256 are read"));
}

TEST(CatalogueManifest, LoadsEachFileOnceAndKeepsUnreadableOnesWithTheirReason) {
    Testing::TempFolder folder;
    // Load is given the folder and finds catalogue.json in it; the picture paths are relative to
    // that same folder. Both categories list a/dog.csv and a/gone.csv, at different positions.
    folder.Put("catalogue.json", R"({"categories": [
        {"id": "animals", "displayName": "Animals", "pictureFiles": ["a/cat.csv", "a/gone.csv", "a/dog.csv"]},
        {"id": "best", "displayName": "Best", "pictureFiles": ["a/dog.csv", "a/gone.csv", "a/box.csv"]}]})");
    folder.Put("a/cat.csv", "1\ncat\n");
    folder.Put("a/dog.csv", "1\ndog\n");
    // A folder whose name ends in .csv passes the manifest's check of the path, so the trouble
    // shows up when the file is read.
    std::filesystem::create_directories(folder.path / "a" / "box.csv");

    LogCapture log;
    std::optional<CatalogueManifest> manifest = CatalogueManifest::Load(folder.path);
    ASSERT_TRUE(manifest.has_value());
    // Loading takes two steps: Load reads the manifest, and this call reads the files it names, so
    // it needs the folder again.
    std::vector<CategoryInfo> infos = manifest->LoadCategoryInfos(folder.path);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].id, "animals");
    EXPECT_EQ(infos[1].displayName, "Best");
    ASSERT_EQ(infos[0].pictureFiles.size(), 3u);
    // The dog stays at index 2, behind the missing file, because an unreadable file is not taken
    // out of the list.
    EXPECT_EQ(infos[0].pictureFiles[2].name, "a/dog.csv");
    EXPECT_EQ(infos[0].pictureFiles[2].text, "1\ndog\n");
    EXPECT_TRUE(infos[0].pictureFiles[2].IsRead());
    // The missing file keeps its place and its name, with no text and the reason.
    EXPECT_EQ(infos[0].pictureFiles[1].name, "a/gone.csv");
    EXPECT_EQ(infos[0].pictureFiles[1].text, "");
    EXPECT_EQ(infos[0].pictureFiles[1].readError, "The file does not exist.");
    ASSERT_EQ(infos[1].pictureFiles.size(), 3u);
    // A file shared by two categories brings its text to both, and a missing one its reason to
    // both.
    EXPECT_EQ(infos[1].pictureFiles[0].text, "1\ndog\n");
    EXPECT_EQ(infos[1].pictureFiles[1].readError, "The file does not exist.");
    EXPECT_EQ(infos[1].pictureFiles[2].readError, "It is a folder, not a file.");
    // The missing file is reported once, in one line, for the category that listed it first.
    int reports = 0;
    for (const LogMessage& message : log.Messages()) {
        // The comparison binds tighter than ?:, which binds tighter than +=, so this adds 1 for a
        // message that equals the whole text and 0 otherwise. Counting is used because the log may
        // hold other lines, such as one for the folder a/box.csv.
        reports += message.text == "[CatalogueManifest] LoadCategoryInfos: The picture \"a/gone.csv\" of the "
                                   "category \"animals\" cannot be read: The file does not exist. Its card "
                                   "says it cannot be opened."
                       ? 1
                       : 0;
        // "best" lists the missing file too, but no message may name it there.
        EXPECT_EQ(message.text.find("\"a/gone.csv\" of the category \"best\""), std::string::npos);
    }
    EXPECT_EQ(reports, 1);
}

TEST(CatalogueManifest, MissingManifestFailsWithItsFolder) {
    Testing::TempFolder folder;
    LogCapture log;
    // The folder is new and empty, so there is no catalogue.json to find, and the error must name
    // the folder that was searched.
    EXPECT_FALSE(CatalogueManifest::Load(folder.path).has_value());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[CatalogueManifest] Load: There is no readable manifest in \"" +
                                          folder.path.string() + "\"."));
}

} // namespace
} // namespace Tovan::Hueset
