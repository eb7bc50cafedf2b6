// What an armed power-up waits for, said over the picture: shown while a power-up is armed on the
// game screen. The hint's object may carry a back-key claim, so that the back key disarms the
// power-up before it leaves the picture.
#pragma once

#include "platform/scene/SceneObject.h"

namespace Tovan::Hueset {

class PowerUpHint : public Cloneable<PowerUpHint> {
public:
    // Set in the scene: shown while armed, hidden otherwise. Not the hint's own object, which
    // must stay active to follow the power-up.
    SceneObject* hint = nullptr;
    // The screen the power-ups are used on; the hint shows only while it is the current screen.
    std::string screenId = "game";

    // Disarms the armed power-up: what the back key does while the hint shows.
    static void Disarm();

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnUpdate() override;
};

} // namespace Tovan::Hueset
