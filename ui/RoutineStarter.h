// Runs a step routine on a scene object of its own that goes away when the routine ends, so the
// routine outlives whatever started it.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace Tovan {

class RoutineStarter : public Cloneable<RoutineStarter> {
public:
    // Creates a scene object named "routine" in the current scene and runs the routine on it; the
    // object is destroyed when the routine has ended, by an exception too. Returns the starter,
    // or null with an error when there is no scene.
    static RoutineStarter* StartRoutine(Routine routine);

    // Runs the routine on this starter's object, which is destroyed when the routine has ended.
    RoutineHandle RunRoutine(Routine routine);

private:
    // Waits for the routine to end (the frame loop resumes it), then destroys this object.
    Routine RunThenDestroy(Routine routine);
};

} // namespace Tovan
