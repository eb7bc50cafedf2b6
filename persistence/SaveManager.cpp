// The registry, the moments of saving and the per-file save with its failure handling.
//
// Sections: save ids and record text; lifecycle and the moments of saving; registering saveables;
// saving; loading and holding backups; deleting saves; paths and options.
#include "persistence/SaveManager.h"

#include "persistence/Utilities.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/runtime/Application.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>
#include <system_error>

namespace Tovan {

namespace fs = std::filesystem;

namespace {

// Save ids become file names; one that could reach outside the save folder is refused.
bool IsUsableSaveId(std::string_view saveId) {
    return !saveId.empty() && saveId != "." && saveId != ".." && saveId.find('/') == std::string_view::npos &&
           saveId.find('\\') == std::string_view::npos && saveId.find('\0') == std::string_view::npos;
}

// The saveable's record as text: streamed when the saveable writes its own, else built as a tree
// and converted.
std::string RecordText(ISaveable& saveable) {
    SaveRecordWriter writer;
    if (saveable.WriteSave(writer)) {
        return writer.Take();
    }
    return Utilities::ConvertToJsonString(saveable.Save(), false);
}

} // namespace

SaveManager::SaveManager(const SaveManager& other)
    : Cloneable(other), saveInterval(other.saveInterval), enableEncryption(other.enableEncryption),
      key(other.key), maxFileBytes(other.maxFileBytes), writeFunction(other.writeFunction) {}

void SaveManager::OnInitialize() {
    live = this;
}

void SaveManager::OnStart() {
    Log::Info("Save folder path: {}", SaveFolderPath());
    if (enableEncryption && !Utilities::IsSafeScrambleKey(key)) {
        Log::Warning(
            "[SaveManager] The scramble key {:#06x} can turn characters into UTF-16 surrogates; a save "
            "that would lose characters fails instead",
            key);
    }
    SetSaveNextTime();
}

void SaveManager::OnUpdate() {
    if (saveInterval > 0 && Now() >= nextSaveTime) {
        Save();
    }
}

void SaveManager::OnPause(bool paused) {
    if (paused) {
        Save();
    }
}

void SaveManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    if (live != this) {
        return;
    }
    live = nullptr;
    // Saveables destroyed after this point find no manager and save nothing more, so this is the
    // last write of everything still registered.
    Save();
    saveables.clear();
}

void SaveManager::Register(ISaveable& saveable) {
    if (std::find(saveables.begin(), saveables.end(), &saveable) != saveables.end()) {
        Log::Warning("[SaveManager] The ISaveable {} has already been registed", saveable.SaveId());
        return;
    }
    saveables.push_back(&saveable);
}

void SaveManager::Unregister(ISaveable& saveable) {
    // Only a registered saveable gets its last write: one taken out of the registry on purpose
    // (all save data deleted) must not write its file again on its way out.
    if (std::find(saveables.begin(), saveables.end(), &saveable) == saveables.end()) {
        return;
    }
    Save(saveable);
    Remove(saveable);
}

void SaveManager::Remove(const ISaveable& saveable) {
    std::erase(saveables, &saveable);
}

void SaveManager::Save() {
    // A saveable's record builder may register or unregister others; walk a copy, skipping any
    // that left meanwhile.
    std::vector<ISaveable*> snapshot = saveables;
    for (ISaveable* saveable : snapshot) {
        if (std::find(saveables.begin(), saveables.end(), saveable) != saveables.end()) {
            Save(*saveable);
        }
    }
    SetSaveNextTime();
}

bool SaveManager::Save(ISaveable& saveable) {
    if (!saveable.ShouldSave()) {
        return true;
    }
    std::string saveId;
    try {
        saveId = saveable.SaveId();
        std::string folder = SaveFolderPath();
        if (folder.empty()) {
            throw std::runtime_error("There is no persistent data folder to save into");
        }
        if (!IsUsableSaveId(saveId)) {
            throw std::invalid_argument(fmt::format("The save id \"{}\" cannot name a file", saveId));
        }
        if (!FileSystem::CreateDirectories(folder)) {
            throw std::runtime_error(fmt::format("Could not create the save folder {}", folder));
        }
        std::string text = RecordText(saveable);
        std::string path = GetSaveFilePath(saveId);
        if (enableEncryption) {
            text = Utilities::EncryptDecrypt(text, key);
        }
        bool held = heldBackups.contains(saveId);
        SaveFile::Write(path, text, writeFunction, !held);
        if (held) {
            heldBackups.erase(heldBackups.find(saveId));
        }
        return true;
    } catch (const std::exception& error) {
        Log::Error("An exception occured while saving {}", saveId);
        Log::Exception(error);
        return false;
    } catch (...) {
        Log::Error("An exception occured while saving {}", saveId);
        Log::Write(LogLevel::Exception, "An exception of an unknown type");
        return false;
    }
}

