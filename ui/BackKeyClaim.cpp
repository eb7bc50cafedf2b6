// Finding the overlay the back key goes to.
#include "ui/BackKeyClaim.h"

#include "platform/scene/Scene.h"

namespace Tovan {

BackKeyClaim* BackKeyClaim::Newest(const Scene& scene) {
    std::vector<BackKeyClaim*> claims = scene.FindObjectsOfType<BackKeyClaim>();
    for (auto it = claims.rbegin(); it != claims.rend(); ++it) {
        if ((*it)->IsActiveAndEnabled()) {
            return *it;
        }
    }
    return nullptr;
}

} // namespace Tovan
