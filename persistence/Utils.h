// The second, smaller save utility: one named file in the save folder, always scrambled. The ads
// manager keeps its state through it.
#pragma once

#include "platform/core/JSONNode.h"
#include "platform/core/SaveRecord.h"
#include "platform/files/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Tovan::Fieldkit {

class Utils {
public:
    // The scramble key of these files unless the caller keeps another one as a setting. Below
    // 0x400, so no character turns into a UTF-16 surrogate (Utilities::IsSafeScrambleKey).
    static constexpr std::uint16_t DefaultKey = 0x0179;

    // The same folder as SaveManager::SaveFolderPath; empty when the scene has no data folder.
    static std::string SaveFolderPath();

    // Writes the record, scrambled with `key`, to the folder, "/", the file name and ".json",
    // creating the folder when needed. The file is replaced crash-safely with the previous one
    // kept as its backup. Returns false when it could not be written: "An exception occured while
    // saving to " and the path is logged, then the error, and the old file stays whole. `write`
    // replaces POSIX write() (tests simulate a full disk with it).
    static bool SaveToFile(const SaveRecord& data, const std::string& folderPath, const std::string& fileName,
                           std::uint16_t key = DefaultKey, const FileWriteFunction& write = {});

    // The unscrambled and parsed file, or nothing when it does not exist. An unreadable file, or
    // one that holds no object, is moved aside and its backup read instead; nothing when that fails too (see
    // SaveFile::Read).
    static std::optional<JSONNode> LoadSaveFile(const std::string& folderPath, const std::string& fileName,
                                                std::uint16_t key = DefaultKey);
};

} // namespace Tovan::Fieldkit
