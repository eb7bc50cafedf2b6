// The base of everything attached to a scene object. The scene calls the lifecycle steps below in
// a fixed order (see Scene.h for the whole frame):
//   OnCreate    once, when the component exists and its object is first active in the hierarchy
//   OnEnable    after OnCreate, and whenever the component becomes enabled on an active object
//   OnStart     once, before the component's first OnUpdate (the frame after it was made if it
//               was made during a frame's updates)
//   OnUpdate    every frame, while enabled on an active object
//   OnEndOfFrame every frame after updates, routines and layout
//   OnPause     when the app goes to the background (true) and comes back (false)
//   OnDisable   when the component or its object stops being active
//   OnDestroy   once, at the end of the frame in which it was destroyed, if OnCreate ran
#pragma once

#include "platform/scene/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace Tovan {

class Scene;
class SceneObject;
class UIRect;
class CloneMap;

// What a component contributes to drawing and input, so that the UI's tree walks find graphics,
// groups and masks without type queries.
enum class UIRole : unsigned char { None, Graphic, GroupAlpha, Mask, RectMask };

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *owner; }
    UIRect& Rect() const;
    Scene& GetScene() const;
    const std::string& Name() const;

    // Whether the component itself is switched on; it runs only when its object is also active.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed; }

    // Routines owned by this component stop when it is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Text messages sent to this object's name (Scene::SendMessage) reach the handler registered
    // here under the method name.
    void RegisterMessageHandler(const std::string& method, std::function<void(const std::string&)> handler);

    virtual UIRole Role() const { return UIRole::None; }

    // Makes a copy of this component for a cloned object. The copy keeps the settings; links to
    // other objects are fixed up by RemapReferences.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a clone: replace links into the original hierarchy by links into the copy.
    virtual void RemapReferences(const CloneMap&) {}

protected:
    // Copies settings only; a copy belongs to no object until attached.
    Component(const Component& other) : enabled(other.enabled) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object's children changed (added, removed, reordered, activated) or a child's rectangle did.
    virtual void OnChildrenChanged() {}
    // This object's own rectangle changed size or placement.
    virtual void OnRectChanged() {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool enableCalled = false;
    bool destroyed = false;
    bool destroyStepDone = false;
    int activeIndex = -1;
    std::unordered_map<std::string, std::function<void(const std::string&)>> messageHandlers;
};

// Implements Clone for a component type through its copy constructor.
template <typename Derived, typename Base = Component> class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace Tovan
