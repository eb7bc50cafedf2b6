// An RGBA8 texture held on the CPU. Pixel (x, y) has its origin at the bottom-left corner and is
// stored at x + y * width, so row 0 is the bottom row. Writes are collected and sent to the GPU in
// one upload by the renderer the next time the texture is drawn.
#pragma once

#include "platform/core/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tovan {

enum class FilterMode { Point, Bilinear };

// What the renderer provides so that a texture can free its GPU copy when it goes away, even if
// the renderer itself has already gone (the link is weak).
class ITextureResidency {
public:
    virtual ~ITextureResidency() = default;
    virtual void ForgetTexture(uint32_t gpuName) = 0;
};

// The part of the texture that changed since the last upload, in pixels (inclusive min, exclusive max).
struct PixelRegion {
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    bool IsEmpty() const { return maxX <= minX || maxY <= minY; }
};

class Texture {
public:
    // A texture of the given size, every pixel transparent black. Sizes below 1 become 1.
    Texture(int width, int height, FilterMode filter = FilterMode::Bilinear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    FilterMode Filter() const { return filter; }
    void SetFilter(FilterMode mode);
    // A name for logs and debugging.
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // A write-once texture frees its CPU pixels once the renderer has uploaded all of them, so
    // only the GPU copy stays. Filling it again whole (Fill, SetPixels32, MutablePixels) gives it
    // a CPU copy again, dropped after its next upload; reading or writing single pixels of a
    // dropped copy is refused and logged. Off by default: textures that are painted or read back
    // keep their pixels.
    void SetDropPixelsAfterUpload(bool value) { dropPixelsAfterUpload = value; }
    bool DropsPixelsAfterUpload() const { return dropPixelsAfterUpload; }
    // Whether the CPU copy is gone (Pixels32 is then empty).
    bool PixelsDropped() const { return pixelsDropped; }

    // Reads a pixel; coordinates outside the texture are clamped to its edge.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return Color::FromColor32(GetPixel32(x, y)); }
    // Writes a pixel; writes outside the texture are ignored. Takes effect on screen after Apply().
    void SetPixel32(int x, int y, Color32 color);
    void SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, color.ToColor32()); }
    // Replaces every pixel; `pixels` must hold width * height entries (bottom row first), or nothing happens.
    void SetPixels32(const std::vector<Color32>& pixels);
    void Fill(Color32 color);
    const std::vector<Color32>& Pixels32() const { return pixels; }
    // Direct access for bulk writers; call MarkAllChanged() or MarkChanged() afterwards. A dropped
    // copy comes back transparent black, for a writer that sets every pixel.
    std::vector<Color32>& MutablePixels();
    void MarkChanged(int x, int y);
    void MarkAllChanged();

    // Schedules the changed pixels for upload. Writes before Apply() are not shown.
    void Apply();

    // Frees the CPU pixels and the GPU copy. The texture then reads as 1x1 transparent and must
    // not be drawn again; a released texture stays safe to query.
    void Release();
    bool IsReleased() const { return released; }

    // For the renderer only: the GPU name (0 until first upload), the pending region, and the link
    // used to free the GPU copy.
    uint32_t GpuName() const { return gpuName; }
    void SetGpuName(uint32_t value, std::weak_ptr<ITextureResidency> owner);
    const PixelRegion& PendingUpload() const { return pendingUpload; }
    void ClearPendingUpload() { pendingUpload = {}; }
    // Called by the renderer after an upload: a write-once texture with nothing left to send lets
    // its CPU pixels go.
    void OnUploaded();
    bool FilterChanged() const { return filterChanged; }
    void ClearFilterChanged() { filterChanged = false; }

private:
    void ForgetGpuCopy();

    int width;
    int height;
    FilterMode filter;
    std::string name;
    std::vector<Color32> pixels;
    PixelRegion changed;
    PixelRegion pendingUpload;
    bool filterChanged = false;
    bool released = false;
    bool dropPixelsAfterUpload = false;
    bool pixelsDropped = false;
    uint32_t gpuName = 0;
    std::weak_ptr<ITextureResidency> residency;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace Tovan
