// The ads manager's save file, written and read through the same crash-safe path as the others.
#include "persistence/Utils.h"

#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "persistence/Utilities.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Tovan::Fieldkit {

namespace {

// Stores one record as a scrambled JSON file and reads it back. Saving turns the record into JSON
// text, XORs that with the key and hands it to SaveFile::Write; loading gives SaveFile::Read a
// decode step that applies the same XOR, so both calls need the same key. Both take the folder
// from the caller and build the path here. A failed save ends as a logged false, and a load
// without a folder as an empty optional.
std::string FilePath(const std::string& folderPath, const std::string& fileName) {
    return fmt::format("{}/{}.json", folderPath, fileName);
}

} // namespace

std::string Utils::SaveFolderPath() {
    return SaveManager::SaveFolderPath();
}

bool Utils::SaveToFile(const SaveRecord& data, const std::string& folderPath, const std::string& fileName,
                       std::uint16_t key, const FileWriteFunction& write) {
    std::string path = FilePath(folderPath, fileName);
    try {
        // An empty folder would make the path "/name.json", at the root of the file system.
        // Throwing inside the try gives this case the same logging and false result as a failed
        // write.
        if (folderPath.empty()) {
            throw std::runtime_error("There is no save folder to save into");
        }
        if (!FileSystem::CreateDirectories(folderPath)) {
            throw std::runtime_error(fmt::format("Could not create the save folder {}", folderPath));
        }
        SaveFile::Write(path, Utilities::EncryptDecrypt(Utilities::ConvertToJsonString(data, false), key),
                        write);
        return true;
    } catch (const std::exception& error) {
        Log::Error("An exception occured while saving to {}", path);
        Log::Exception(error);
        return false;
    }
}

std::optional<JSONNode> Utils::LoadSaveFile(const std::string& folderPath, const std::string& fileName,
                                            std::uint16_t key) {
    if (folderPath.empty()) {
        return std::nullopt;
    }
    SaveFileReadOptions options;
    options.decode = [key](std::string_view text) { return Utilities::EncryptDecrypt(text, key); };
    // Loading also works while no scene is current; the time then comes from the system clock.
    Scene* scene = Scene::Current();
    options.now = scene != nullptr ? scene->WallClock().UtcNow() : std::chrono::system_clock::now();
    options.logTag = "[Utils]";
    options.shapeCheck = SaveFile::ObjectShape;
    return SaveFile::Read(FilePath(folderPath, fileName), options);
}

} // namespace Tovan::Fieldkit
