// One shader, one streamed vertex buffer and the stencil buffer for masks; textures are created on
// first use and updated by sub-image uploads of only their changed region.
//
// Sections: the shader pair; compiling and linking; start-up and shutdown; drawing a list; vertex
// upload; textures and their region uploads; pass state and binding.
#include "platform/gl/GLRenderer.h"

#include "platform/core/Log.h"
#include "platform/gl/GLApi.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Tovan {

namespace {

// Turns a DrawList into GL calls: Draw resets the GL state, clears, streams all vertices into one
// buffer and then issues one draw call per accepted command, in list order. Textures get their GL
// copy when a command first uses them, and later changes are sent just before the draw that needs
// them. Masks are counted in the stencil buffer, where a pixel's value is the number of nested
// masks covering it. ApplyPass and BindTexture skip GL calls that would change nothing, which
// relies on `currentPass` and `boundTexture` matching the real GL state; Draw sets both afresh for
// each list it draws.
static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, u) == 8 && offsetof(Vertex, color) == 16,
              "the vertex layout below assumes a packed Vertex");

// The source is shared by GLSL ES 3.00 and GLSL 3.30 core; only the version line differs.
constexpr const char* kVertexShader = R"(
precision highp float;
uniform vec2 uScreenSize;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A discarded fragment changes neither colour nor stencil, so for mask commands the cutoff cuts
// the mask to the texture's shape. The test is `<=`: a cutoff of 0 drops fully transparent
// fragments, while kNoCutoff (-1) drops none.
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D uTexture;
uniform float uAlphaCutoff;
in vec2 vTexCoord;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vTexCoord) * vColor;
    if (color.a <= uAlphaCutoff) {
        discard;
    }
    fragColor = color;
}
)";

// Stencil values are 8 bits wide.
constexpr int kMaxMaskDepth = 255;
// A cutoff below every alpha, for triangles that must never be discarded.
constexpr float kNoCutoff = -1.0f;

// The version line goes in as a separate first string because GLSL wants `#version` ahead of all
// other code. On failure the shader is deleted and 0 returned, which Initialize tests for.
GLuint CompileShader(GLenum stage, const char* body) {
    const char* version = GLIsDesktop() ? "#version 330 core\n" : "#version 300 es\n";
    const char* sources[] = {version, body};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A driver without a message may report a length of 0; at least one byte keeps the buffer
    // valid, and c_str() then stops at the first terminator.
    std::string info(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, info.data());
    Log::Error("[GLRenderer] {} shader does not compile: {}",
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info.c_str());
    glDeleteShader(shader);
    return 0;
}

GLuint LinkProgram(GLuint vertexShader, GLuint fragmentShader) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // An attached shader is kept alive by its program, so detaching here lets the deletes in
    // Initialize free both shaders at once, whether or not linking worked.
    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) {
        return program;
    }
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string info(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, info.data());
    Log::Error("[GLRenderer] shader program does not link: {}", info.c_str());
    glDeleteProgram(program);
    return 0;
}

// GL takes offsets into the bound buffer as pointers; this is the one place that cast happens.
const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

// Neither filter uses mipmaps, as textures here only have level 0; a mipmap filter would make them
// incomplete.
GLint GLFilter(FilterMode mode) {
    return mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
}

} // namespace

std::unique_ptr<GLRenderer> GLRenderer::Create() {
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    if (!renderer->Initialize()) {
        return nullptr;
    }
    return renderer;
}

bool GLRenderer::Initialize() {
    GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertexShader != 0 && fragmentShader != 0) {
        program = LinkProgram(vertexShader, fragmentShader);
    }
    // GL ignores 0 here, so these calls also suit a shader that failed to compile. A linked
    // program no longer needs its shader objects.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    if (program == 0) {
        return false;
    }
    screenSizeLocation = glGetUniformLocation(program, "uScreenSize");
    alphaCutoffLocation = glGetUniformLocation(program, "uAlphaCutoff");
    glUseProgram(program);
    // glUniform acts on the program in use, hence the glUseProgram first. The sampler stays on
    // unit 0, the unit Draw makes active.
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    // glVertexAttribPointer records the buffer bound at the time of the call in the bound vertex
    // array, so both must be bound before the attributes are described. UploadVertices later
    // replaces the storage but keeps the buffer name, so this layout stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the four colour bytes to 0..1 for the shader: 255 arrives as 1.0 and 51
    // as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          BufferOffset(offsetof(Vertex, color)));

    // Commands without a texture sample this single white pixel, so the shader's product is just
    // the vertex colour and no second shader is needed.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    return true;
}

