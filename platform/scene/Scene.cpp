// The scene: root objects, the frame's lifecycle order, deferred destruction, services and messages
// by name.
//
// Sections: the scene registry; objects and their destruction; lookups and messages; one frame's
// steps in order; pausing; layout requests; the active-component list; deferred destruction.
#include "platform/scene/Scene.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Tovan {

namespace {
// Scenes register themselves so that lookups without a scene at hand (singletons) find one.
Scene*& CurrentScene() {
    // Created on first use, so a scene built during static initialization finds it ready.
    static Scene* current = nullptr;
    return current;
}

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* node = object.Parent(); node != nullptr; node = node->Parent()) {
        ++depth;
    }
    return depth;
}
} // namespace

// Scenes nest like a stack: the newest becomes current, and its destructor puts back the one it
// replaced.
Scene::Scene() : previousCurrent(CurrentScene()) {
    CurrentScene() = this;
}

Scene::~Scene() {
    // Comes before the registry is restored, so that while this scene is current, OnDisable and
    // OnDestroy callbacks still reach it through Current().
    DestroyAll();
    if (CurrentScene() == this) {
        CurrentScene() = previousCurrent;
    }
}

Scene* Scene::Current() {
    return CurrentScene();
}

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& result = *object;
    // The roots own the object through a pointer, so the returned reference stays valid when the
    // vector grows.
    roots.push_back(std::move(object));
    result.UpdateActiveInHierarchy(true);
    return result;
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyed) {
        return;
    }
    object.MarkDestroyed();
    // Freeing waits for ProcessDestroyed, so pointers held by loops of the current frame stay
    // valid. The check above keeps an object from being queued twice.
    destroyedObjects.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyed) {
        return;
    }
    // The flag takes effect at once, so the component gets no further updates in this frame;
    // OnDisable and OnDestroy follow in ProcessDestroyed.
    component.destroyed = true;
    destroyedComponents.push_back(&component);
}

void Scene::DestroyAll() {
    shuttingDown = true;
    // The list is read afresh each round because callbacks may create or destroy objects; the loop
    // ends when no root is left.
    while (!roots.empty()) {
        SceneObject& root = *roots.back();
        root.MarkDestroyed();
        DestroyObjectNow(root);
        ProcessDestroyed();
    }
    // Component routines were stopped with their components; this ends those started without an
    // owner.
    routines.StopAll();
    shuttingDown = false;
}

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& root : roots) {
        if (root->ActiveInHierarchy()) {
            // Each root offers at most one match; if that one is inactive, the search moves on to
            // the next root.
            if (SceneObject* found = root->FindInHierarchy(name);
                found != nullptr && found->ActiveInHierarchy()) {
                return found;
            }
        }
    }
    return nullptr;
}

bool Scene::SendMessage(std::string_view objectName, const std::string& method, const std::string& text) {
    SceneObject* target = Find(objectName);
    bool delivered = false;
    if (target != nullptr) {
        // Every component of the object that has a handler for the method receives the text. The
        // index is checked against the current size each time, because a handler may add
        // components.
        for (size_t i = 0; i < target->components.size(); ++i) {
            Component& component = *target->components[i];
            auto it = component.messageHandlers.find(method);
            if (!component.destroyed && it != component.messageHandlers.end()) {
                // A copy is called because the handler may register a replacement for itself,
                // which would destroy the stored function while it runs.
                auto handler = it->second;
                handler(text);
                delivered = true;
            }
        }
    }
    if (!delivered) {
        Log::Warning("[Scene] SendMessage {} to {} had no receiver", method, objectName);
    }
    return delivered;
}

void Scene::BeginFrame(float frameDelta) {
    deltaTime = frameDelta;
    // Summed in double so that small frame times are not lost as the total grows. The scheduler
    // gets the same total, which puts WaitSeconds on the scene's clock.
    time += static_cast<double>(frameDelta);
    ++frameCount;
    routines.BeginFrame(frameCount, time);
}

