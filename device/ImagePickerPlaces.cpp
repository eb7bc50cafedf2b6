// Finding the player's pictures and home folders the way desktop file managers do.
#include "device/ImagePickerPlaces.h"

#include "device/DesktopPicturesFolder.h"
#include "platform/files/FileSystem.h"

#include <cstdlib>

namespace Tovan::Hueset {

namespace {

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    if (const char* value = std::getenv(name.c_str()); value != nullptr && *value != '\0') {
        return std::string(value);
    }
    return std::nullopt;
}

} // namespace

ImagePickerPlaces ImagePickerPlaces::Locate(const Environment& environment) {
    Environment lookUp = environment ? environment : Environment(ProcessEnvironment);
    ImagePickerPlaces places;
    std::optional<std::string> home = lookUp("HOME");
    places.homeFolder = home && !home->empty() ? std::filesystem::path(*home) : std::filesystem::path("/");
    if (std::optional<std::string> pictures = lookUp("XDG_PICTURES_DIR");
        pictures && !pictures->empty() && pictures->front() == '/') {
        places.picturesFolder = *pictures;
        return places;
    }
    std::optional<std::string> configHome = lookUp("XDG_CONFIG_HOME");
    std::filesystem::path config = configHome && !configHome->empty() && configHome->front() == '/'
                                       ? std::filesystem::path(*configHome)
                                       : places.homeFolder / ".config";
    std::filesystem::path userDirs = config / "user-dirs.dirs";
    if (FileSystem::IsFile(userDirs)) {
        if (std::optional<std::string> text = FileSystem::ReadText(userDirs, 64 * 1024)) {
            if (std::optional<std::filesystem::path> pictures =
                    DesktopPicturesFolder::PicturesFolderInUserDirs(*text, places.homeFolder)) {
                places.picturesFolder = *pictures;
                return places;
            }
        }
    }
    places.picturesFolder = places.homeFolder / "Pictures";
    return places;
}

std::filesystem::path ImagePickerPlaces::StartFolder() const {
    return FileSystem::IsDirectory(picturesFolder) ? picturesFolder : homeFolder;
}

} // namespace Tovan::Hueset