GLRenderer::~GLRenderer() {
    // This must come before the loop: it takes forgotten names out of `resident`, so the loop does
    // not reach through their Texture pointers.
    DeleteForgottenTextures();
    for (auto& [name, texture] : resident) {
        glDeleteTextures(1, &name);
        // With its name back at 0, a texture that outlives this renderer no longer refers to a
        // deleted GL object, and PrepareTexture would send it to CreateTexture again.
        texture->SetGpuName(0, {});
    }
    glDeleteTextures(1, &whiteTexture);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
}

void GLRenderer::Draw(const DrawList& list) {
    // Done ahead of the size check, so that forgotten textures are freed even when the list cannot
    // be drawn.
    DeleteForgottenTextures();
    if (list.width <= 0 || list.height <= 0) {
        Log::Warning("[GLRenderer] Draw: the list has no size ({}x{})", list.width, list.height);
        return;
    }

    // Every frame restates the whole pipeline, so nothing drawn elsewhere in the context can leak in.
    glViewport(0, 0, list.width, list.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor test, the colour mask and the stencil mask, so these are opened up
    // before it; otherwise parts of the last frame or old stencil counts could survive.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list.commands.empty() || list.vertices.empty()) {
        return;
    }

    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage builds up properly: alpha 0.5 over
    // an opaque pixel gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUseProgram(program);
    glUniform2f(screenSizeLocation, static_cast<float>(list.width), static_cast<float>(list.height));
    glUniform1f(alphaCutoffLocation, kNoCutoff);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);
    // These values must equal the stencil, colour mask and cutoff state set above. ApplyPass sends
    // only differences, so a mismatch would leave the wrong state in force.
    currentPass = PassState{0, GL_KEEP, true, kNoCutoff};
    // 0 is never a name that gets drawn with, so the first BindTexture of the list always reaches
    // GL, whatever was bound before.
    boundTexture = 0;
    UploadVertices(list);

    int skipped = 0;
    for (const DrawCommand& command : list.commands) {
        bool isMask = command.type != DrawCommandType::Triangles;
        if (command.vertexCount == 0) {
            continue;
        }
        // The first test keeps the subtraction in the second from wrapping, and subtracting avoids
        // an overflowing sum: with 100 vertices, first 90 and count 20, 20 > 10 skips the command.
        // A mask needs a depth of at least 1 because a push tests against depth - 1.
        if (command.firstVertex > list.vertices.size() ||
            command.vertexCount > list.vertices.size() - command.firstVertex ||
            command.maskDepth < (isMask ? 1 : 0) || command.maskDepth > kMaxMaskDepth) {
            ++skipped;
            continue;
        }
        uint32_t name = PrepareTexture(command.texture);
        if (name == 0) {
            ++skipped;
            continue;
        }
        PassState pass;
        // A push at depth 1 draws where the stencil is 0 and raises it to 1; triangles at depth 1
        // then show only where it is 1. A nested push at depth 2 raises 1 to 2, and its pop lowers
        // 2 back to 1. For a pop to undo its push exactly, it has to cover the same pixels with
        // the same texture and cutoff.
        switch (command.type) {
        case DrawCommandType::Triangles:
            pass = {command.maskDepth, GL_KEEP, true, kNoCutoff};
            break;
        case DrawCommandType::PushMask:
            pass = {command.maskDepth - 1, GL_INCR, command.drawColor, command.alphaCutoff};
            break;
        case DrawCommandType::PopMask:
            pass = {command.maskDepth, GL_DECR, false, command.alphaCutoff};
            break;
        }
        ApplyPass(pass);
        BindTexture(name);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.firstVertex),
                     static_cast<GLsizei>(command.vertexCount));
    }
    if (skipped > 0) {
        Log::Warning(
            "[GLRenderer] Draw: skipped {} command(s) with a released or oversized texture, a vertex "
            "range outside the list or a mask depth outside 0..{}",
            skipped, kMaxMaskDepth);
    }

    // The last command may have been a mask with colour writes off, which would also block later
    // clears and drawing elsewhere in the context.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
}

void GLRenderer::DeleteForgottenTextures() {
    for (uint32_t name : residency->TakeForgotten()) {
        // Only names this renderer still holds are deleted; an unknown one is passed over. The
        // erase also drops the stored Texture pointer.
        if (resident.erase(name) == 0) {
            continue;
        }
        GLuint glName = name;
        glDeleteTextures(1, &glName);
    }
}

void GLRenderer::UploadVertices(const DrawList& list) {
    size_t bytes = list.vertices.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    if (bytes > vertexBufferBytes) {
        // The buffer never shrinks and at least doubles when it grows, so slowly growing lists
        // seldom resize it: from 1000 bytes, a need of 1200 gives 2000, and a need of 5000 gives
        // 5000.
        vertexBufferBytes = std::max(bytes, vertexBufferBytes * 2);
    }
    // Re-specifying the store lets the driver hand out fresh memory instead of waiting for the GPU
    // to finish reading last frame's vertices (WebGL2 has no buffer mapping to do it otherwise).
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes), nullptr, GL_STREAM_DRAW);
    // Only the bytes in use are filled. The rest of the store is undefined, but the range check in
    // Draw keeps commands within the list's vertices.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.vertices.data());
}

