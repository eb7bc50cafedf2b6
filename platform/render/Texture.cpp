// RGBA8 textures on the CPU: pixel reads and writes, the dirty region and its upload.
#include "platform/render/Texture.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Tovan {

namespace {
// Smallest box around both regions; the max edges are exclusive, so {2,3,3,4} and {5,1,6,2} give
// {2,1,6,4}. An empty side is returned past, since its zero corners would stretch the box to the
// origin.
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

// The parameters shadow the members, so the pixel count goes through `this->` to use the sizes
// already raised to at least 1.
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

// Coordinates outside the picture read the nearest edge pixel, whereas SetPixel32 ignores them.
Color32 Texture::GetPixel32(int x, int y) const {
    if (pixelsDropped) {
        Log::Error("[Texture] '{}' was read after its pixels were dropped on upload", name);
        return Color32{};
    }
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width)];
}

void Texture::SetPixel32(int x, int y, Color32 color) {
    if (released || x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    if (pixelsDropped) {
        Log::Error("[Texture] '{}' was written after its pixels were dropped on upload; the write is ignored",
                   name);
        return;
    }
    pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width)] = color;
    MarkChanged(x, y);
}

void Texture::SetPixels32(const std::vector<Color32>& source) {
    if (released || source.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return;
    }
    pixels = source;
    pixelsDropped = false;
    MarkAllChanged();
}

void Texture::Fill(Color32 color) {
    if (released) {
        return;
    }
    // Dropped pixels leave an empty vector, in which std::fill would write nothing, so the buffer
    // is rebuilt first.
    if (pixelsDropped) {
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), color);
        pixelsDropped = false;
    }
    std::fill(pixels.begin(), pixels.end(), color);
    MarkAllChanged();
}

// Writes through this reference are not tracked: the caller must follow them with MarkAllChanged.
// After a drop the buffer returns blank, without the earlier picture.
std::vector<Color32>& Texture::MutablePixels() {
    if (pixelsDropped && !released) {
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{});
        pixelsDropped = false;
    }
    return pixels;
}

// Pixels go only when neither region holds changes still waiting, as the CPU copy is their source.
void Texture::OnUploaded() {
    if (!dropPixelsAfterUpload || released || pixelsDropped || !changed.IsEmpty() ||
        !pendingUpload.IsEmpty()) {
        return;
    }
    pixels.clear();
    pixels.shrink_to_fit();
    pixelsDropped = true;
}

void Texture::MarkChanged(int x, int y) {
    changed = Union(changed, PixelRegion{x, y, x + 1, y + 1});
}

void Texture::MarkAllChanged() {
    changed = PixelRegion{0, 0, width, height};
}

// Merging keeps the region of an earlier Apply that has not been uploaded yet.
void Texture::Apply() {
    pendingUpload = Union(pendingUpload, changed);
    changed = {};
}

// One blank pixel stays behind, so GetPixel32 still has something to index.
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
    pixelsDropped = false;
    changed = {};
    pendingUpload = {};
}

void Texture::SetGpuName(uint32_t value, std::weak_ptr<ITextureResidency> owner) {
    gpuName = value;
    residency = std::move(owner);
}

// Zeroing the name makes a second call do nothing, so the destructor can follow Release. The weak
// pointer covers an owner that is destroyed first.
void Texture::ForgetGpuCopy() {
    if (gpuName != 0) {
        if (auto owner = residency.lock()) {
            owner->ForgetTexture(gpuName);
        }
        gpuName = 0;
    }
}

} // namespace Tovan
