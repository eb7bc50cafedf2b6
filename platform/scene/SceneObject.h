// A node of the scene tree: a name, a placement rectangle, ordered children and components.
// The scene owns root objects; an object owns its children and its components. Destroying an
// object is deferred to the end of the frame, so it is safe for a component to destroy its own
// object (or any other) from inside a callback.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/UIRect.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tovan {

class Scene;

// Pairs each object and component of a cloned hierarchy with its copy.
class CloneMap {
public:
    // The copy of `original`, or `original` itself when it lies outside the cloned hierarchy.
    template <typename T> T* Remap(T* original) const {
        if (original == nullptr) {
            return nullptr;
        }
        auto it = map.find(static_cast<const void*>(original));
        return it == map.end() ? original : static_cast<T*>(it->second);
    }
    void Add(const void* original, void* copy) { map[original] = copy; }

private:
    std::unordered_map<const void*, void*> map;
};

// A link to an object that may be destroyed meanwhile: Get() answers null once it is gone.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(SceneObject* object);
    SceneObject* Get() const { return alive.expired() ? nullptr : object; }
    bool operator==(const SceneObject* other) const { return Get() == other; }

private:
    SceneObject* object = nullptr;
    std::weak_ptr<const char> alive;
};

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Identity
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Scene& GetScene() const { return *scene; }
    UIRect& Rect() { return rect; }
    const UIRect& Rect() const { return rect; }

    // Hierarchy
    SceneObject* Parent() const { return parent; }
    size_t ChildCount() const { return children.size(); }
    SceneObject* Child(size_t index) const {
        return index < children.size() ? children[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    // Makes a new child at the end of the children, active, with default placement.
    SceneObject& CreateChild(std::string childName);
    // Moves this object under another parent (null: a root of the scene), as its last child.
    // With `keepWorldPlacement` the anchored position and scale are adjusted so the object stays
    // where it was on screen; otherwise its local placement is kept.
    void SetParent(SceneObject* newParent, bool keepWorldPlacement = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    // Finds a descendant by a slash-separated path of names ("panel/title"); null when absent.
    SceneObject* Find(std::string_view path) const;
    // Depth-first search of this object and its descendants by name.
    SceneObject* FindInHierarchy(std::string_view objectName);
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // Activity
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Switching an object off runs OnDisable on the enabled components of it and its active
    // descendants (and stops their routines); switching it on runs OnCreate and OnEnable.
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed; }

    // Components
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* result = component.get();
        Attach(std::move(component));
        return result;
    }
    // The first component of type T that is not destroyed, or null.
    template <typename T> T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* typed = dynamic_cast<T*>(component.get());
                typed != nullptr && !component->IsDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : components) {
            if (auto* typed = dynamic_cast<T*>(component.get());
                typed != nullptr && !component->IsDestroyed()) {
                result.push_back(typed);
            }
        }
        return result;
    }
    // Searches this object, then its descendants depth first; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& result, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            result.push_back(own);
        }
        for (const auto& child : children) {
            child->GetComponentsInChildren<T>(result, includeInactive);
        }
    }
    // The first component of type T on this object or an ancestor.
    template <typename T> T* GetComponentInParent() const {
        for (const SceneObject* node = this; node != nullptr; node = node->parent) {
            if (T* found = node->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Copies this object, its descendants and their components under `newParent` (null: scene
    // root), keeping local placement. Links between components inside the copy are remapped.
    SceneObject& Clone(SceneObject* newParent, std::string_view cloneName = {}) const;

private:
    friend class Scene;
    friend class Component;
    friend class UIRect;
    friend class ObjectRef;

    void Attach(std::unique_ptr<Component> component);
    size_t SiblingCount() const;
    void UpdateActiveInHierarchy(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    void MarkDestroyed();
    void NotifyChildrenChanged();
    void NotifyRectChanged(bool sizeChanged);
    std::unique_ptr<SceneObject> DetachFromParent();
    SceneObject& CloneInto(SceneObject* newParent, CloneMap& map,
                           std::vector<std::pair<Component*, Component*>>& pairs) const;

    Scene* scene;
    std::shared_ptr<const char> lifetime = std::make_shared<const char>('o');
    std::string name;
    UIRect rect{*this};
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyed = false;
};

} // namespace Tovan
