// The wrapper routine that ties a routine's end to its object's destruction.
#include "ui/RoutineStarter.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace Tovan {

// A started routine is wrapped in a second one that awaits it and then destroys the object hosting
// it. The static entry point makes that object first, while RunRoutine uses the one its starter
// already sits on.
RoutineStarter* RoutineStarter::StartRoutine(Routine routine) {
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        Log::Error("[RoutineStarter] StartRoutine: there is no scene to run the routine in");
        return nullptr;
    }
    auto* starter = scene->CreateObject("routine").AddComponent<RoutineStarter>();
    starter->RunRoutine(std::move(routine));
    return starter;
}

RoutineHandle RoutineStarter::RunRoutine(Routine routine) {
    return Component::StartRoutine(RunThenDestroy(std::move(routine)));
}

Routine RoutineStarter::RunThenDestroy(Routine routine) {
    try {
        co_await std::move(routine);
    } catch (const std::exception& error) {
        Log::Exception(error, "[RoutineStarter] The routine ended with an exception");
    } catch (...) {
        Log::Write(LogLevel::Exception, "[RoutineStarter] The routine ended with an unknown exception");
    }
    // Both catch blocks fall through to here, so a routine that throws still takes its object with
    // it.
    GetScene().Destroy(Object());
}

} // namespace Tovan
