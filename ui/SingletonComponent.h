// One instance per manager type, reached through T::Instance(). A manager asked for before its own
// creation step is found in the scene and initialised on demand, so the order in which managers
// are created does not matter; its own creation step then finds itself already set.
#pragma once

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "ui/TypeName.h"

namespace Tovan {

template <typename T> class SingletonComponent : public Component {
public:
    // The live instance, found in the current scene when none is set yet; null, with a warning,
    // when the scene has none.
    static T* Instance() {
        if (instance == nullptr) {
            Scene* scene = Scene::Current();
            T* found = scene != nullptr ? scene->FindObjectOfType<T>() : nullptr;
            if (found != nullptr) {
                instance = found;
                found->Initialize();
            }
        }
        if (instance == nullptr) {
            Log::Warning("[SingletonComponent] Returning null instance for component of type {}.",
                         TypeName<T>());
        }
        return instance;
    }
    // Whether an instance is set and still alive; never logs.
    static bool Exists() { return instance != nullptr && !instance->IsDestroyed(); }

    // Makes this component the instance, unless another one already is (warning; this one then
    // stays, but is not the instance).
    void SetInstance() {
        T* self = static_cast<T*>(this);
        if (instance != nullptr && instance != self) {
            Log::Warning("[SingletonComponent] Instance already set for type {}", TypeName<T>());
            return;
        }
        instance = self;
        Initialize();
    }
    // Runs OnInitialize once.
    void Initialize() {
        if (!initialized) {
            initialized = true;
            OnInitialize();
        }
    }

protected:
    SingletonComponent() = default;
    SingletonComponent(const SingletonComponent& other) : Component(other) {}

    void OnCreate() override { SetInstance(); }
    // Whether this component is the one set as the instance, even while it is being destroyed
    // (when Exists() already answers false), so its own destruction step can still act as it.
    bool IsSetInstance() const { return instance == static_cast<const T*>(this); }
    // Subclasses that add a destruction step call this first.
    void OnDestroy() override {
        if (instance == static_cast<T*>(this)) {
            instance = nullptr;
        }
    }
    virtual void OnInitialize() {}

private:
    // One per manager type, by design: managers are reached from anywhere through it.
    static inline T* instance = nullptr;
    bool initialized = false;
};

} // namespace Tovan
