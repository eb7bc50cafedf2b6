// RGBA8 textures on the CPU: pixel reads and writes, the dirty region and its upload.
#include "platform/render/Texture.h"

#include <algorithm>

namespace Tovan {

namespace {
PixelRegion Union(const PixelRegion& a, const PixelRegion& b) {
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
            std::max(a.maxY, b.maxY)};
}
} // namespace

Texture::Texture(int width, int height, FilterMode filter)
    : width(std::max(1, width)), height(std::max(1, height)), filter(filter),
      pixels(static_cast<size_t>(this->width) * static_cast<size_t>(this->height)) {
    MarkAllChanged();
}

Texture::~Texture() {
    ForgetGpuCopy();
}

void Texture::SetFilter(FilterMode mode) {
    if (mode != filter) {
        filter = mode;
        filterChanged = true;
    }
}

Color32 Texture::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width)];
}

void Texture::SetPixel32(int x, int y, Color32 color) {
    if (released || x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width)] = color;
    MarkChanged(x, y);
}

void Texture::SetPixels32(const std::vector<Color32>& source) {
    if (released || source.size() != pixels.size()) {
        return;
    }
    pixels = source;
    MarkAllChanged();
}

void Texture::Fill(Color32 color) {
    if (released) {
        return;
    }
    std::fill(pixels.begin(), pixels.end(), color);
    MarkAllChanged();
}

void Texture::MarkChanged(int x, int y) {
    changed = Union(changed, PixelRegion{x, y, x + 1, y + 1});
}

void Texture::MarkAllChanged() {
    changed = PixelRegion{0, 0, width, height};
}

void Texture::Apply() {
    pendingUpload = Union(pendingUpload, changed);
    changed = {};
}

void Texture::Release() {
    if (released) {
        return;
    }
    ForgetGpuCopy();
    released = true;
    width = 1;
    height = 1;
    pixels.assign(1, Color32{});
    pixels.shrink_to_fit();
    changed = {};
    pendingUpload = {};
}

void Texture::SetGpuName(uint32_t value, std::weak_ptr<ITextureResidency> owner) {
    gpuName = value;
    residency = std::move(owner);
}

void Texture::ForgetGpuCopy() {
    if (gpuName != 0) {
        if (auto owner = residency.lock()) {
            owner->ForgetTexture(gpuName);
        }
        gpuName = 0;
    }
}

} // namespace Tovan
