// The single owner of the save folder: saveables register with it, it writes each one's record at
// fixed moments (a timer, the app pausing, destruction) and hands each its stored record back.
//
// Contents: scene settings; the registry; saving; loading; deleting; paths.
#pragma once

#include "persistence/ISaveable.h"
#include "persistence/SaveFile.h"
#include "platform/core/JSONNode.h"
#include "platform/files/FileSystem.h"
#include "ui/SingletonComponent.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

class SaveManager : public Cloneable<SaveManager, SingletonComponent<SaveManager>> {
public:
    // The scramble key files are stored under when encryption is on. It lies below 0x400, so no
    // character of any text turns into a UTF-16 surrogate (see Utilities::IsSafeScrambleKey).
    static constexpr std::uint16_t DefaultKey = 0x0253;

    // Scene settings
    // Seconds between timed saves of every saveable; 0 or less turns the timed save off.
    float saveInterval = 30;
    // Scramble every file written and unscramble every file read.
    bool enableEncryption = false;
    // The XOR scramble key; must stay the same for as long as files written with it are to be read.
    std::uint16_t key = DefaultKey;
    // Save files larger than this are refused on reading.
    std::uintmax_t maxFileBytes = SaveFileReadOptions{}.maxBytes;
    // How bytes reach the disk; empty means POSIX write(). Tests simulate a full disk with it.
    FileWriteFunction writeFunction;

    SaveManager() = default;
    SaveManager(const SaveManager& other);

    // The save manager whose destruction step has not run yet, without a scene lookup; null when
    // there is none. Unlike Exists(), it still answers while the manager is marked for destruction
    // but holds its registry and is about to write it, so that a saveable going away meanwhile can
    // still leave the registry.
    static SaveManager* Live() { return live; }

    // The registry
    // Registered saveables in registration order.
    const std::vector<ISaveable*>& Saveables() const { return saveables; }
    // Appends the saveable; a saveable already registered is left as it is, with a warning.
    void Register(ISaveable& saveable);
    // Writes the saveable once, then takes it out of the registry; nothing when it is not registered.
    void Unregister(ISaveable& saveable);
    // Takes the saveable out of the registry without writing it; nothing when it is not there.
    void Remove(const ISaveable& saveable);

    // Saving
    // Writes every registered saveable in registry order, then restarts the save timer.
    void Save();
    // Writes one saveable unless its ShouldSave is false, taking its text from WriteSave when it
    // offers one and from Save() otherwise. Returns false when the save failed; the failure is
    // logged and the file keeps its previous content.
    bool Save(ISaveable& saveable);
    // Sets the next timed save to now plus saveInterval; nothing when the timed save is off.
    void SetSaveNextTime();
    // When the next timed save is due.
    std::chrono::system_clock::time_point NextSaveTime() const { return nextSaveTime; }

    // Loading
    // The stored record of the saveable, or nothing when it has none (see LoadSave(saveId)).
    std::optional<JSONNode> LoadSave(const ISaveable& saveable, const SaveShapeCheck& shapeCheck = {});
    // The stored record of that id, unscrambled when encryption is on; nothing when there is no
    // file. A file that cannot be read or parsed, or whose record fails `shapeCheck` (the
    // saveable's own test of its record's shape; empty takes any JSON), is moved aside and its
    // backup used instead; nothing when the backup fails too. After such a load the backup is held
    // (see HoldBackup). Never throws.
    std::optional<JSONNode> LoadSave(std::string_view saveId, const SaveShapeCheck& shapeCheck = {});
    // Keeps the backup of that id as it is until a save of the id succeeds: that save replaces the
    // file without making it the backup, so the backup only ever holds a file that loaded
    // cleanly. Held by LoadSave itself when it moved a file aside or read the backup, and by a
    // saveable whose record loaded only with repairs (logged as warnings); a saveable may also
    // hold it while its record is built, for the save being made.
    void HoldBackup(std::string_view saveId);
    // Whether the backup of that id is held.
    bool IsBackupHeld(std::string_view saveId) const;
    // Whether the file of that id exists.
    bool HasSaveData(std::string_view saveId) const;

    // Deleting
    // Deletes the saveable's file and takes it out of the registry without writing it.
    void DeleteSave(ISaveable& saveable);
    // Deletes the file of that id and its backup; a warning when there is no file.
    void DeleteSaveFile(std::string_view saveId);
    // Deletes the whole save folder; logs "Save data deleted", or an error when it could not.
    static void DeleteSaveData();
    // The command entry point: empties the registry so that nothing is written afterwards,
    // deletes the save folder and asks the app to quit. The arguments are ignored.
    static void DeleteSaveData(const std::vector<std::string>& args);

    // Paths
    // The persistent data folder followed by "/SaveFiles"; empty when the current scene has no
    // data folder, in which case nothing can be saved.
    static std::string SaveFolderPath();
    // The save folder, "/", the save id and ".json"; empty when there is no save folder.
    static std::string GetSaveFilePath(std::string_view saveId);

protected:
    void OnInitialize() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

private:
    SaveFileReadOptions ReadOptions() const;
    std::chrono::system_clock::time_point Now() const;

    // The singleton until its destruction step has run (see Live()).
    static inline SaveManager* live = nullptr;

    std::vector<ISaveable*> saveables;
    std::chrono::system_clock::time_point nextSaveTime{};
    // Save ids whose file on disk must not become the backup at their next save.
    std::set<std::string, std::less<>> heldBackups;
};

} // namespace Tovan
