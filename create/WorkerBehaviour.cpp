// Starting a worker from the main thread and delivering its end back there.
#include "create/WorkerBehaviour.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace Tovan {

WorkerBehaviour* WorkerBehaviour::StartWorker(std::shared_ptr<Worker> worker,
                                              Callback<void(Worker&)> finishedCallback) {
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        Log::Error("[WorkerBehaviour] StartWorker: there is no scene to watch the worker from");
        return nullptr;
    }
    auto* behaviour = scene->CreateObject("worker").AddComponent<WorkerBehaviour>();
    behaviour->Run(std::move(worker), std::move(finishedCallback));
    return behaviour;
}

void WorkerBehaviour::Run(std::shared_ptr<Worker> watched, Callback<void(Worker&)> callback) {
    worker = std::move(watched);
    finishedCallback = std::move(callback);
    if (worker) {
        worker->StartWorker();
    }
}

void WorkerBehaviour::OnUpdate() {
    if (!worker) {
        return;
    }
    // Without a thread of its own the job advances here, a slice a frame.
    if (!worker->RunSlice(Worker::kFrameSlice)) {
        return;
    }
    std::shared_ptr<Worker> finished = std::move(worker);
    worker = nullptr;
    if (finishedCallback) {
        finishedCallback(*finished);
    }
    GetScene().Destroy(Object());
}

} // namespace Tovan
