// Draws a DrawList with OpenGL, using only what OpenGL ES 3.0 and WebGL2 also offer, so that the
// same renderer runs on desktop GL 3.3 core, on phones and in the browser.
#pragma once

#include "platform/gl/GLTextureResidency.h"
#include "platform/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Tovan {

// Blending is straight (not premultiplied) alpha, because textures hold straight RGBA as written
// by the game: a fragment is texture × vertex colour, colour blends SRC_ALPHA / ONE_MINUS_SRC_ALPHA
// and alpha blends ONE / ONE_MINUS_SRC_ALPHA, so an offscreen target keeps the coverage of "over".
//
// Masks live in the stencil buffer (8 bits, so depths 0..255): a push at depth n raises the stencil
// from n - 1 to n where its fragments survive the alpha cutoff, triangles at depth n draw where the
// stencil equals n, and a pop lowers n back to n - 1 over the push's geometry.
//
// Threading and lifetime: every call but the textures' ForgetTexture runs on the thread that owns
// the GL context, and the renderer must be destroyed while that context is still current. Textures
// may outlive the renderer: its destructor detaches them, and a later renderer uploads them again.
class GLRenderer {
public:
    // Builds the shader, buffers and white texture in the current context. Returns null, with a log
    // line, when the shader does not compile or link.
    static std::unique_ptr<GLRenderer> Create();
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Clears the bound framebuffer to the list's clear colour (stencil to 0) and draws the commands
    // into a viewport of the list's width and height. A command's texture gets its GL copy on first
    // use (every pixel) and later only its pending region; GL copies of forgotten textures are
    // deleted first. Commands with
    // a released texture, a bad vertex range or a depth outside 0..255 are skipped with a warning;
    // a list without a size draws nothing and logs a warning.
    void Draw(const DrawList& list);

    // How many textures currently have a GL copy made by this renderer.
    size_t ResidentTextureCount() const { return resident.size(); }

private:
    // Stencil and colour state of one command, compared with the previous one to skip redundant calls.
    struct PassState {
        int stencilReference = 0;
        uint32_t stencilPass = 0;
        bool colorWrite = true;
        float alphaCutoff = -1;
        bool operator==(const PassState&) const = default;
    };

    GLRenderer() = default;
    bool Initialize();
    void DeleteForgottenTextures();
    void UploadVertices(const DrawList& list);
    // Returns the GL name to sample for a command's texture, or 0 when the command must be skipped.
    uint32_t PrepareTexture(Texture* texture);
    uint32_t CreateTexture(Texture& texture);
    void UploadRegion(Texture& texture, const PixelRegion& region);
    // Sets the filter of the bound texture.
    void ApplyFilter(FilterMode mode);
    void ApplyPass(const PassState& state);
    void BindTexture(uint32_t name);

    std::shared_ptr<GLTextureResidency> residency = std::make_shared<GLTextureResidency>();
    // GL name → texture, for the textures whose GL copy this renderer made and nobody forgot yet.
    std::unordered_map<uint32_t, Texture*> resident;
    uint32_t program = 0;
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    size_t vertexBufferBytes = 0;
    uint32_t whiteTexture = 0;
    int screenSizeLocation = -1;
    int alphaCutoffLocation = -1;
    int maxTextureSize = 0;
    // What the GL state is known to be during a Draw, reset at its start.
    PassState currentPass;
    uint32_t boundTexture = 0;
};

} // namespace Tovan
