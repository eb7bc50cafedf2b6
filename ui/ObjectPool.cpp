// Object pools: cloning the template, handing clones out and taking them back hidden.
#include "ui/ObjectPool.h"

#include "platform/core/Log.h"

namespace Tovan {

// Keeps the clones of a template in one list, each marked as pooled or handed out, so that a clone
// is reused before a new one is made. A new clone goes through the same return step as a used one,
// and the getters share one scan that shows the clone it picks. Returning moves a clone back under
// the pool's parent and hides it as poolBehaviour asks.
ObjectPool::ObjectPool(SceneObject& objectTemplate, int initialSize, SceneObject& parent,
                       PoolBehaviour poolBehaviour)
    : objectTemplate(&objectTemplate), parent(&parent), poolBehaviour(poolBehaviour) {
    for (int i = 0; i < initialSize; ++i) {
        CreateItem();
    }
}

SceneObject& ObjectPool::CreatePoolContainer(SceneObject& containerParent, const std::string& name) {
    SceneObject& container = containerParent.CreateChild(name);
    container.SetActive(false);
    return container;
}

// The clone is hidden and marked as pooled when this returns, so handing it out still takes a call
// to Show.
ObjectPoolItem& ObjectPool::CreateItem() {
    SceneObject& clone = objectTemplate->Clone(parent);
    auto* item = clone.AddComponent<ObjectPoolItem>();
    item->pool = this;
    if (poolBehaviour == PoolBehaviour::GroupAlpha) {
        item->groupAlpha = clone.GetComponent<GroupAlpha>();
        if (item->groupAlpha == nullptr) {
            item->groupAlpha = clone.AddComponent<GroupAlpha>();
        }
    }
    poolItems.push_back(item);
    ReturnObjectToPool(*item);
    return *item;
}

SceneObject& ObjectPool::GetObject() {
    bool instantiated = false;
    return GetObject(instantiated);
}

SceneObject& ObjectPool::GetObject(bool& instantiated) {
    instantiated = false;
    ObjectPoolItem* chosen = nullptr;
    // With clones 0 and 2 out and 1 and 3 pooled, the scan picks 1.
    for (ObjectPoolItem* item : poolItems) {
        if (item->isInPool) {
            chosen = item;
            break;
        }
    }
    if (chosen == nullptr) {
        chosen = &CreateItem();
        instantiated = true;
    }
    Show(*chosen);
    return chosen->Object();
}

SceneObject& ObjectPool::GetObject(SceneObject& newParent) {
    bool instantiated = false;
    return GetObject(newParent, instantiated);
}

SceneObject& ObjectPool::GetObject(SceneObject& newParent, bool& instantiated) {
    SceneObject& object = GetObject(instantiated);
    object.SetParent(&newParent, false);
    return object;
}

void ObjectPool::Show(ObjectPoolItem& item) {
    if (poolBehaviour == PoolBehaviour::ObjectActive) {
        item.Object().SetActive(true);
    } else if (item.groupAlpha != nullptr) {
        item.groupAlpha->alpha = 1;
        item.groupAlpha->interactive = true;
        item.groupAlpha->blocksInput = true;
    }
    item.isInPool = false;
}

void ObjectPool::ReturnObjectToPool(ObjectPoolItem& item) {
    item.Object().SetParent(parent, false);
    if (poolBehaviour == PoolBehaviour::ObjectActive) {
        item.Object().SetActive(false);
    } else if (item.groupAlpha != nullptr) {
        item.groupAlpha->alpha = 0;
        item.groupAlpha->interactive = false;
        item.groupAlpha->blocksInput = false;
    }
    item.isInPool = true;
}

void ObjectPool::ReturnObjectToPool(SceneObject& object) {
    auto* item = object.GetComponent<ObjectPoolItem>();
    // The pool is also null once PooledListRows::ForgetItems has unhooked the clone from its list.
    if (item == nullptr || item->pool == nullptr) {
        Log::Warning("[ObjectPool] ReturnToPool: The gameObject {} does not belong to any pool.",
                     object.Name());
        return;
    }
    item->pool->ReturnObjectToPool(*item);
}

void ObjectPool::ReturnChildObjectsToPool(SceneObject& parentObject) {
    // Runs downwards because a return moves the child away: going up, returning child 0 would
    // shift child 1 into its place and skip it. Children without a pool stay, each with a warning.
    for (size_t i = parentObject.ChildCount(); i-- > 0;) {
        if (i < parentObject.ChildCount()) {
            ReturnObjectToPool(*parentObject.Child(i));
        }
    }
}

void ObjectPool::ReturnAllObjectsToPool() {
    // A return changes a clone's parent and flags but not poolItems, so the iteration stays valid.
    for (ObjectPoolItem* item : poolItems) {
        ReturnObjectToPool(*item);
    }
}

} // namespace Tovan
