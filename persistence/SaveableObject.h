// The base of saveables that are plain objects rather than scene components: they register and
// leave the save manager's registry themselves.
#pragma once

#include "persistence/ISaveable.h"

#include <string>

namespace Tovan {

class SaveableObject : public ISaveable {
public:
    SaveableObject() = default;
    SaveableObject(const SaveableObject&) = delete;
    SaveableObject& operator=(const SaveableObject&) = delete;
    // Leaves the registry without a last save (its record can no longer be built here), so the
    // save manager never holds a dangling saveable; call Destroy() first for a last save.
    ~SaveableObject() override;

    // False after construction.
    bool ShouldSave() const override { return shouldSave; }
    void SetShouldSave(bool value) override { shouldSave = value; }
    // The version of the record's layout.
    virtual std::string SaveVersion() const = 0;

    // Registers with the save manager; nothing (with the singleton's warning) when there is none.
    void Register();
    // Writes the record once if ShouldSave is true, then leaves the registry; nothing when there is
    // no save manager.
    void Destroy();

private:
    bool shouldSave = false;
};

} // namespace Tovan
