// Registration of plain-object saveables with the save manager.
#include "persistence/SaveableObject.h"

#include "persistence/SaveManager.h"

namespace Tovan {

// Ties a plain object's lifetime to the save manager's registry: joining looks the manager up
// through Instance(), while both ways of leaving use Live(), which still answers while the manager
// is marked for destruction.
SaveableObject::~SaveableObject() {
    if (SaveManager* manager = SaveManager::Live()) {
        manager->Remove(*this);
    }
}

void SaveableObject::Register() {
    if (SaveManager* manager = SaveManager::Instance()) {
        manager->Register(*this);
    }
}

void SaveableObject::Destroy() {
    if (SaveManager* manager = SaveManager::Live()) {
        manager->Unregister(*this);
    }
}

} // namespace Tovan
