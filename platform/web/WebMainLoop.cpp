// The page's frame loop: animation frames, pausing while the page is hidden, and quits that a page
// cannot honour.
#include "platform/web/WebMainLoop.h"

#include "platform/core/Log.h"
#include "platform/runtime/Application.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace Tovan {

namespace {

// Everything the browser's callbacks reach; made once, when the loop starts, and never freed,
// because the page's callbacks can come until the page goes.
struct PageLoop {
    Application& app;
    std::shared_ptr<void> owner;
    bool quitLogged = false;
    bool drawn = false;
};

// Tells the page that the game is on screen: its loading text goes, and tests know when to start.
// clang-format off
EM_JS(void, hueset_first_frame_drawn, (), {
    if (Module.huesetFirstFrame) {
        Module.huesetFirstFrame();
    }
});

EM_JS(void, hueset_show_failure, (const char* message), {
    if (Module.setStatus) {
        Module.setStatus(UTF8ToString(message));
    }
});
// clang-format on

void RunFrame(void* data) {
    auto* loop = static_cast<PageLoop*>(data);
    if (!loop->app.RunFrame() && !loop->quitLogged) {
        loop->quitLogged = true;
        Log::Info("[WebMainLoop] A page cannot close itself; the game goes on");
    }
    if (!loop->drawn) {
        loop->drawn = true;
        hueset_first_frame_drawn();
    }
}

EM_BOOL OnVisibilityChange(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto* loop = static_cast<PageLoop*>(data);
    // The pause saves the game; its writes reach the database through WebStorage, whose timers
    // still run while the page is hidden.
    loop->app.SetPaused(event->hidden != 0);
    return EM_FALSE;
}

} // namespace

void WebMainLoop::ShowFailure(const std::string& message) {
    Log::Error("[WebMainLoop] {}", message);
    hueset_show_failure(message.c_str());
}

void WebMainLoop::Start(Application& app, std::shared_ptr<void> owner) {
    auto* loop = new PageLoop{app, std::move(owner)};
    // The document is the target SDL leaves free; SDL's own handler reports the same change later
    // as a window event, which the application takes as a repeat.
    emscripten_set_visibilitychange_callback(loop, EM_FALSE, OnVisibilityChange);
    // 0 frames per second asks for the browser's animation frames; no simulated infinite loop, so
    // the caller returns and the page stays alive.
    emscripten_set_main_loop_arg(RunFrame, loop, 0, EM_FALSE);
}

} // namespace Tovan
