// The seam between the engine and the machine it runs on: a window (or none) with a GL context,
// raw input, presenting a frame and reading it back. The SDL backend implements it; the engine's
// frame loop only talks to this interface.
#pragma once

#include "platform/input/InputEvent.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tovan {

struct BackendOptions {
    int width = 720;
    int height = 1280;
    bool headless = false; // no visible window; draw offscreen only when asked to
    bool fullscreen = false;
    std::string title = "Hueset";
    // Shown by the window and the desktop's task bar; none keeps the desktop's default.
    std::shared_ptr<const Texture> icon;
};

class IPlatformBackend {
public:
    virtual ~IPlatformBackend() = default;

    // Opens the window (or the offscreen surface) and the GL context. Returns false with a log
    // line when that cannot be done.
    virtual bool Open(const BackendOptions& options) = 0;

    // Appends every input event that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& events) = 0;

    // Size of the drawable area in pixels (larger than the window size on high-DPI screens).
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    // Pixels per window unit (1 on ordinary screens, 2 on a typical high-DPI one).
    virtual float PixelDensity() const = 0;

    // Draws the list and shows it on screen (does nothing visible when headless).
    virtual void Present(const DrawList& list) = 0;
    // Draws the list into an offscreen framebuffer and reads it back as RGBA (row 0 at the bottom).
    // Returns nothing, with a log line, when drawing is not possible.
    virtual std::optional<std::shared_ptr<Texture>> Capture(const DrawList& list) = 0;

    // Opens a web address in the desktop's browser; false when it could not be handed over. A
    // headless backend only logs the address and answers true.
    virtual bool OpenURL(const std::string& url) = 0;
    // Puts text on the desktop's clipboard, for the player to paste elsewhere; false when it could
    // not be put there. A backend without a clipboard has none to put it on.
    virtual bool SetClipboardText(const std::string& /*text*/) { return false; }
    // What the clipboard holds now; empty when nothing, or when there is no clipboard.
    virtual std::string ClipboardText() const { return {}; }
    // Told every frame whether a text field wants typed text, so that a phone can raise its
    // keyboard (and a desktop deliver its keys as text) only then. A backend without typing ignores it.
    virtual void SetTextInputWanted(bool /*wanted*/) {}
    // Seconds since an arbitrary start, for the frame clock of live runs.
    virtual double Seconds() const = 0;
};

} // namespace Tovan
