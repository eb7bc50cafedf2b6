// Clones of one template, handed out and taken back. Returned clones are hidden, not destroyed, so
// list rows, swatches and grid lines are made once and reused for the life of the scene.
#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"

#include <string>
#include <vector>

namespace Tovan {

class ObjectPool;

enum class PoolBehaviour {
    ObjectActive = 0, // a pooled clone is deactivated
    GroupAlpha = 1,   // a pooled clone stays active with alpha 0, not interactive, not blocking input
};

// The marker every clone of a pool carries.
class ObjectPoolItem : public Cloneable<ObjectPoolItem> {
public:
    bool isInPool = false;
    ObjectPool* pool = nullptr;
    GroupAlpha* groupAlpha = nullptr;

    void RemapReferences(const CloneMap& map) override { groupAlpha = map.Remap(groupAlpha); }
};

class ObjectPool {
public:
    // Makes `initialSize` clones at once, each pooled under `parent`. The pool must outlive the
    // clones' use (pools live as long as the scene that holds them).
    ObjectPool(SceneObject& objectTemplate, int initialSize, SceneObject& parent,
               PoolBehaviour poolBehaviour = PoolBehaviour::ObjectActive);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A new, inactive node under `containerParent`, to hold pooled clones out of sight.
    static SceneObject& CreatePoolContainer(SceneObject& containerParent, const std::string& name);

    // Hands out the first pooled clone, or a new one; `instantiated` tells which.
    SceneObject& GetObject();
    SceneObject& GetObject(bool& instantiated);
    // The same, then moves the clone under `parent` keeping its local layout.
    SceneObject& GetObject(SceneObject& parent);
    SceneObject& GetObject(SceneObject& parent, bool& instantiated);
    // Typed forms: the clone's component of type C (null if the template has none).
    template <typename C> C* GetObject() { return GetObject().GetComponent<C>(); }
    template <typename C> C* GetObject(bool& instantiated) {
        return GetObject(instantiated).GetComponent<C>();
    }
    template <typename C> C* GetObject(SceneObject& parent) { return GetObject(parent).GetComponent<C>(); }
    template <typename C> C* GetObject(SceneObject& parent, bool& instantiated) {
        return GetObject(parent, instantiated).GetComponent<C>();
    }

    // Pools one clone of this pool.
    void ReturnObjectToPool(ObjectPoolItem& poolItem);
    // Pools an object in its own pool; an object that no pool made is left alone with a warning.
    static void ReturnObjectToPool(SceneObject& object);
    // Returns every child of `parent`, last child first.
    static void ReturnChildObjectsToPool(SceneObject& parent);
    // Pools every clone of this pool, in creation order.
    void ReturnAllObjectsToPool();

    size_t Size() const { return poolItems.size(); }
    const std::vector<ObjectPoolItem*>& Items() const { return poolItems; }

private:
    ObjectPoolItem& CreateItem();
    void Show(ObjectPoolItem& item);

    SceneObject* objectTemplate;
    std::vector<ObjectPoolItem*> poolItems;
    SceneObject* parent;
    PoolBehaviour poolBehaviour;
};

} // namespace Tovan
