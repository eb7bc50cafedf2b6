// An SDL window with its OpenGL context: OpenGL ES 3.0 when the system offers it, desktop GL 3.3
// core otherwise, always asked for an 8-bit stencil. Headless runs use SDL's offscreen driver.
#pragma once

#include "platform/runtime/IPlatformBackend.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <memory>

namespace Tovan {

// Which contexts Open tries: the backend takes ES first; the desktop-only choice exists so that the
// fallback path can be exercised on machines where ES succeeds.
enum class ContextPreference { EmbeddedFirst, DesktopOnly };

// Holds a reference on SDL's video subsystem for its lifetime, so other SDL users (sound) are not
// shut down with it. The context is current on the thread that opened the window.
class SdlWindow {
public:
    // Initialises SDL video, opens the window (hidden for headless options) and makes its context
    // current. Returns null, with a log line, when SDL, the window or both kinds of context fail.
    static std::unique_ptr<SdlWindow> Open(const BackendOptions& options,
                                           ContextPreference preference = ContextPreference::EmbeddedFirst);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The SDL window, never null while this object exists.
    SDL_Window* Handle() const { return window; }
    // Whether the context is OpenGL ES (false: desktop core profile).
    bool IsEmbeddedProfile() const { return embeddedProfile; }
    // Stencil bits of the default framebuffer as the driver reports them.
    int StencilBits() const { return stencilBits; }

    // Size in window units (what the mouse reports) and drawable size in pixels; 0 when unknown.
    int WindowWidth() const;
    int WindowHeight() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // Shows the default framebuffer's back buffer.
    void Swap();
    // Whether the window goes on showing the last frame drawn until another one is, so that a
    // frame may be left undrawn: a browser's canvas does. A desktop window's back buffer is
    // undefined after a swap, and the swap paces the frames, so there every frame is drawn.
    static bool KeepsShownFrame();
    // Switches a shown window between fullscreen on its desktop and a window; a hidden (headless)
    // window stays as it is. A refusal is logged.
    void ToggleFullscreen();
    // Gives the window an icon (row 0 of the texture is its bottom, as everywhere in the engine).
    void SetIcon(const Texture& icon);

private:
    SdlWindow() = default;
    bool CreateWithContext(const BackendOptions& options, bool embedded);
    void DestroyWindow();

    bool videoInitialised = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool embeddedProfile = false;
    int stencilBits = 0;
};

} // namespace Tovan
