// Keeps the device bridge for as long as its scene object lives, and offers it to the scene as the
// service NativePlugin calls reach.
#pragma once

#include "device/INativePlugin.h"
#include "platform/scene/Component.h"

#include <memory>

namespace Tovan::Hueset {

class NativePluginHost : public Cloneable<NativePluginHost> {
public:
    NativePluginHost() = default;
    // A copy hosts no bridge: a device has one.
    NativePluginHost(const NativePluginHost& other) : Cloneable(other) {}

    // Takes the bridge and makes it the scene's device service (replacing any before it).
    void Host(std::unique_ptr<INativePlugin> bridge);
    INativePlugin* Bridge() const { return bridge.get(); }

protected:
    // The scene stops offering the bridge before it goes.
    void OnDestroy() override;

private:
    std::unique_ptr<INativePlugin> bridge;
};

} // namespace Tovan::Hueset
