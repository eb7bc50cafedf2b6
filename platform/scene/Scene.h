// The scene: the tree of objects, their components' lifecycle and the routines, advanced one frame
// at a time by the frame loop. One frame runs, in this order:
//   1. BeginFrame: the frame clock advances (DeltaTime, Time, FrameCount).
//   2. Input: the caller's input step (the event system routes pointer events to handlers).
//   3. Starts: OnStart for every enabled component that has not started yet, in enabling order.
//   4. Updates: OnUpdate for every active component, in enabling order. Components enabled during
//      this step are updated from the next frame on.
//   5. Routines: next-frame, seconds and condition waits are resumed.
//   6. Layout: dirty layout controllers rebuild, parents before children.
//   7. End of frame: OnEndOfFrame for every active component, then end-of-frame waits resume.
//   8. Destruction: objects and components destroyed during the frame get OnDisable and
//      OnDestroy and are freed.
// Drawing follows, done by the caller from the laid-out tree.
#pragma once

#include "platform/scene/Clocks.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Tovan {

// Something that positions or sizes rectangles (layout groups); rebuilt in the layout step when dirty.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void RebuildLayout() = 0;
    // The object whose depth orders rebuilds (parents first).
    virtual const SceneObject& LayoutObject() const = 0;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that singletons and lookups without a scene at hand use: the most recently made
    // scene that still exists.
    static Scene* Current();

    // Objects
    SceneObject& CreateObject(std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    // Marks an object (and its descendants) for destruction at the end of the frame. It is
    // deactivated for lookups at once (IsDestroyed), but stays in memory until then.
    void Destroy(SceneObject& object);
    // Marks a component for removal at the end of the frame; GetComponent skips it at once.
    void Destroy(Component& component);
    // Destroys every object now, running OnDisable and OnDestroy; used at shutdown.
    void DestroyAll();

    // Lookups (active objects only unless asked otherwise)
    SceneObject* Find(std::string_view name) const;
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots) {
            if (root->IsDestroyed()) {
                continue;
            }
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const auto& root : roots) {
            if (!root->IsDestroyed()) {
                root->GetComponentsInChildren<T>(result, includeInactive);
            }
        }
        return result;
    }

    // Sends a text message to the components of the first active object with this name that
    // registered a handler for `method`. Returns false (with a warning) when nothing received it.
    bool SendMessage(std::string_view objectName, const std::string& method, const std::string& text);

    // Frame
    void BeginFrame(float deltaTime);
    void RunStartsAndUpdates();
    void RunRoutines();
    void RunLayout();
    void RunEndOfFrame();
    // All the steps of one frame; `input` runs between the clock and the updates.
    void RunFrame(float deltaTime, const std::function<void()>& input = {});
    // The app went to the background (true) or came back (false).
    void Pause(bool paused);
    bool IsPaused() const { return paused; }

    float DeltaTime() const { return deltaTime; }
    double Time() const { return time; }
    uint64_t FrameCount() const { return frameCount; }

    RoutineScheduler& Routines() { return routines; }
    const IWallClock& WallClock() const { return *wallClock; }
    void SetWallClock(std::shared_ptr<IWallClock> clock) { wallClock = std::move(clock); }

    // Services the app provides to components (the font library, data paths, the platform).
    // The scene does not own them; the app keeps them alive for the scene's whole life.
    template <typename T> void SetService(T* service) { services[std::type_index(typeid(T))] = service; }
    // The service of this type, or null when the app gave none.
    template <typename T> T* Service() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Layout
    void RequestLayout(ILayoutController& controller);
    void CancelLayout(ILayoutController& controller);
    bool HasPendingLayout() const { return !dirtyLayouts.empty(); }

private:
    friend class SceneObject;
    friend class Component;

    void ComponentEnabled(Component& component);
    void ComponentDisabled(Component& component);
    void ProcessDestroyed();
    void DestroyObjectNow(SceneObject& object);
    void CompactActiveList();

    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<Component*> active;
    size_t activeTombstones = 0;
    std::vector<Component*> pendingStarts;
    std::vector<SceneObject*> destroyedObjects;
    std::vector<Component*> destroyedComponents;
    std::vector<ILayoutController*> dirtyLayouts;
    std::unordered_map<std::type_index, void*> services;
    RoutineScheduler routines;
    std::shared_ptr<IWallClock> wallClock = std::make_shared<SystemWallClock>();
    float deltaTime = 0;
    double time = 0;
    uint64_t frameCount = 0;
    bool paused = false;
    bool shuttingDown = false;
    Scene* previousCurrent = nullptr;
};

} // namespace Tovan
