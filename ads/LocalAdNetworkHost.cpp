// Offering the hosted ad network to the scene, and withdrawing it.
#include "ads/LocalAdNetworkHost.h"

#include "platform/scene/Scene.h"

namespace Tovan::Fieldkit {

void LocalAdNetworkHost::Host(LocalAdNetworkConfig config) {
    network = std::make_unique<LocalAdNetwork>(std::move(config));
    GetScene().SetService<LocalAdNetwork>(network.get());
}

void LocalAdNetworkHost::OnDestroy() {
    if (network != nullptr && GetScene().Service<LocalAdNetwork>() == network.get()) {
        GetScene().SetService<LocalAdNetwork>(nullptr);
    }
}

} // namespace Tovan::Fieldkit
