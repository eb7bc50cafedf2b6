// Keeps the game's own ad network for as long as its scene object lives, and offers it to the
// scene as the network the ads manager's "AdMob" handler talks to. Where the network has no thread
// of its own, the host delivers its due answers every frame.
#pragma once

#include "ads/sdk/LocalAdNetwork.h"
#include "platform/scene/Component.h"

#include <memory>

namespace Tovan::Fieldkit {

class LocalAdNetworkHost : public Cloneable<LocalAdNetworkHost> {
public:
    LocalAdNetworkHost() = default;
    // A copy hosts no network: a game has one.
    LocalAdNetworkHost(const LocalAdNetworkHost& other) : Cloneable(other) {}

    // Makes the network and makes it the scene's ad network service (replacing any before it).
    // The handlers hold on to it, so the host's object must be made before the ads manager's: the
    // scene then destroys the manager first.
    void Host(LocalAdNetworkConfig config,
              LocalAdAnswerThread answers = LocalAdNetwork::PlatformAnswerThread());
    LocalAdNetwork* Network() const { return network.get(); }

protected:
    void OnUpdate() override;
    // The scene stops offering the network before it goes.
    void OnDestroy() override;

private:
    std::unique_ptr<LocalAdNetwork> network;
};

} // namespace Tovan::Fieldkit
