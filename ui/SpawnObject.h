// Something an object spawner hands out: told when it is handed out, able to fade itself in and
// out, and to go back to its pool.
#pragma once

#include "ui/UIComponentBase.h"

namespace Tovan {

class SpawnObject : public Cloneable<SpawnObject, UIComponentBase> {
public:
    // The parent's rectangle, or null for an object at the scene's root.
    UIRect* ParentRectT() const;

    // Called each time the spawner hands this object out; does nothing unless overridden.
    virtual void Spawned() {}
    // Returns this object to its pool at once; a fade still running stops where it is and hands
    // nothing back later.
    void Die();
    // Sets the group alpha to 0 and fades it to 1 over `duration` seconds.
    void FadeIn(float duration);
    // Fades the group alpha from 1 to 0 over `duration` seconds, then returns to the pool.
    void FadeOut(float duration);
};

} // namespace Tovan
