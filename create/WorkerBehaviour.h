// A throw-away scene object that polls one worker every frame (running a slice of it there when it
// has no thread of its own) and calls back on the main thread, once, in the first frame after the
// worker's run has ended.
#pragma once

#include "create/Worker.h"
#include "platform/scene/Component.h"
#include "ui/Callback.h"

#include <memory>

namespace Tovan {

class WorkerBehaviour : public Cloneable<WorkerBehaviour> {
public:
    // Creates a scene object named "worker" in the current scene with a behaviour that starts the
    // worker and watches it. Returns the behaviour, or null with an error when there is no scene.
    static WorkerBehaviour* StartWorker(std::shared_ptr<Worker> worker,
                                        Callback<void(Worker&)> finishedCallback);

    WorkerBehaviour() = default;
    // A copy watches nothing.
    WorkerBehaviour(const WorkerBehaviour& other) : Cloneable(other) {}

    // Keeps both and starts the worker's thread.
    void Run(std::shared_ptr<Worker> worker, Callback<void(Worker&)> finishedCallback);

    // The worker being watched; null once the callback has run.
    Worker* Watched() const { return worker.get(); }

protected:
    void OnUpdate() override;

private:
    // Shared with the caller, so the job outlives whichever of them lets go first.
    std::shared_ptr<Worker> worker;
    Callback<void(Worker&)> finishedCallback;
};

} // namespace Tovan
