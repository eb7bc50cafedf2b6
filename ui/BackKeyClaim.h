// Lets an overlay that is neither a screen nor a popup answer the back key: while a claim is active
// and no popup is open, the back key goes to the claim drawn last (the last active one in the
// scene's order) instead of leaving the screen or quitting the game from the home screen.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace Tovan {

class Scene;

class BackKeyClaim : public Cloneable<BackKeyClaim> {
public:
    // Emitted when the back key is this claim's. A handler may destroy the claim's object.
    Signal<> onBack;

    // The claim the back key goes to now, or null when no claim is active.
    static BackKeyClaim* Newest(const Scene& scene);
};

} // namespace Tovan
