// The dispatcher's queue and its per-frame drain.
#include "create/InvokeOnMainThread.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace Tovan {

InvokeOnMainThread* InvokeOnMainThread::CreateInstance() {
    // Held until the dispatcher is stored, so two calls cannot both create one. Init below takes
    // the same lock again, which the recursive mutex allows.
    std::lock_guard lock(lockObj);
    if (instance != nullptr) {
        return instance;
    }
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        Log::Error("[InvokeOnMainThread] CreateInstance: there is no scene to put the dispatcher in");
        return nullptr;
    }
    // The app keeps one scene for its whole run, so the dispatcher lives as long as the app.
    auto* dispatcher = scene->CreateObject("InvokeOnMainThread").AddComponent<InvokeOnMainThread>();
    instance = dispatcher;
    dispatcher->Init();
    return dispatcher;
}

InvokeOnMainThread* InvokeOnMainThread::Instance() {
    std::lock_guard lock(lockObj);
    return instance;
}

void InvokeOnMainThread::Action(MainThreadAction action, Arguments arg) {
    // Kept through QueueAction, so OnDestroy on another thread cannot clear the instance between
    // the test and its use.
    std::lock_guard lock(lockObj);
    if (instance == nullptr) {
        Log::Warning("[InvokeOnMainThread] Action: there is no dispatcher (CreateInstance has not run); the "
                     "action is dropped");
        return;
    }
    instance->QueueAction(std::move(action), std::move(arg));
}

void InvokeOnMainThread::QueueAction(MainThreadAction action, Arguments arg) {
    std::lock_guard lock(lockObj);
    // Both queues grow under one lock, which keeps each action paired with its arguments.
    actions.push_back(std::move(action));
    args.push_back(std::move(arg));
}

void InvokeOnMainThread::Init() {
    std::lock_guard lock(lockObj);
    actions.clear();
    args.clear();
}

std::size_t InvokeOnMainThread::PendingCount() const {
    std::lock_guard lock(lockObj);
    return actions.size();
}

void InvokeOnMainThread::OnUpdate() {
    std::lock_guard lock(lockObj);
    // The queue is tested afresh after each action, so actions queued by an action still run in
    // this frame.
    while (!actions.empty()) {
        MainThreadAction action = std::move(actions.front());
        Arguments arg = std::move(args.front());
        // Removed before the call: an action may add to the queues while it runs, and one that
        // throws is not run again.
        actions.pop_front();
        args.pop_front();
        try {
            // An empty callback is dropped together with its arguments.
            if (action) {
                action(arg);
            }
        } catch (const std::exception& error) {
            Log::Exception(error, "[InvokeOnMainThread] A queued action failed; the rest run next frame");
            return;
        } catch (...) {
            Log::Write(
                LogLevel::Exception,
                "[InvokeOnMainThread] A queued action failed with an unknown exception; the rest run next "
                "frame");
            return;
        }
    }
}

void InvokeOnMainThread::OnDestroy() {
    std::lock_guard lock(lockObj);
    // A copy of the component is not the dispatcher, so its destruction must leave the instance in
    // place.
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace Tovan
