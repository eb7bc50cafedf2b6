// The link a texture holds to the renderer that owns its GL copy: textures report here when they
// are destroyed or released, from any thread, and the renderer deletes the names on the GL thread.
#pragma once

#include "platform/render/Texture.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace Tovan {

// Held by shared_ptr so that textures can keep a weak link to it; a texture that outlives the
// renderer then finds the link expired instead of calling into a destroyed object.
class GLTextureResidency : public ITextureResidency {
public:
    // Queues a GL texture name for deletion at the renderer's next frame. Safe from any thread.
    void ForgetTexture(uint32_t gpuName) override;

    // Hands over every name queued since the last call (empty when there are none).
    std::vector<uint32_t> TakeForgotten();

private:
    std::mutex mutex;
    std::vector<uint32_t> forgotten;
};

} // namespace Tovan
