// The desktop backend: an SDL2 window with an OpenGL context, SDL's input, and drawing through the
// GL renderer. Headless runs get a hidden window on SDL's offscreen driver and draw only on Capture.
#pragma once

#include "platform/gl/GLFramebuffer.h"
#include "platform/gl/GLRenderer.h"
#include "platform/gl/RepeatedFrame.h"
#include "platform/runtime/IPlatformBackend.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <memory>

namespace Tovan {

// Every method runs on the thread that called Open, which then owns the GL context. The renderer and
// the capture framebuffer are destroyed before the context, when the backend is destroyed.
class SdlBackend : public IPlatformBackend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window, the context (OpenGL ES 3.0, else OpenGL 3.3 core) and the renderer. Returns
    // false, with a log line, when any of them fails or when the backend is already open.
    bool Open(const BackendOptions& options) override;
    // Appends the input events of every SDL event that arrived since the last call; nothing before
    // Open. F11 and Alt+Enter switch the window in and out of fullscreen here, as in any desktop
    // game, and never reach the game.
    void PollEvents(std::vector<InputEvent>& events) override;
    // Whether a key press is the fullscreen switch: F11, or Enter with Alt held; not a repeat.
    static bool IsFullscreenToggle(const SDL_KeyboardEvent& key);
    // Drawable size in pixels; 0 before Open.
    int PixelWidth() const override;
    int PixelHeight() const override;
    // Drawable pixels per window unit; 1 before Open.
    float PixelDensity() const override;
    // Draws into the window and swaps; does nothing when headless or not open, or when the window
    // keeps showing its last frame and this one would draw it again (RepeatedFrame).
    void Present(const DrawList& list) override;
    // Draws into an offscreen framebuffer of the list's size (the drawable size when the list has
    // none) and reads it back. Returns nothing, with a log line, when not open or GL fails.
    std::optional<std::shared_ptr<Texture>> Capture(const DrawList& list) override;
    // Hands the address to the desktop's opener; false, with a log line, when SDL refuses.
    bool OpenURL(const std::string& url) override;
    // The desktop's clipboard. A headless run never touches the desktop's: it keeps the text itself
    // and answers it back, so a script run leaves the player's clipboard alone and tests can read it.
    bool SetClipboardText(const std::string& text) override;
    std::string ClipboardText() const override;
    // Starts and stops SDL's text input as a field takes and loses the focus.
    void SetTextInputWanted(bool wanted) override;
    // Seconds since the backend was made, from SDL's high-resolution counter.
    double Seconds() const override;

    // Whether the context is OpenGL ES (false: desktop core profile, or not open).
    bool IsEmbeddedProfile() const { return window != nullptr && window->IsEmbeddedProfile(); }

private:
    void UpdateScreen();
    void Close();

    bool headless = false;
    // The clipboard of a headless run.
    std::string headlessClipboard;
    // Whether SDL's text input was last started by a field; unknown until the first frame.
    int textInputStarted = -1;
    Uint64 startCounter = SDL_GetPerformanceCounter();
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GLRenderer> renderer;
    std::unique_ptr<GLFramebuffer> captureTarget;
    RepeatedFrame shownFrame;
    SdlEventTranslator translator;
};

} // namespace Tovan
