// Finding the player's pictures and home folders the way desktop file managers do.
#include "device/ImagePickerPlaces.h"

#include "device/DesktopPicturesFolder.h"
#include "platform/files/DataPaths.h"
#include "platform/files/FileSystem.h"

namespace Tovan::Hueset {

ImagePickerPlaces ImagePickerPlaces::Locate(const Environment& environment) {
    DataPathsSources sources;
    sources.getEnvironment = environment;
    ImagePickerPlaces places;
    std::optional<std::string> home = DataPaths::Environment(sources, "HOME");
    places.homeFolder = home && !home->empty() ? std::filesystem::path(*home) : std::filesystem::path("/");
    // The same folder saves go below, so the picker opens where the player's saved pictures are.
    places.picturesFolder = DesktopPicturesFolder::PlayersPicturesFolder(sources, places.homeFolder);
    return places;
}

std::filesystem::path ImagePickerPlaces::StartFolder() const {
    return FileSystem::IsDirectory(picturesFolder) ? picturesFolder : homeFolder;
}

} // namespace Tovan::Hueset
