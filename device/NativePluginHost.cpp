// Offering the hosted device bridge to the scene, and withdrawing it.
#include "device/NativePluginHost.h"

#include "platform/scene/Scene.h"

namespace Tovan::Hueset {

void NativePluginHost::Host(std::unique_ptr<INativePlugin> value) {
    bridge = std::move(value);
    GetScene().SetService<INativePlugin>(bridge.get());
}

void NativePluginHost::OnDestroy() {
    if (bridge != nullptr && GetScene().Service<INativePlugin>() == bridge.get()) {
        GetScene().SetService<INativePlugin>(nullptr);
    }
}

} // namespace Tovan::Hueset