void Scene::RunStartsAndUpdates() {
    // A start may enable further components; they start in the same step.
    while (!pendingStarts.empty()) {
        std::vector<Component*> starting;
        // Swapped out because OnStart may queue more components, which would invalidate a loop
        // over the list itself.
        starting.swap(pendingStarts);
        for (Component* component : starting) {
            // A component disabled and enabled again before its start is queued twice; the started
            // flag keeps OnStart to one call.
            if (!component->started && component->enableCalled && !component->destroyed) {
                component->started = true;
                component->OnStart();
            }
        }
    }
    // Counted after the starts, so components enabled by them are included. Those enabled during
    // the updates are appended past the count and wait for the next frame. Disabling leaves a null
    // in the slot, so the indexes stay valid throughout.
    size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = active[i];
        if (component != nullptr && component->started && !component->destroyed &&
            !component->owner->destroyed) {
            component->OnUpdate();
        }
    }
}

void Scene::RunRoutines() {
    routines.RunRoutineStep();
}

void Scene::RunLayout() {
    // A rebuild may dirty other layouts (a child's size); a few passes settle any real layout.
    for (int pass = 0; pass < 8 && !dirtyLayouts.empty(); ++pass) {
        std::vector<ILayoutController*> batch;
        // Requests made during a rebuild go into the emptied list and so into the next pass.
        batch.swap(dirtyLayouts);
        // Parents are rebuilt before their descendants, a root having depth 0 and its grandchild
        // depth 2; controllers of equal depth keep the order of their requests.
        std::stable_sort(batch.begin(), batch.end(), [](ILayoutController* a, ILayoutController* b) {
            return Depth(a->LayoutObject()) < Depth(b->LayoutObject());
        });
        for (ILayoutController* controller : batch) {
            controller->RebuildLayout();
        }
    }
}

void Scene::RunEndOfFrame() {
    size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = active[i];
        if (component != nullptr && component->started && !component->destroyed &&
            !component->owner->destroyed) {
            component->OnEndOfFrame();
        }
    }
    routines.RunEndOfFrameStep();
    // Destruction comes after the callbacks and routines, which may still use the objects.
    // Compacting comes last because it moves entries, and it can then also drop the slots
    // destruction has just emptied.
    ProcessDestroyed();
    CompactActiveList();
}

void Scene::RunFrame(float frameDelta, const std::function<void()>& input) {
    BeginFrame(frameDelta);
    // Input runs after the clock has moved, so a routine it starts in frame 10 that waits for the
    // next frame resumes in frame 11.
    if (input) {
        input();
    }
    RunStartsAndUpdates();
    RunRoutines();
    RunLayout();
    RunEndOfFrame();
    // Catches layouts made dirty by the end-of-frame work, such as a parent that has just lost a
    // child.
    RunLayout();
}

void Scene::Pause(bool value) {
    paused = value;
    size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = active[i];
        // Unlike updates, this also reaches components that have not started yet. Repeating the
        // same value calls OnPause again.
        if (component != nullptr && !component->destroyed) {
            component->OnPause(value);
        }
    }
}

void Scene::RequestLayout(ILayoutController& controller) {
    // A controller is listed once however often it asks, so it is rebuilt at most once per pass.
    if (std::find(dirtyLayouts.begin(), dirtyLayouts.end(), &controller) == dirtyLayouts.end()) {
        dirtyLayouts.push_back(&controller);
    }
}

void Scene::CancelLayout(ILayoutController& controller) {
    std::erase(dirtyLayouts, &controller);
}

void Scene::ComponentEnabled(Component& component) {
    // The index lets ComponentDisabled clear the slot without a search. Calling this twice without
    // a disable between would leave an entry that can no longer be found.
    component.activeIndex = static_cast<int>(active.size());
    active.push_back(&component);
    if (!component.started) {
        pendingStarts.push_back(&component);
    }
}

void Scene::ComponentDisabled(Component& component) {
    if (component.activeIndex >= 0 && static_cast<size_t>(component.activeIndex) < active.size()) {
        // The slot is emptied rather than erased, since a loop over the list may be running. The
        // index of -1 set below makes a repeated call harmless.
        active[static_cast<size_t>(component.activeIndex)] = nullptr;
        ++activeTombstones;
    }
    component.activeIndex = -1;
}