void SaveManager::SetSaveNextTime() {
    if (saveInterval <= 0) {
        return;
    }
    nextSaveTime = Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(static_cast<double>(saveInterval)));
}

std::optional<JSONNode> SaveManager::LoadSave(const ISaveable& saveable, const SaveShapeCheck& shapeCheck) {
    return LoadSave(saveable.SaveId(), shapeCheck);
}

std::optional<JSONNode> SaveManager::LoadSave(std::string_view saveId, const SaveShapeCheck& shapeCheck) {
    if (!IsUsableSaveId(saveId)) {
        Log::Warning("[SaveManager] The save id \"{}\" cannot name a file; nothing is loaded", saveId);
        return std::nullopt;
    }
    std::string path = GetSaveFilePath(saveId);
    if (path.empty()) {
        return std::nullopt;
    }
    SaveFileReadOptions options = ReadOptions();
    options.shapeCheck = shapeCheck;
    SaveFileLoad loaded = SaveFile::Load(path, options);
    if (!loaded.clean) {
        HoldBackup(saveId);
    }
    return std::move(loaded.node);
}

void SaveManager::HoldBackup(std::string_view saveId) {
    heldBackups.emplace(saveId);
}

bool SaveManager::IsBackupHeld(std::string_view saveId) const {
    return heldBackups.contains(saveId);
}

bool SaveManager::HasSaveData(std::string_view saveId) const {
    std::string path = GetSaveFilePath(saveId);
    return !path.empty() && IsUsableSaveId(saveId) && FileSystem::IsFile(path);
}

void SaveManager::DeleteSave(ISaveable& saveable) {
    DeleteSaveFile(saveable.SaveId());
    Remove(saveable);
}

void SaveManager::DeleteSaveFile(std::string_view saveId) {
    std::string path = GetSaveFilePath(saveId);
    if (path.empty() || !IsUsableSaveId(saveId) || !FileSystem::IsFile(path)) {
        Log::Warning("[SaveManager] Could not delete save file because it does not exist: {}", path);
        return;
    }
    FileSystem::DeleteFile(path);
    // The backup goes too, or a deleted game could come back the next time its file is unreadable.
    FileSystem::DeleteFile(SaveFile::BackupPath(path));
}

void SaveManager::DeleteSaveData() {
    std::string folder = SaveFolderPath();
    if (folder.empty()) {
        Log::Error("[SaveManager] There is no persistent data folder; no save data was deleted");
        return;
    }
    std::error_code error;
    fs::remove_all(folder, error);
    if (error) {
        Log::Error("[SaveManager] Could not delete the save folder {}: {}", folder, error.message());
        return;
    }
    Log::Info("Save data deleted");
}

void SaveManager::DeleteSaveData(const std::vector<std::string>& /*args*/) {
    if (live != nullptr) {
        live->saveables.clear();
    }
    DeleteSaveData();
    Scene* scene = Scene::Current();
    if (Application* application = scene != nullptr ? scene->Service<Application>() : nullptr) {
        application->RequestQuit();
    }
}

std::string SaveManager::SaveFolderPath() {
    Scene* scene = Scene::Current();
    const DataPaths* paths = scene != nullptr ? scene->Service<DataPaths>() : nullptr;
    if (paths == nullptr || paths->DataFolder().empty()) {
        return {};
    }
    return paths->DataFolder().string() + "/SaveFiles";
}

std::string SaveManager::GetSaveFilePath(std::string_view saveId) {
    std::string folder = SaveFolderPath();
    if (folder.empty()) {
        return {};
    }
    return fmt::format("{}/{}.json", folder, saveId);
}

SaveFileReadOptions SaveManager::ReadOptions() const {
    SaveFileReadOptions options;
    options.maxBytes = maxFileBytes;
    if (enableEncryption) {
        options.decode = [scrambleKey = key](std::string_view text) {
            return Utilities::EncryptDecrypt(text, scrambleKey);
        };
    }
    options.now = Now();
    options.logTag = "[SaveManager]";
    return options;
}

std::chrono::system_clock::time_point SaveManager::Now() const {
    return GetScene().WallClock().UtcNow();
}

} // namespace Tovan
