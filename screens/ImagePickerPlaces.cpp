// Finding the player's pictures and home folders the way desktop file managers do.
#include "screens/ImagePickerPlaces.h"

#include "platform/files/FileSystem.h"

#include <cstdlib>
#include <sstream>

namespace Tovan::Hueset {

namespace {

// Locate tries the XDG_PICTURES_DIR variable, then the line of that name in user-dirs.dirs, then
// "Pictures" under home, and takes the first that gives a usable path. It does not check that the
// folder exists; StartFolder does so when asked. The variables come through a lookup the caller
// may supply, with this function as the default, for which a variable set to nothing counts as
// unset.
std::optional<std::string> ProcessEnvironment(const std::string& name) {
    if (const char* value = std::getenv(name.c_str()); value != nullptr && *value != '\0') {
        return std::string(value);
    }
    return std::nullopt;
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs text: a line `XDG_PICTURES_DIR="$HOME/..."`,
// where only "$HOME" at the start is expanded, as the file's own format allows.
std::optional<std::filesystem::path> PicturesLine(const std::string& text,
                                                  const std::filesystem::path& home) {
    std::istringstream lines(text);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(lines, line)) {
        // rfind from position 0 tests for a prefix, so an indented line or one starting with "#"
        // is passed over.
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        // The length is tested first because a lone quote would pass as both the opening and the
        // closing one, and size() - 2 would wrap around.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
            continue;
        }
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            std::string rest = value.substr(5);
            // "$HOME/" alone is home itself, which the file uses to switch the folder off.
            if (rest.empty() || rest == "/") {
                return std::nullopt;
            }
            // relative_path drops the leading slash, since joining an absolute path would replace
            // home: with home /home/me, "$HOME/Photos" gives /home/me/Photos.
            return home / std::filesystem::path(rest).relative_path();
        }
        if (!value.empty() && value.front() == '/') {
            return std::filesystem::path(value);
        }
    }
    return std::nullopt;
}

} // namespace

ImagePickerPlaces ImagePickerPlaces::Locate(const Environment& environment) {
    Environment lookUp = environment ? environment : Environment(ProcessEnvironment);
    ImagePickerPlaces places;
    std::optional<std::string> home = lookUp("HOME");
    // Falling back to the root keeps homeFolder from being empty, which the paths built on it
    // below rely on.
    places.homeFolder = home && !home->empty() ? std::filesystem::path(*home) : std::filesystem::path("/");
    if (std::optional<std::string> pictures = lookUp("XDG_PICTURES_DIR");
        pictures && !pictures->empty() && pictures->front() == '/') {
        places.picturesFolder = *pictures;
        return places;
    }
    std::optional<std::string> configHome = lookUp("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one, so the file is not looked for
    // relative to the working directory.
    std::filesystem::path config = configHome && !configHome->empty() && configHome->front() == '/'
                                       ? std::filesystem::path(*configHome)
                                       : places.homeFolder / ".config";
    std::filesystem::path userDirs = config / "user-dirs.dirs";
    if (FileSystem::IsFile(userDirs)) {
        if (std::optional<std::string> text = FileSystem::ReadText(userDirs, 64 * 1024)) {
            if (std::optional<std::filesystem::path> pictures = PicturesLine(*text, places.homeFolder)) {
                places.picturesFolder = *pictures;
                return places;
            }
        }
    }
    places.picturesFolder = places.homeFolder / "Pictures";
    return places;
}

std::filesystem::path ImagePickerPlaces::StartFolder() const {
    // Home is returned without a check of its own, so the caller still has to handle a folder that
    // cannot be read.
    return FileSystem::IsDirectory(picturesFolder) ? picturesFolder : homeFolder;
}

} // namespace Tovan::Hueset