// Brings the GL copy up to date and returns the name to bind, or 0 when the command must be
// skipped. It may bind textures itself, so Draw calls BindTexture afterwards.
uint32_t GLRenderer::PrepareTexture(Texture* texture) {
    if (texture == nullptr) {
        return whiteTexture;
    }
    if (texture->IsReleased()) {
        return 0;
    }
    if (texture->GpuName() == 0) {
        return CreateTexture(*texture);
    }
    if (!texture->PendingUpload().IsEmpty()) {
        // The region is cleared only after the upload has read it; the other way round, the change
        // would be lost.
        UploadRegion(*texture, texture->PendingUpload());
        texture->ClearPendingUpload();
        texture->OnUploaded();
    }
    if (texture->FilterChanged()) {
        BindTexture(texture->GpuName());
        ApplyFilter(texture->Filter());
        texture->ClearFilterChanged();
    }
    return texture->GpuName();
}

uint32_t GLRenderer::CreateTexture(Texture& texture) {
    // Both refusals come before glGenTextures, so a failed call leaves no GL object behind and the
    // texture keeps the name 0. A later command using it tries, and logs, again.
    if (texture.Width() > maxTextureSize || texture.Height() > maxTextureSize) {
        Log::Error("[GLRenderer] texture '{}' of {}x{} exceeds the GL limit of {}", texture.Name(),
                   texture.Width(), texture.Height(), maxTextureSize);
        return 0;
    }
    if (texture.PixelsDropped()) {
        // Its only copy was the GL one of a renderer that has gone.
        Log::Error("[GLRenderer] texture '{}' has no pixels left to upload", texture.Name());
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    BindTexture(name);
    // Clamping keeps linear filtering at an edge from blending in pixels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ApplyFilter(texture.Filter());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The first upload sends every pixel: the CPU copy is the only source of the GL one.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels32().data());
    // The name goes to the texture along with `residency`, the object DeleteForgottenTextures
    // takes names from, and into `resident`, which decides there whether a name is deleted. Both
    // pending marks are cleared because the full upload and ApplyFilter have already covered them.
    texture.SetGpuName(name, residency);
    texture.ClearPendingUpload();
    texture.ClearFilterChanged();
    resident[name] = &texture;
    texture.OnUploaded();
    return name;
}

// The region's maximum is exclusive. It is clamped to the texture, so for a width of 64 a span of
// 60..70 becomes 60..64, four columns; a region left empty sends nothing.
void GLRenderer::UploadRegion(Texture& texture, const PixelRegion& region) {
    int minX = std::clamp(region.minX, 0, texture.Width());
    int minY = std::clamp(region.minY, 0, texture.Height());
    int maxX = std::clamp(region.maxX, 0, texture.Width());
    int maxY = std::clamp(region.maxY, 0, texture.Height());
    if (maxX <= minX || maxY <= minY) {
        return;
    }
    BindTexture(texture.GpuName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The pointer passed below is the start of the whole image, so GL is told the full row length
    // and where to begin: at width 64, minX 10 and minY 2, the first pixel read is 2 * 64 + 10 =
    // 138.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, minX);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, minY);
    glTexSubImage2D(GL_TEXTURE_2D, 0, minX, minY, maxX - minX, maxY - minY, GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.Pixels32().data());
    // These settings belong to the context, not the texture. Left in place, they would shift the
    // source of the next full upload in CreateTexture.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

// Filters are stored in the bound texture, so the caller must bind the right one first.
void GLRenderer::ApplyFilter(FilterMode mode) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLFilter(mode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLFilter(mode));
}

void GLRenderer::ApplyPass(const PassState& state) {
    if (state == currentPass) {
        return;
    }
    if (state.stencilReference != currentPass.stencilReference) {
        glStencilFunc(GL_EQUAL, state.stencilReference, 0xFF);
    }
    if (state.stencilPass != currentPass.stencilPass) {
        // The operation applies only where the stencil test passes; elsewhere the value is kept,
        // so a nested mask cannot grow beyond its parent.
        glStencilOp(GL_KEEP, GL_KEEP, state.stencilPass);
    }
    if (state.colorWrite != currentPass.colorWrite) {
        GLboolean write = state.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(write, write, write, write);
    }
    if (state.alphaCutoff != currentPass.alphaCutoff) {
        glUniform1f(alphaCutoffLocation, state.alphaCutoff);
    }
    currentPass = state;
}

// Texture binds within a list must go through here, or the cached name goes stale. GL may reuse a
// deleted name, which is harmless because Draw deletes forgotten textures before it resets the
// cache.
void GLRenderer::BindTexture(uint32_t name) {
    if (name == boundTexture) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture = name;
}

} // namespace Tovan
