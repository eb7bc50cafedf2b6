// Offscreen framebuffer built from renderbuffers only, which ES 3.0 and WebGL2 both accept as a
// complete RGBA8 + DEPTH24_STENCIL8 target.
#include "platform/gl/GLFramebuffer.h"

#include "platform/core/Log.h"
#include "platform/gl/GLApi.h"

namespace Tovan {

// Builds an offscreen target in the current GL context, hands it out as an owning pointer, and
// copies its colour back to the CPU. Create checks the size before making any GL object and leaves
// framebuffer 0 bound, so a caller must call Bind before drawing into the target. ReadPixels binds
// it again by itself, so it works whatever was bound in between. The destructor frees the three GL
// names.
std::unique_ptr<GLFramebuffer> GLFramebuffer::Create(int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width < 1 || height < 1 || width > maxSize || height > maxSize) {
        Log::Error("[GLFramebuffer] Create: size {}x{} is outside 1..{}", width, height, maxSize);
        return nullptr;
    }
    std::unique_ptr<GLFramebuffer> target(new GLFramebuffer());
    target->width = width;
    target->height = height;

    glGenRenderbuffers(1, &target->colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target->colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &target->depthStencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depthStencilBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              target->depthStencilBuffer);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("[GLFramebuffer] Create: framebuffer {}x{} is incomplete (status 0x{:x})", width, height,
                   status);
        // Returning here destroys `target`, and its destructor deletes the two renderbuffers and
        // the framebuffer made above, so a rejected target leaks nothing.
        return nullptr;
    }
    return target;
}

GLFramebuffer::~GLFramebuffer() {
    // GL ignores the name 0 in these calls, and deleting a framebuffer that is still bound puts
    // the binding back to 0.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthStencilBuffer);
}

void GLFramebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

std::shared_ptr<Texture> GLFramebuffer::ReadPixels() const {
    Bind();
    // Earlier errors are reported apart, so that a drawing fault is seen but does not fail the read.
    for (GLenum earlier = glGetError(); earlier != GL_NO_ERROR; earlier = glGetError()) {
        Log::Warning("[GLFramebuffer] ReadPixels: GL error 0x{:x} raised while drawing", earlier);
    }
    auto image = std::make_shared<Texture>(width, height, FilterMode::Point);
    // An RGBA8 row is width * 4 bytes, already a multiple of 4, so rows are packed without
    // padding: a width of 3 gives 12 bytes per row.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image->MutablePixels().data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("[GLFramebuffer] ReadPixels: GL error 0x{:x}", error);
        return nullptr;
    }
    image->MarkAllChanged();
    image->Apply();
    return image;
}

} // namespace Tovan
