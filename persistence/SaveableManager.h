// The base of the saveable singletons (the game controller, the sound manager): registers with the
// save manager and loads its record once at creation, and writes it one last time when destroyed.
#pragma once

#include "persistence/ISaveable.h"
#include "persistence/SaveManager.h"
#include "platform/core/JSONNode.h"
#include "platform/core/Log.h"
#include "ui/SingletonComponent.h"

#include <optional>
#include <string>

namespace Tovan {

template <typename T> class SaveableManager : public SingletonComponent<T>, public ISaveable {
public:
    // Always true: a manager's file is rewritten at every save, changed or not.
    bool ShouldSave() const override { return true; }
    // Ignored; see ShouldSave.
    void SetShouldSave(bool /*value*/) override {}
    // SaveId() and Save() are the subclass's.

    // Receives the stored record: `exists` is true exactly when a record came back (a JSON null
    // counts as none); otherwise `saveData` is absent and the subclass sets its defaults.
    virtual void LoadSaveData(bool exists, const JSONNode& saveData) = 0;
    // The shape a stored record must have to reach LoadSaveData: empty when `saveData` has it,
    // otherwise why not. InitSave hands it to the save manager's load, which treats a record that
    // fails it as a file that does not parse (moved aside, the backup read instead), so that
    // LoadSaveData only ever sees records it can take. The default takes any record.
    virtual std::string CheckSaveShape(const JSONNode& /*saveData*/) const { return {}; }

    // Called by the subclass at its creation, after the singleton set-up: registers with the save
    // manager and hands the stored record to LoadSaveData. With no save manager in the scene the
    // manager runs on its defaults (LoadSaveData with `exists` false) and is never saved, with an
    // error in the log.
    void InitSave() {
        SaveManager* manager = SaveManager::Instance();
        if (manager == nullptr) {
            Log::Error(
                "[SaveManager] There is no save manager; {} runs on its defaults and will not be saved",
                SaveId());
            LoadSaveData(false, JSONNode{});
            return;
        }
        manager->Register(*this);
        std::optional<JSONNode> node =
            manager->LoadSave(*this, [this](const JSONNode& record) { return CheckSaveShape(record); });
        bool exists = node.has_value() && !node->IsNull();
        LoadSaveData(exists, exists ? *node : JSONNode{});
    }

protected:
    SaveableManager() = default;
    SaveableManager(const SaveableManager& other) : SingletonComponent<T>(other) {}

    // For LoadSaveData: the record fitted its shape but was loaded only with repairs, each logged
    // as a warning, so the file it came from must not become the backup at the next save.
    void HoldBackupAfterRepairs() {
        if (SaveManager* manager = SaveManager::Live()) {
            manager->HoldBackup(SaveId());
        }
    }

    // Subclasses that add a destruction step call this first, while their state is still whole,
    // so that the last save sees it.
    void OnDestroy() override {
        SingletonComponent<T>::OnDestroy();
        // A save manager that went first has already written this one and is gone.
        if (SaveManager* manager = SaveManager::Live()) {
            manager->Unregister(*this);
        }
    }
};

} // namespace Tovan
