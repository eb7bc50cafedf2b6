// Window and GL context creation; GL attributes are set before each window is made because SDL
// picks the surface's pixel format and the GL library (EGL or GLX) when the window is created.
#include "platform/sdl/SdlWindow.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <vector>

namespace Tovan {

namespace {

void RequestAttributes(bool embedded) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    if (embedded) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        // macOS only hands out core contexts that are forward compatible; elsewhere it is harmless.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const BackendOptions& options, ContextPreference preference) {
    if (options.width < 1 || options.height < 1) {
        Log::Error("[SdlWindow] Open: size {}x{} is not positive", options.width, options.height);
        return nullptr;
    }
    if (options.headless) {
        // Offscreen draws with EGL on Mesa's software rasteriser and needs no display server. The
        // override beats an SDL_VIDEODRIVER from the environment, and the reset keeps the choice from
        // leaking into a later windowed open in the same process.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    std::unique_ptr<SdlWindow> opened(new SdlWindow());
    int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (options.headless) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (initResult != 0) {
        Log::Error("[SdlWindow] Open: SDL video does not start: {}", SDL_GetError());
        return nullptr;
    }
    opened->videoInitialised = true;
    if (options.headless && SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
        Log::Warning("[SdlWindow] Open: headless run uses video driver '{}' (SDL video was already running)",
                     SDL_GetCurrentVideoDriver());
    }

    bool embedded =
        preference == ContextPreference::EmbeddedFirst && opened->CreateWithContext(options, true);
    if (!embedded) {
        if (!opened->CreateWithContext(options, false)) {
            Log::Error("[SdlWindow] Open: no usable OpenGL context (the reasons are logged above)");
            return nullptr;
        }
    }

    if (options.icon) {
        opened->SetIcon(*options.icon);
    }
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &opened->stencilBits);
    // Headless drawing goes to a framebuffer object with its own stencil, so only a window needs one.
    if (opened->stencilBits < 8 && !options.headless) {
        Log::Error("[SdlWindow] Open: the window has {} stencil bits instead of 8; masks will not clip",
                   opened->stencilBits);
    }
    // Vsync paces live frames; headless frames run on a fixed clock and must not wait for a display.
    if (SDL_GL_SetSwapInterval(options.headless ? 0 : 1) != 0 && !options.headless) {
        Log::Warning("[SdlWindow] Open: vsync is not available: {}", SDL_GetError());
    }
    Log::Info("[SdlWindow] {} context on video driver '{}', drawable {}x{}",
              opened->embeddedProfile ? "OpenGL ES" : "OpenGL core", SDL_GetCurrentVideoDriver(),
              opened->PixelWidth(), opened->PixelHeight());
    return opened;
}

bool SdlWindow::CreateWithContext(const BackendOptions& options, bool embedded) {
    RequestAttributes(embedded);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
    }
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (window != nullptr) {
        context = SDL_GL_CreateContext(window);
    }
    if (context == nullptr || SDL_GL_MakeCurrent(window, context) != 0) {
        Log::Info("[SdlWindow] no {} window and context: {}", embedded ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
                  SDL_GetError());
        DestroyWindow();
        return false;
    }
    embeddedProfile = embedded;
    return true;
}

void SdlWindow::SetIcon(const Texture& icon) {
    int width = icon.Width();
    int height = icon.Height();
    const std::vector<Color32>& pixels = icon.Pixels32();
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return;
    }
    // SDL wants the top row first.
    std::vector<Color32> topDown(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    topDown.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning("[SdlWindow] SetIcon: {}", SDL_GetError());
        return;
    }
    // SDL copies the pixels, so the surface and the buffer may go at once.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::ToggleFullscreen() {
    Uint32 flags = SDL_GetWindowFlags(window);
    if ((flags & SDL_WINDOW_HIDDEN) != 0) {
        return;
    }
    bool fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning("[SdlWindow] ToggleFullscreen: {}", SDL_GetError());
    }
}

void SdlWindow::DestroyWindow() {
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

SdlWindow::~SdlWindow() {
    DestroyWindow();
    if (videoInitialised) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

int SdlWindow::WindowWidth() const {
    int width = 0;
    SDL_GetWindowSize(window, &width, nullptr);
    return width;
}

int SdlWindow::WindowHeight() const {
    int height = 0;
    SDL_GetWindowSize(window, nullptr, &height);
    return height;
}

int SdlWindow::PixelWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window, &width, nullptr);
    return width;
}

int SdlWindow::PixelHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window, nullptr, &height);
    return height;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window);
}

bool SdlWindow::KeepsShownFrame() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

} // namespace Tovan
