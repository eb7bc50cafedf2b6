// Hands out pooled spawn objects at a fixed rate.
#include "ui/ObjectSpawner.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "ui/SpawnObject.h"

namespace Tovan {

ObjectSpawner::ObjectSpawner(const ObjectSpawner& other)
    : Cloneable<ObjectSpawner, UIComponentBase>(other), spawnObjectTemplate(other.spawnObjectTemplate),
      spawnRate(other.spawnRate) {}

void ObjectSpawner::OnEnable() {
    MakePool();
}

void ObjectSpawner::OnUpdate() {
    // A spawner added by code is enabled before its template is set: the pool is made once it is.
    if (!MakePool()) {
        if (!reportedMissingTemplate) {
            reportedMissingTemplate = true;
            Log::Error("[ObjectSpawner] No spawn object template is set on {}, so nothing is spawned",
                       Name());
        }
        return;
    }
    timer -= GetScene().DeltaTime();
    if (timer > 0) {
        return;
    }
    SceneObject& object = spawnObjectPool->GetObject();
    // A group-alpha pool shows its copies by alpha alone, and copies of a template kept inactive
    // in the scene start inactive.
    object.SetActive(true);
    if (auto* spawned = object.GetComponent<SpawnObject>()) {
        spawned->Spawned();
    }
    timer = spawnRate;
}

bool ObjectSpawner::MakePool() {
    if (spawnObjectPool == nullptr && spawnObjectTemplate != nullptr) {
        spawnObjectPool = std::make_unique<ObjectPool>(spawnObjectTemplate->Object(), 0, Object(),
                                                       PoolBehaviour::GroupAlpha);
    }
    return spawnObjectPool != nullptr;
}

void ObjectSpawner::RemapReferences(const CloneMap& map) {
    UIComponentBase::RemapReferences(map);
    spawnObjectTemplate = map.Remap(spawnObjectTemplate);
}

} // namespace Tovan
