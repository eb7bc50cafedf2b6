// The OpenGL declarations the renderer and the SDL backend draw with: desktop GL or GLES through
// libepoxy's loader, or WebGL2 in the browser, which is OpenGL ES 3.0 and needs no loader.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Tovan {

// Whether the current context is desktop OpenGL (shaders in GLSL 3.30) rather than OpenGL ES or
// WebGL2 (GLSL ES 3.00).
inline bool GLIsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

} // namespace Tovan
