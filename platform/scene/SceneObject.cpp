// Scene objects: children, components, activation, lookups by name and path, and cloning.
//
// Sections: construction; children and siblings; lookups; activation and components; destruction
// marks and change notices; cloning.
#include "platform/scene/SceneObject.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace Tovan {

// Keeps a tree of owned objects and turns changes in that tree into component callbacks. Creating,
// moving, switching and cloning an object all end in UpdateActiveInHierarchy, which compares the
// cached activeInHierarchy flag with the new state and runs lifecycle callbacks only on a
// difference. The tree links are set before that call, so callbacks see the object in its new
// place. Destruction here only sets flags; the scene frees the memory later. An ObjectRef watches
// the object's lifetime token, so it turns null when the object is freed, not when it is marked.
ObjectRef::ObjectRef(SceneObject* object)
    : object(object),
      alive(object != nullptr ? std::weak_ptr<const char>(object->lifetime) : std::weak_ptr<const char>()) {}

// A new object is in no list and has activeInHierarchy false, so its first activation counts as a
// change and runs the callbacks.
SceneObject::SceneObject(Scene& scene, std::string name) : scene(&scene), name(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::CreateChild(std::string childName) {
    auto child = std::make_unique<SceneObject>(*scene, std::move(childName));
    SceneObject& result = *child;
    child->parent = this;
    children.push_back(std::move(child));
    result.UpdateActiveInHierarchy(activeInHierarchy);
    NotifyChildrenChanged();
    return result;
}

// Takes ownership out of the parent's list, or the scene's roots, and hands it to the caller;
// dropping the result destroys the object. The parent pointer is left as it was, so the caller
// must set it. Returns null when the object is not in the list.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    auto& siblings = parent != nullptr ? parent->children : scene->roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    if (it == siblings.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPlacement) {
    if (newParent == parent) {
        return;
    }
    // Such a move would cut the subtree off from the roots and make it own itself. IsDescendantOf
    // starts at the parent, so the object itself needs its own test.
    if (newParent != nullptr && (newParent == this || newParent->IsDescendantOf(*this))) {
        Log::Error("[SceneObject] Cannot move {} under its own descendant {}", name, newParent->Name());
        return;
    }
    // Must be read before the parent changes, while the placement still resolves against the old
    // one.
    Affine2D oldWorld = rect.LocalToWorld();
    SceneObject* oldParent = parent;
    std::unique_ptr<SceneObject> self = DetachFromParent();
    if (!self) {
        return;
    }
    parent = newParent;
    (newParent != nullptr ? newParent->children : scene->roots).push_back(std::move(self));
    if (keepWorldPlacement) {
        Affine2D parentWorld = newParent != nullptr ? newParent->rect.LocalToWorld() : Affine2D::Identity();
        Affine2D inverse;
        // World is parent times local, so local is the inverse parent times the old world. With an
        // unscaled parent at x 100 and the object at world x 130, the local x becomes 30. A parent
        // without an inverse, such as one scaled to zero, leaves the local placement unchanged.
        if (parentWorld.Inverse(inverse)) {
            Affine2D local = inverse * oldWorld;
            rect.SetLocalPosition({local.tx, local.ty});
            Vector3 scale = rect.LocalScale();
            rect.SetLocalScale({local.ScaleX(), local.ScaleY(), scale.z});
        }
    }
    UpdateActiveInHierarchy(newParent != nullptr ? newParent->activeInHierarchy : true);
    if (oldParent != nullptr) {
        oldParent->NotifyChildrenChanged();
    }
    if (newParent != nullptr) {
        newParent->NotifyChildrenChanged();
    }
    NotifyRectChanged(true);
}

size_t SceneObject::SiblingCount() const {
    return parent != nullptr ? parent->children.size() : scene->roots.size();
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent != nullptr ? parent->children : scene->roots;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Out-of-range indexes are clamped to the ends. The target is the final position: moving A to 2 in
// A B C D first leaves B C D, then gives B C A D.
void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = parent != nullptr ? parent->children : scene->roots;
    int current = SiblingIndex();
    if (current < 0) {
        return;
    }
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current) {
        return;
    }
    std::unique_ptr<SceneObject> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
    if (parent != nullptr) {
        parent->NotifyChildrenChanged();
    }
}

// Each round consumes one name: "panel/title" looks for panel among the children, then title among
// panel's children. Inactive objects are found too, destroyed ones are skipped, and the first of
// several equal names wins without backtracking. An empty path gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty() && node != nullptr) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : node->children) {
            if (child->name == part && !child->destroyed) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node == this ? nullptr : node);
}

// A destroyed object hides its whole subtree from the search; inactive objects are still found.
SceneObject* SceneObject::FindInHierarchy(std::string_view objectName) {
    if (destroyed) {
        return nullptr;
    }
    if (name == objectName) {
        return this;
    }
    for (const auto& child : children) {
        if (SceneObject* found = child->FindInHierarchy(objectName)) {
            return found;
        }
    }
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* node = parent; node != nullptr; node = node->parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    // Under an inactive parent this changes nothing yet; the flag takes effect when the parent
    // becomes active.
    UpdateActiveInHierarchy(parent != nullptr ? parent->activeInHierarchy : true);
    if (parent != nullptr) {
        parent->NotifyChildrenChanged();
    }
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool nowActive = parentActive && activeSelf;
    // Descendants depend on this object only through this flag, so an unchanged value ends the
    // walk here.
    if (nowActive == activeInHierarchy) {
        return;
    }
    activeInHierarchy = nowActive;
    if (nowActive) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
    // Index loop: a callback may add children.
    for (size_t i = 0; i < children.size(); ++i) {
        // Passes the member rather than nowActive, because a callback above may have switched this
        // object again.
        children[i]->UpdateActiveInHierarchy(activeInHierarchy);
    }
}

