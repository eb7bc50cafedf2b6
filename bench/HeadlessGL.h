// A headless OpenGL context with a framebuffer and the renderer made inside it, for benchmarks
// that include the GPU upload and draw of a frame (the software rasteriser runs in-process, so its
// texture storage counts in the process's memory as it would on a phone's shared memory).
#pragma once

#include "platform/gl/GLFramebuffer.h"
#include "platform/gl/GLRenderer.h"
#include "platform/sdl/SdlBackend.h"

#include <memory>

namespace Tovan {

struct HeadlessGL {
    SdlBackend backend;
    std::unique_ptr<GLFramebuffer> target;
    std::unique_ptr<GLRenderer> renderer;

    bool Open(int width, int height) {
        BackendOptions options;
        options.width = width;
        options.height = height;
        options.headless = true;
        if (!backend.Open(options)) {
            return false;
        }
        target = GLFramebuffer::Create(width, height);
        renderer = GLRenderer::Create();
        if (target == nullptr || renderer == nullptr) {
            return false;
        }
        target->Bind();
        return true;
    }

    HeadlessGL() = default;
    HeadlessGL(const HeadlessGL&) = delete;
    HeadlessGL& operator=(const HeadlessGL&) = delete;
    ~HeadlessGL() {
        renderer.reset();
        target.reset();
    }
};

} // namespace Tovan
