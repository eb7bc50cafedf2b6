// The coins' flight from an award to the counter.
#include "screens/CoinFlight.h"

#include "platform/scene/Scene.h"
#include "platform/scene/UIRect.h"

#include <algorithm>

namespace Tovan::Hueset {

namespace {
// A rectangle's centre in the local space of `space`, from their places in the world.
bool CentreIn(const UIRect& rect, const UIRect& space, Vector2& local) {
    std::array<Vector2, 4> corners = rect.WorldCorners();
    return space.ScreenPointToLocal((corners[0] + corners[2]) * 0.5f, local);
}
} // namespace

void CoinFlight::Fly() {
    Stop();
    if (coins.empty() || from == nullptr || to == nullptr || !to->Object().ActiveInHierarchy() ||
        coins.front()->Parent() == nullptr) {
        return;
    }
    const UIRect& space = coins.front()->Parent()->Rect();
    if (!CentreIn(*from, space, start) || !CentreIn(*to, space, end)) {
        return;
    }
    flying = true;
    elapsed = 0;
}

void CoinFlight::Stop() {
    flying = false;
    for (SceneObject* coin : coins) {
        coin->SetActive(false);
    }
}

void CoinFlight::RemapReferences(const CloneMap& map) {
    for (SceneObject*& coin : coins) {
        coin = map.Remap(coin);
    }
    from = map.Remap(from);
    to = map.Remap(to);
}

void CoinFlight::OnUpdate() {
    if (!flying) {
        return;
    }
    elapsed += GetScene().DeltaTime();
    bool anyLeft = false;
    for (size_t i = 0; i < coins.size(); ++i) {
        float t = (elapsed - delay - stagger * static_cast<float>(i)) / duration;
        bool inFlight = t >= 0 && t < 1;
        anyLeft = anyLeft || t < 1;
        coins[i]->SetActive(inFlight);
        if (!inFlight) {
            continue;
        }
        // Quick off the chip, slowing into the counter, rising on the way.
        float eased = 1 - (1 - t) * (1 - t);
        Vector2 at = start + (end - start) * eased;
        at.y += arcHeight * 4 * t * (1 - t);
        coins[i]->Rect().SetAnchoredPosition(at);
    }
    flying = anyLeft;
}

} // namespace Tovan::Hueset
