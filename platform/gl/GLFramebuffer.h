// An offscreen render target: an RGBA8 colour buffer with a depth-stencil buffer, for screenshots
// and headless runs, with a read-back into a CPU texture.
#pragma once

#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>

namespace Tovan {

// Owns GL objects: destroy it while the context that created it is current.
class GLFramebuffer {
public:
    // Creates a complete framebuffer of the given size in the current context. Returns null, with
    // a log line, for a size below 1 or above the context's limit, or when the driver rejects it.
    static std::unique_ptr<GLFramebuffer> Create(int width, int height);
    ~GLFramebuffer();
    GLFramebuffer(const GLFramebuffer&) = delete;
    GLFramebuffer& operator=(const GLFramebuffer&) = delete;

    // Size in pixels, fixed at creation.
    int Width() const { return width; }
    int Height() const { return height; }

    // Makes this the framebuffer that drawing and reading go to.
    void Bind() const;

    // Reads the colour buffer into a new point-filtered texture, row 0 at the bottom as GL stores
    // it. Binds this framebuffer. Returns null, with a log line, when GL reports an error.
    std::shared_ptr<Texture> ReadPixels() const;

private:
    GLFramebuffer() = default;

    int width = 0;
    int height = 0;
    uint32_t framebuffer = 0;
    uint32_t colorBuffer = 0;
    uint32_t depthStencilBuffer = 0;
};

} // namespace Tovan
