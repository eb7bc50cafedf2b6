// Coins that fly from where an award is shown to the coin counter, one after another on a
// shallow arc, and vanish there: so that the player sees the coins just won go into the count.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/scene/SceneObject.h"

#include <vector>

namespace Tovan::Hueset {

class CoinFlight : public Cloneable<CoinFlight> {
public:
    // Set in the scene: the coins that fly, hidden until a flight; children of an element that
    // covers the screen, centred on its middle. The places flown from and to: the centres of
    // these rectangles when the flight starts.
    std::vector<SceneObject*> coins;
    UIRect* from = nullptr;
    UIRect* to = nullptr;
    // Seconds from Fly to the first coin's start, between two coins' starts, and of one flight.
    float delay = 0.5f;
    float stagger = 0.08f;
    float duration = 0.6f;
    // How high the arc rises above the straight line, in the coins' parent's units.
    float arcHeight = 160;

    // Starts a flight of every coin; a flight still going starts again. Without both places, or
    // with `to` not on screen, nothing flies.
    void Fly();
    // Hides every coin and ends a flight.
    void Stop();
    bool IsFlying() const { return flying; }

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnUpdate() override;

private:
    bool flying = false;
    float elapsed = 0;
    Vector2 start;
    Vector2 end;
};

} // namespace Tovan::Hueset
