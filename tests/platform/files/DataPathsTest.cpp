// Where the data and assets folders are found, from options, environment and executable place.
#include "platform/files/DataPaths.h"

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace Tovan {
namespace {

namespace fs = std::filesystem;

// Sources supplies a full set of resolver inputs, and a test then overrides single fields such as
// dataDirOption or assetsOption before passing them to DataPaths::Resolve. The map given to
// Sources is the whole environment that the resolver can see through getEnvironment.
class DataPathsTest : public ::testing::Test {
protected:
    // Sources that see only the given variables and the test's own folders, never the machine's.
    DataPathsSources Sources(std::map<std::string, std::string> variables) const {
        DataPathsSources sources;
        // The map is captured by value because the returned sources outlive the parameter. A
        // variable set to "" comes back as an empty string and an unset one as nullopt, so the two
        // stay distinct cases.
        sources.getEnvironment = [variables](const std::string& name) -> std::optional<std::string> {
            auto found = variables.find(name);
            if (found == variables.end()) {
                return std::nullopt;
            }
            return found->second;
        };
        // Nothing is created for these paths; a test that needs a candidate to exist has to make
        // the folder itself. The assets test expects prefix/share/hueset for this executable,
        // which is ../share/hueset seen from its bin folder.
        sources.executablePath = root / "prefix" / "bin" / "hueset";
        sources.sourceAssets = root / "source" / "assets";
        sources.installedAssets = root / "installed" / "share" / "hueset";
        return sources;
    }

    Testing::TempFolder scratch{"paths"};
    // Members are initialised in declaration order, so scratch has to stay above root.
    fs::path root = scratch.path;
};

// The first two rows also set the lower-ranked sources, so they prove precedence and not mere
// support. The option is taken as it stands, while "hueset" is appended to the XDG folder and
// ".local/share/hueset" to HOME.
TEST_F(DataPathsTest, DataFolderFollowsOptionThenXdgThenHome) {
    struct Case {
        const char* name;
        std::string option;
        std::map<std::string, std::string> variables;
        fs::path expected;
    };
    const Case cases[] = {
        {"option wins", "/srv/saves", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/srv/saves"},
        {"xdg", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/hueset"},
        {"relative xdg is ignored",
         "",
         {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/hueset"},
        {"empty xdg is ignored",
         "",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/hueset"},
        {"home", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/hueset"},
    };
    for (const Case& c : cases) {
        DataPathsSources sources = Sources(c.variables);
        sources.dataDirOption = c.option;
        EXPECT_EQ(DataPaths::Resolve(sources).DataFolder(), c.expected) << c.name;
    }
}

TEST_F(DataPathsTest, RelativeDataOptionBecomesAbsolute) {
    DataPathsSources sources = Sources({{"HOME", "/home/p"}});
    // Path equality compares element by element without resolving "..", so the result must already
    // be normalised: a plain join would end in saves/../run1 and differ from run1.
    sources.dataDirOption = "saves/../run1";
    EXPECT_EQ(DataPaths::Resolve(sources).DataFolder(), (fs::current_path() / "run1"));
}

TEST_F(DataPathsTest, AssetsComeFromTheFirstExistingCandidate) {
    const fs::path option = root / "option";
    const fs::path variable = root / "variable";
    const fs::path source = root / "source" / "assets";
    const fs::path relocated = root / "prefix" / "share" / "hueset";
    const fs::path installed = root / "installed" / "share" / "hueset";
    struct Case {
        std::vector<fs::path> existing;
        fs::path expected;
    };
    // Each row leaves out the winner of the row before, which walks down the whole ranking:
    // option, variable, relocated, source, installed.
    const Case cases[] = {
        {{option, variable, source, relocated, installed}, option},
        {{variable, source, relocated, installed}, variable},
        // An installed copy beside the executable wins over a source tree that still exists.
        {{source, relocated, installed}, relocated},
        {{source, installed}, source},
        {{installed}, installed},
    };
    for (const Case& c : cases) {
        // Folders made for the previous row would otherwise still exist and win again.
        fs::remove_all(root);
        for (const fs::path& folder : c.existing) {
            fs::create_directories(folder);
        }
        // The option and the variable are set in every row, even when their folders are missing,
        // so the later rows also show that a named but absent folder falls through to the next
        // candidate.
        DataPathsSources sources = Sources({{"HOME", "/home/p"}, {"HUESET_ASSETS", variable.string()}});
        sources.assetsOption = option;
        DataPaths paths = DataPaths::Resolve(sources);
        EXPECT_TRUE(paths.HasAssets());
        EXPECT_EQ(paths.AssetsFolder(), c.expected);
    }
}

TEST_F(DataPathsTest, MissingAssetsAreReportedNotInvented) {
    LogCapture capture;
    DataPathsSources sources = Sources({{"HOME", "/home/p"}, {"HUESET_ASSETS", (root / "nowhere").string()}});
    DataPaths paths = DataPaths::Resolve(sources);
    EXPECT_FALSE(paths.HasAssets());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[DataPaths] No assets folder found"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "nowhere does not exist"));
    // Resolving may only look for folders; it must not create the one that the variable names.
    EXPECT_FALSE(fs::exists(root / "nowhere"));
}

TEST_F(DataPathsTest, TheRealProcessFindsTheSourceAssets) {
    // Run from the build tree with nothing overridden, the configured source folder is the answer.
    DataPathsSources sources;
    // Answering HOME alone keeps an XDG_DATA_HOME or HUESET_ASSETS set in the tester's shell from
    // changing the result.
    sources.getEnvironment = [](const std::string& name) -> std::optional<std::string> {
        if (name == "HOME") {
            return "/home/p";
        }
        return std::nullopt;
    };
    EXPECT_EQ(DataPaths::Resolve(sources).AssetsFolder(), fs::path(HUESET_SOURCE_ASSETS).lexically_normal());
}

TEST_F(DataPathsTest, CreateDataFolderMakesTheWholePath) {
    // The parent "deep" does not exist yet, so creating just the last level would fail.
    DataPaths paths(root / "deep" / "hueset", {});
    EXPECT_TRUE(paths.CreateDataFolder());
    EXPECT_TRUE(fs::is_directory(root / "deep" / "hueset"));
}

TEST(DataPathsJoin, RefusesPathsThatLeaveTheFolder) {
    DataPaths paths("/data/hueset", "/assets");
    struct Case {
        const char* relative;
        bool accepted;
    };
    // A ".." counts only as a whole path element, so "a..b/c" passes. "SaveFiles/../../outside"
    // goes one level down and two up, ending above the folder. "SaveFiles/.." stays inside but
    // names the folder itself, and is refused just as the empty path is.
    const Case cases[] = {
        {"SaveFiles/game.json", true},
        {"CustomPictures/custom_3.csv", true},
        {"./images/share_image.png", true},
        {"a..b/c", true},
        {"", false},
        {"/etc/passwd", false},
        {"../outside", false},
        {"SaveFiles/../../outside", false},
        {"SaveFiles/..", false},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps an earlier refusal from satisfying this row's log
        // check.
        LogCapture capture;
        std::optional<fs::path> joined = paths.InData(c.relative);
        EXPECT_EQ(joined.has_value(), c.accepted) << c.relative;
        EXPECT_EQ(paths.InAssets(c.relative).has_value(), c.accepted) << c.relative;
        if (joined) {
            // The comparison is by path element, so "./images/share_image.png" must keep its "."
            // in the joined result.
            EXPECT_EQ(*joined, fs::path("/data/hueset") / c.relative);
        } else {
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "[DataPaths] Refusing")) << c.relative;
        }
    }
}

} // namespace
} // namespace Tovan
