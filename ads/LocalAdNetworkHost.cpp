// Offering the hosted ad network to the scene, delivering its answers, and withdrawing it.
#include "ads/LocalAdNetworkHost.h"

#include "platform/scene/Scene.h"

namespace Tovan::Fieldkit {

void LocalAdNetworkHost::Host(LocalAdNetworkConfig config, LocalAdAnswerThread answers) {
    network = std::make_unique<LocalAdNetwork>(std::move(config), answers);
    GetScene().SetService<LocalAdNetwork>(network.get());
}

void LocalAdNetworkHost::OnUpdate() {
    if (network != nullptr) {
        network->DeliverDueAnswers();
    }
}

void LocalAdNetworkHost::OnDestroy() {
    if (network != nullptr && GetScene().Service<LocalAdNetwork>() == network.get()) {
        GetScene().SetService<LocalAdNetwork>(nullptr);
    }
}

} // namespace Tovan::Fieldkit