void Scene::CompactActiveList() {
    // Compacts once empty slots make up at least half of the list plus 8: with 100 entries, 57
    // empty ones are left alone and 58 are removed. Lists shorter than 16 are never compacted.
    if (activeTombstones * 2 < active.size() + 16) {
        return;
    }
    std::erase(active, nullptr);
    for (size_t i = 0; i < active.size(); ++i) {
        active[i]->activeIndex = static_cast<int>(i);
    }
    activeTombstones = 0;
}

void Scene::ProcessDestroyed() {
    // Callbacks may destroy more objects or components, so this repeats until both queues are
    // empty.
    while (!destroyedObjects.empty() || !destroyedComponents.empty()) {
        std::vector<Component*> components;
        components.swap(destroyedComponents);
        for (Component* component : components) {
            SceneObject& owner = *component->owner;
            if (owner.destroyed) {
                continue; // freed with its object below
            }
            routines.StopAllOwnedBy(component);
            if (component->enableCalled) {
                component->enableCalled = false;
                ComponentDisabled(*component);
                component->OnDisable();
            }
            if (component->created && !component->destroyStepDone) {
                component->destroyStepDone = true;
                component->OnDestroy();
            }
            // The lists that hold plain pointers must let go of the component before it is freed
            // by the erase from its owner.
            std::erase(pendingStarts, component);
            if (auto* layout = dynamic_cast<ILayoutController*>(component)) {
                CancelLayout(*layout);
            }
            std::erase_if(owner.components, [component](const auto& c) { return c.get() == component; });
        }

        std::vector<SceneObject*> objects;
        objects.swap(destroyedObjects);
        // An object inside another destroyed object is freed with that one.
        std::vector<SceneObject*> tops;
        for (SceneObject* object : objects) {
            bool insideAnother = false;
            for (SceneObject* node = object->parent; node != nullptr; node = node->parent) {
                // The flag alone is not enough: the ancestor must also be in this batch to be sure
                // of being freed here. If a panel and its button are both queued, only the panel
                // is kept, as freeing it frees the button too.
                if (node->destroyed && std::find(objects.begin(), objects.end(), node) != objects.end()) {
                    insideAnother = true;
                    break;
                }
            }
            if (!insideAnother) {
                tops.push_back(object);
            }
        }
        for (SceneObject* object : tops) {
            DestroyObjectNow(*object);
        }
    }
}

void Scene::DestroyObjectNow(SceneObject& object) {
    // Every lifecycle callback of the subtree runs while the whole subtree is still alive.
    std::vector<SceneObject*> subtree{&object};
    // The list grows while it is walked, which gathers all descendants, parents before children.
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (auto& child : subtree[i]->children) {
            subtree.push_back(child.get());
        }
    }
    for (SceneObject* node : subtree) {
        for (size_t i = 0; i < node->components.size(); ++i) {
            Component& component = *node->components[i];
            component.destroyed = true;
            routines.StopAllOwnedBy(&component);
            if (component.enableCalled) {
                component.enableCalled = false;
                ComponentDisabled(component);
                component.OnDisable();
            }
        }
    }
    // A separate pass, so that every OnDisable of the subtree has run before the first OnDestroy.
    for (SceneObject* node : subtree) {
        for (size_t i = 0; i < node->components.size(); ++i) {
            Component& component = *node->components[i];
            if (component.created && !component.destroyStepDone) {
                component.destroyStepDone = true;
                component.OnDestroy();
            }
        }
    }
    for (SceneObject* node : subtree) {
        for (auto& component : node->components) {
            std::erase(pendingStarts, component.get());
            std::erase(destroyedComponents, component.get());
            if (auto* layout = dynamic_cast<ILayoutController*>(component.get())) {
                CancelLayout(*layout);
            }
        }
        // Nodes of the subtree may have been queued themselves; a pointer left behind would be
        // followed by ProcessDestroyed after the node is freed.
        std::erase(destroyedObjects, node);
    }
    // Read before detaching, because the object is gone after the reset. The parent is told last,
    // so it sees its children without this one.
    SceneObject* parent = object.parent;
    std::unique_ptr<SceneObject> owned = object.DetachFromParent();
    owned.reset();
    if (parent != nullptr && !parent->destroyed) {
        parent->NotifyChildrenChanged();
    }
}

} // namespace Tovan