void SceneObject::ActivateComponents() {
    // The size and the flag are read again each round, since a callback may add components or
    // switch the object off. A component added that way has already been started by Attach, and
    // its flags keep it from being started twice.
    for (size_t i = 0; i < components.size() && activeInHierarchy; ++i) {
        Component& component = *components[i];
        if (component.destroyed) {
            continue;
        }
        if (!component.created) {
            // Set before the call, so a nested activation from inside OnCreate does not run it
            // again.
            component.created = true;
            component.OnCreate();
        }
        if (component.enabled && !component.enableCalled && activeInHierarchy && !component.destroyed) {
            component.enableCalled = true;
            scene->ComponentEnabled(component);
            component.OnEnable();
        }
    }
}

void SceneObject::DeactivateComponents() {
    for (size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        // Runs for components that are not enabled as well, so their routines also end with the
        // object's activity.
        scene->routines.StopAllOwnedBy(&component);
        // OnDisable goes only to components that had OnEnable, which keeps the two calls paired.
        if (component.enableCalled) {
            component.enableCalled = false;
            scene->ComponentDisabled(component);
            component.OnDisable();
        }
    }
}

// The component is owned and listed before OnCreate, so it can reach its object and siblings
// there. On an inactive object no callback runs; ActivateComponents makes up for it later. The
// conditions are tested again after OnCreate, which may have changed them.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.owner = this;
    components.push_back(std::move(component));
    if (activeInHierarchy && !destroyed) {
        attached.created = true;
        attached.OnCreate();
        if (attached.enabled && !attached.enableCalled && activeInHierarchy && !attached.destroyed) {
            attached.enableCalled = true;
            scene->ComponentEnabled(attached);
            attached.OnEnable();
        }
    }
}

void SceneObject::MarkDestroyed() {
    destroyed = true;
    for (auto& child : children) {
        child->MarkDestroyed();
    }
}

void SceneObject::NotifyChildrenChanged() {
    for (size_t i = 0; i < components.size(); ++i) {
        if (!components[i]->destroyed) {
            components[i]->OnChildrenChanged();
        }
    }
}

// A size change also travels up, as a children notice to the parent, and down to the children. A
// move alone stops at this object's own components.
void SceneObject::NotifyRectChanged(bool sizeChanged) {
    for (size_t i = 0; i < components.size(); ++i) {
        if (!components[i]->destroyed) {
            components[i]->OnRectChanged();
        }
    }
    if (!sizeChanged) {
        return;
    }
    if (parent != nullptr) {
        parent->NotifyChildrenChanged();
    }
    // Children stretched between anchors change size with their parent.
    for (auto& child : children) {
        const UIRect& childRect = child->rect;
        // Anchors at 0 and 1 stretch the child, so its subtree is notified in turn. With both at
        // 0.5 its size holds, and only its own components are told.
        if (childRect.anchorMin != childRect.anchorMax) {
            child->NotifyRectChanged(true);
        } else {
            for (size_t i = 0; i < child->components.size(); ++i) {
                child->components[i]->OnRectChanged();
            }
        }
    }
}

SceneObject& SceneObject::Clone(SceneObject* newParent, std::string_view cloneName) const {
    CloneMap map;
    std::vector<std::pair<Component*, Component*>> pairs;
    SceneObject& copy = CloneInto(newParent, map, pairs);
    if (!cloneName.empty()) {
        copy.name = std::string(cloneName);
    }
    // Needs the full map: a component may refer to one that was copied after it.
    for (auto& [original, cloned] : pairs) {
        cloned->RemapReferences(map);
    }
    // Lifecycle steps run only now, once every link inside the copy points into the copy.
    copy.activeSelf = activeSelf;
    copy.UpdateActiveInHierarchy(newParent != nullptr ? newParent->activeInHierarchy : true);
    if (newParent != nullptr) {
        newParent->NotifyChildrenChanged();
    }
    return copy;
}

// Builds the copy without running lifecycle callbacks and records each original with its copy in
// the map and pairs. Components are added directly rather than through Attach, which could call
// OnCreate while links still point at the originals.
SceneObject& SceneObject::CloneInto(SceneObject* newParent, CloneMap& map,
                                    std::vector<std::pair<Component*, Component*>>& pairs) const {
    auto object = std::make_unique<SceneObject>(*scene, name);
    SceneObject& copy = *object;
    copy.parent = newParent;
    // The copy's root stays inactive until the whole hierarchy is built; descendants keep their flags.
    copy.activeSelf = false;
    copy.rect.CopyPlacementFrom(rect);
    (newParent != nullptr ? newParent->children : scene->roots).push_back(std::move(object));
    map.Add(this, &copy);
    map.Add(&rect, &copy.rect);
    for (const auto& component : components) {
        if (component->destroyed) {
            continue;
        }
        std::unique_ptr<Component> clonedComponent = component->Clone();
        clonedComponent->owner = &copy;
        map.Add(component.get(), clonedComponent.get());
        pairs.emplace_back(component.get(), clonedComponent.get());
        copy.components.push_back(std::move(clonedComponent));
    }
    for (const auto& child : children) {
        if (child->destroyed) {
            continue;
        }
        SceneObject& childCopy = child->CloneInto(&copy, map, pairs);
        // Undoes the false set inside CloneInto; for the topmost copy, Clone does this itself.
        childCopy.activeSelf = child->activeSelf;
    }
    return copy;
}

} // namespace Tovan
