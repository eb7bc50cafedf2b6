// Delivers the due answers of an ad network that has no thread of its own, once a frame on the
// main thread, for an owner that is not a scene object itself (a test's network, say). The network
// must outlive every frame the pump runs in.
#pragma once

#include "ads/sdk/LocalAdNetwork.h"
#include "platform/scene/Component.h"

namespace Tovan::Fieldkit {

class LocalAdAnswerPump : public Cloneable<LocalAdAnswerPump> {
public:
    LocalAdNetwork* network = nullptr;

protected:
    void OnUpdate() override;
};

} // namespace Tovan::Fieldkit
