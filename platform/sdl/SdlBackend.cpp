// Wires the SDL window, the event translator and the GL renderer behind the backend interface.
#include "platform/sdl/SdlBackend.h"

#include "platform/core/Log.h"
#include "platform/gl/GLApi.h"

namespace Tovan {

// Runs the window, input and drawing as one unit, with a non-null window marking the backend as
// open. Open creates the window before the renderer, which needs its GL context, and Close takes
// them down in reverse. Each PollEvents call refreshes the translator's screen size and then
// drains SDL's queue through it. Present and Capture share the renderer but draw to different
// framebuffers, and shownFrame lets Present skip a frame the window already shows. The headless
// flag turns Present, text input, the clipboard and web addresses away from the desktop.
SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    Close();
}

void SdlBackend::Close() {
    // GL objects go first, while their context still exists and is current.
    captureTarget.reset();
    renderer.reset();
    window.reset();
}

bool SdlBackend::Open(const BackendOptions& options) {
    if (window != nullptr) {
        Log::Warning("[SdlBackend] Open: the backend is already open");
        return false;
    }
    window = SdlWindow::Open(options);
    if (window == nullptr) {
        return false;
    }
    renderer = GLRenderer::Create();
    if (renderer == nullptr) {
        Log::Error("[SdlBackend] Open: the renderer cannot be created");
        // Drops the window again, so the backend counts as not open and Open can be called once
        // more.
        Close();
        return false;
    }
    headless = options.headless;
    // Needs the window, which UpdateScreen reads without a check; the translator then has a valid
    // scale before the first event.
    UpdateScreen();
    return true;
}

void SdlBackend::UpdateScreen() {
    translator.SetScreen(window->WindowWidth(), window->WindowHeight(), window->PixelWidth(),
                         window->PixelHeight());
}

void SdlBackend::PollEvents(std::vector<InputEvent>& events) {
    if (window == nullptr) {
        return;
    }
    // Refreshed on every call as well, since the drawable size can change without a size event, as
    // when the window moves to a display of another density.
    UpdateScreen();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Later events in this batch are already in the new size.
            UpdateScreen();
        }
        if (event.type == SDL_KEYDOWN && IsFullscreenToggle(event.key)) {
            window->ToggleFullscreen();
            // Skips the translator, so the game does not see the key. A key event carries no
            // string, so nothing is left to free.
            continue;
        }
        translator.Translate(event, events);
        if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) {
            // SDL hands the dropped string over to the receiver, so it is freed once Translate has
            // read it. Dropped text is freed as well, although the translator makes no event from
            // it.
            SDL_free(event.drop.file);
        }
    }
}

bool SdlBackend::IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    // Without this, holding F11 would flip the window back and forth.
    if (key.repeat != 0) {
        return false;
    }
    SDL_Scancode code = key.keysym.scancode;
    bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    // Either Alt key will do. Enter alone is no switch and goes on to the translator.
    return code == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

int SdlBackend::PixelWidth() const {
    return window != nullptr ? window->PixelWidth() : 0;
}

int SdlBackend::PixelHeight() const {
    return window != nullptr ? window->PixelHeight() : 0;
}

float SdlBackend::PixelDensity() const {
    if (window == nullptr || window->WindowWidth() <= 0) {
        return 1.0f;
    }
    // Taken from the widths alone: 2560 pixels across 1280 window units give 2.
    return static_cast<float>(window->PixelWidth()) / static_cast<float>(window->WindowWidth());
}

void SdlBackend::Present(const DrawList& list) {
    if (window == nullptr || headless) {
        return;
    }
    const bool keepsShownFrame = SdlWindow::KeepsShownFrame();
    // The drawable size is part of the comparison, so a resized window is drawn again even when
    // the list is the same.
    if (keepsShownFrame && shownFrame.Repeats(list, window->PixelWidth(), window->PixelHeight())) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer->Draw(list);
    window->Swap();
    if (keepsShownFrame) {
        // Remembered only after the swap, when the frame has really gone to the window.
        shownFrame.Remember(list, window->PixelWidth(), window->PixelHeight());
    }
}

std::optional<std::shared_ptr<Texture>> SdlBackend::Capture(const DrawList& list) {
    if (window == nullptr) {
        Log::Error("[SdlBackend] Capture: the backend is not open");
        return std::nullopt;
    }
    DrawList sized;
    const DrawList* source = &list;
    if (list.width <= 0 || list.height <= 0) {
        // Copying is the rare path: lists from the frame loop always carry their size.
        sized = list;
        // One missing dimension replaces both: a 0x600 list in a 1280x720 window is captured at
        // 1280x720.
        sized.width = PixelWidth();
        sized.height = PixelHeight();
        source = &sized;
    }
    // The framebuffer is kept between captures and rebuilt only when the size differs.
    if (captureTarget == nullptr || captureTarget->Width() != source->width ||
        captureTarget->Height() != source->height) {
        // Frees the old framebuffer before the new one is made, so the two do not take up memory
        // together. If creation fails the pointer stays null and the next capture tries again.
        captureTarget.reset();
        captureTarget = GLFramebuffer::Create(source->width, source->height);
        if (captureTarget == nullptr) {
            Log::Error("[SdlBackend] Capture: no {}x{} offscreen framebuffer", source->width, source->height);
            return std::nullopt;
        }
    }
    // The draw uploads what changed in the textures, which the window has not shown yet.
    shownFrame.Forget();
    captureTarget->Bind();
    renderer->Draw(*source);
    std::shared_ptr<Texture> image = captureTarget->ReadPixels();
    // Comes before the null check, so that a failed read also leaves the window's framebuffer
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (image == nullptr) {
        return std::nullopt;
    }
    image->SetName("capture");
    return image;
}

bool SdlBackend::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Warning("[SdlBackend] OpenURL: the address is empty");
        return false;
    }
    // A headless run is a test or a tool: it must not open windows on the desktop it runs on. The
    // address is logged, so a script's run still shows what a player would have been shown.
    if (headless) {
        Log::Info("[SdlBackend] OpenURL: headless, not opening '{}'", url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("[SdlBackend] OpenURL: '{}' cannot be opened: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void SdlBackend::SetTextInputWanted(bool wanted) {
    // The state starts at -1, which equals neither 0 nor 1, so the first request reaches SDL
    // whichever it is. That matters for a first false, since SDL may have text input on from the
    // start. Later calls with the same answer do nothing.
    if (headless || window == nullptr || textInputStarted == static_cast<int>(wanted)) {
        return;
    }
    textInputStarted = static_cast<int>(wanted);
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool SdlBackend::SetClipboardText(const std::string& text) {
    if (headless) {
        headlessClipboard = text;
        return true;
    }
    if (window == nullptr) {
        Log::Warning("[SdlBackend] SetClipboardText: the backend is not open");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Error("[SdlBackend] SetClipboardText: the clipboard refused the text: {}", SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlBackend::ClipboardText() const {
    if (headless) {
        return headlessClipboard;
    }
    if (window == nullptr) {
        return {};
    }
    char* text = SDL_GetClipboardText();
    std::string value = text != nullptr ? text : "";
    // SDL allocates the text for the caller, so it is freed after the copy; SDL_free accepts null.
    SDL_free(text);
    return value;
}

double SdlBackend::Seconds() const {
    // The counters are subtracted as integers before the conversion, so a large start value costs
    // no precision. At 1000000000 ticks per second, a difference of 2500000000 gives 2.5.
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace Tovan
