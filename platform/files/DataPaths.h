// The two folders the game reads and writes: the player's persistent data folder and the
// read-only assets. Resolved once at start-up and passed to whoever needs them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// Everything the resolution looks at. The defaults describe the running process; tests replace
// them to check the search order without touching the real environment.
struct DataPathsSources {
    // The value of --data-dir; empty when the option was not given.
    std::filesystem::path dataDirOption;
    // An explicit assets folder (a command-line option); empty when not given.
    std::filesystem::path assetsOption;
    // Looks up an environment variable; empty means the process environment.
    std::function<std::optional<std::string>(const std::string& name)> getEnvironment;
    // The running executable; empty means the one /proc/self/exe names.
    std::filesystem::path executablePath;
    // The source tree's assets/ and the install prefix's share/hueset; nothing means the values
    // this build was configured with.
    std::optional<std::filesystem::path> sourceAssets;
    std::optional<std::filesystem::path> installedAssets;
};

class DataPaths {
public:
    // Both folders empty; only useful as a placeholder before start-up has resolved them.
    DataPaths() = default;
    // Uses the given folders as they are.
    DataPaths(std::filesystem::path dataFolder, std::filesystem::path assetsFolder);

    // The data folder is --data-dir when given, else $XDG_DATA_HOME/hueset (an absolute
    // XDG_DATA_HOME only), else ~/.local/share/hueset. The assets folder is the first existing
    // folder of AssetCandidates(). Missing assets are logged as an error and leave
    // AssetsFolder() empty; nothing is created on disk.
    static DataPaths Resolve(const DataPathsSources& sources = {});
    // The assets folders to try, in order: the explicit option, $HUESET_ASSETS, the source
    // tree's assets/ (a run from the build tree), <executable folder>/../share/hueset (an
    // install that was moved), then the configured install prefix. Empty entries are left out.
    static std::vector<std::filesystem::path> AssetCandidates(const DataPathsSources& sources);

    // Absolute path of the player's data folder.
    const std::filesystem::path& DataFolder() const { return dataFolder; }
    // Absolute path of the assets folder, empty when none was found.
    const std::filesystem::path& AssetsFolder() const { return assetsFolder; }
    bool HasAssets() const { return !assetsFolder.empty(); }

    // Creates the data folder if needed. False with a log line when it cannot exist.
    bool CreateDataFolder() const;

    // A path inside the data folder or the assets folder. Nothing (with a log line) when
    // `relative` could leave that folder: empty, absolute, or with a ".." part.
    std::optional<std::filesystem::path> InData(std::string_view relative) const;
    std::optional<std::filesystem::path> InAssets(std::string_view relative) const;

    // An environment variable as `sources` sees it; nothing when it is not set.
    static std::optional<std::string> Environment(const DataPathsSources& sources, const std::string& name);
    // The player's home folder: $HOME, else the user database's entry; empty when neither knows.
    static std::filesystem::path HomeFolder(const DataPathsSources& sources);

    // Whether a path stays inside whatever folder it is joined to.
    static bool IsSafeRelativePath(std::string_view relative);

private:
    std::filesystem::path dataFolder;
    std::filesystem::path assetsFolder;
};

} // namespace Tovan
