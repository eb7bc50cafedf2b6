// Resolution of the data and assets folders from options, the environment and the executable's
// place on disk.
#include "platform/files/DataPaths.h"

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#ifndef HUESET_SOURCE_ASSETS
#define HUESET_SOURCE_ASSETS ""
#endif
#ifndef HUESET_INSTALLED_ASSETS
#define HUESET_INSTALLED_ASSETS ""
#endif

namespace Tovan {

namespace fs = std::filesystem;

std::optional<std::string> DataPaths::Environment(const DataPathsSources& sources, const std::string& name) {
    if (sources.getEnvironment) {
        return sources.getEnvironment(name);
    }
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

namespace {

// Relative paths from options and the environment are taken against the folder the game was
// started in, once, so that nothing later depends on the working folder.
fs::path Absolute(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return (error ? path : absolute).lexically_normal();
}

} // namespace

fs::path DataPaths::HomeFolder(const DataPathsSources& sources) {
    if (std::optional<std::string> home = DataPaths::Environment(sources, "HOME"); home && !home->empty()) {
        return *home;
    }
    // No HOME (a service, a stripped environment): ask the user database.
    std::string buffer(16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

namespace {

fs::path DataFolderFor(const DataPathsSources& sources) {
    if (!sources.dataDirOption.empty()) {
        return Absolute(sources.dataDirOption);
    }
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    if (std::optional<std::string> xdg = DataPaths::Environment(sources, "XDG_DATA_HOME");
        xdg && !xdg->empty() && fs::path(*xdg).is_absolute()) {
        return (fs::path(*xdg) / "hueset").lexically_normal();
    }
    fs::path home = DataPaths::HomeFolder(sources);
    if (home.empty()) {
        Log::Error("[DataPaths] No home folder is known; keeping data in the current folder");
        return Absolute(".hueset");
    }
    return (home / ".local" / "share" / "hueset").lexically_normal();
}

fs::path ExecutablePath(const DataPathsSources& sources) {
    if (!sources.executablePath.empty()) {
        return sources.executablePath;
    }
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
}

std::optional<fs::path> Inside(const fs::path& folder, std::string_view relative, std::string_view what) {
    if (!DataPaths::IsSafeRelativePath(relative)) {
        Log::Error("[DataPaths] Refusing the path \"{}\": it would leave the {} folder", relative, what);
        return std::nullopt;
    }
    return folder / fs::path(relative);
}

} // namespace

DataPaths::DataPaths(fs::path dataFolder, fs::path assetsFolder)
    : dataFolder(std::move(dataFolder)), assetsFolder(std::move(assetsFolder)) {}

std::vector<fs::path> DataPaths::AssetCandidates(const DataPathsSources& sources) {
    std::vector<fs::path> candidates;
    auto add = [&](const fs::path& path) {
        if (!path.empty()) {
            candidates.push_back(Absolute(path));
        }
    };
    add(sources.assetsOption);
    if (std::optional<std::string> fromEnvironment = DataPaths::Environment(sources, "HUESET_ASSETS")) {
        add(*fromEnvironment);
    }
    // An installed game uses the assets installed beside it, even while its source tree still
    // exists; a game in its build tree has none there and falls through to the source assets.
    if (fs::path executable = ExecutablePath(sources); !executable.empty()) {
        add(executable.parent_path() / ".." / "share" / "hueset");
    }
    add(sources.sourceAssets.value_or(HUESET_SOURCE_ASSETS));
    add(sources.installedAssets.value_or(HUESET_INSTALLED_ASSETS));
    return candidates;
}

DataPaths DataPaths::Resolve(const DataPathsSources& sources) {
    fs::path data = DataFolderFor(sources);
    fs::path assets;
    std::string tried;
    for (const fs::path& candidate : AssetCandidates(sources)) {
        if (FileSystem::IsDirectory(candidate)) {
            assets = candidate;
            break;
        }
        tried += tried.empty() ? candidate.string() : ", " + candidate.string();
    }
    if (assets.empty()) {
        Log::Error("[DataPaths] No assets folder found (tried: {}); set HUESET_ASSETS to the game's assets",
                   tried.empty() ? "nothing" : tried);
    }
    // A folder the player asked for by name that is not there is worth knowing about even when a
    // later candidate saved the day; the built-in places are silently optional.
    std::optional<std::string> fromEnvironment = DataPaths::Environment(sources, "HUESET_ASSETS");
    for (const fs::path& asked : {sources.assetsOption, fs::path(fromEnvironment.value_or(""))}) {
        if (!asked.empty() && !FileSystem::IsDirectory(asked)) {
            Log::Warning("[DataPaths] The assets folder {} does not exist", Absolute(asked).string());
        }
    }
    Log::Info("[DataPaths] Data folder {}, assets folder {}", data.string(), assets.string());
    return DataPaths(std::move(data), std::move(assets));
}

bool DataPaths::CreateDataFolder() const {
    if (dataFolder.empty()) {
        Log::Error("[DataPaths] The data folder has not been resolved");
        return false;
    }
    return FileSystem::CreateDirectories(dataFolder);
}

std::optional<fs::path> DataPaths::InData(std::string_view relative) const {
    return Inside(dataFolder, relative, "data");
}

std::optional<fs::path> DataPaths::InAssets(std::string_view relative) const {
    return Inside(assetsFolder, relative, "assets");
}

bool DataPaths::IsSafeRelativePath(std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) {
        return false;
    }
    fs::path path(relative);
    if (path.is_absolute() || path.has_root_path()) {
        return false;
    }
    for (const fs::path& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace Tovan
