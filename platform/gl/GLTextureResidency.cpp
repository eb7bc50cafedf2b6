// Thread-safe queue of GL texture names whose textures went away.
#include "platform/gl/GLTextureResidency.h"

namespace Tovan {

void GLTextureResidency::ForgetTexture(uint32_t gpuName) {
    if (gpuName == 0) {
        return;
    }
    std::lock_guard lock(mutex);
    forgotten.push_back(gpuName);
}

std::vector<uint32_t> GLTextureResidency::TakeForgotten() {
    std::lock_guard lock(mutex);
    std::vector<uint32_t> names;
    names.swap(forgotten);
    return names;
}

} // namespace Tovan
