// Hands out pooled copies of one spawn object at a fixed rate, the first on its first frame.
#pragma once

#include "ui/ObjectPool.h"
#include "ui/UIComponentBase.h"

#include <memory>

namespace Tovan {

class SpawnObject;

class ObjectSpawner : public Cloneable<ObjectSpawner, UIComponentBase> {
public:
    // What is spawned; its copies live under the spawner, faded out while pooled.
    SpawnObject* spawnObjectTemplate = nullptr;
    // Seconds between two spawns.
    float spawnRate = 1;

    ObjectSpawner() = default;
    // A copy keeps the settings and makes its own pool, starting with a spawn on its first frame.
    ObjectSpawner(const ObjectSpawner& other);

    // The pool, made when the spawner is first enabled with a template (or on its first frame
    // with one, for a spawner set up after it was added); null until then.
    ObjectPool* SpawnObjectPool() const { return spawnObjectPool.get(); }
    // Seconds left until the next spawn.
    float Timer() const { return timer; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    // Makes the pool when there is a template and no pool yet; whether there is one now.
    bool MakePool();

    std::unique_ptr<ObjectPool> spawnObjectPool;
    bool reportedMissingTemplate = false;
    float timer = 0;
};

} // namespace Tovan
