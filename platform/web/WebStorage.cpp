// The data folder on the page's IndexedDB file system: mounting, the first load and the syncs
// that follow the game's writes.
#include "platform/web/WebStorage.h"

#include "platform/core/Log.h"

#include <emscripten.h>
#include <memory>
#include <system_error>

namespace Tovan {

namespace {

// The sync state lives with the page's file system, which is the page's own: one folder, at most
// one sync running, and one more asked for when a change comes in while it runs. (JavaScript, which
// the C++ formatter would break.)
// clang-format off
EM_JS(void, hueset_storage_open, (const char* folder, void* done), {
    const path = UTF8ToString(folder);
    Module.huesetStorage = {folder: path, running: false, scheduled: false, again: false};
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) {
            console.error('[WebStorage] The saved data cannot be read: ' + error);
        }
        _hueset_storage_loaded(done, error ? 0 : 1);
    });
});

EM_JS(void, hueset_storage_changed, (const char* changed), {
    const storage = Module.huesetStorage;
    const path = UTF8ToString(changed);
    if (!storage || !(path === storage.folder || path.startsWith(storage.folder + '/'))) {
        return;
    }
    if (storage.scheduled) {
        return;
    }
    if (storage.running) {
        storage.again = true;
        return;
    }
    const run = function() {
        storage.scheduled = false;
        storage.running = true;
        storage.again = false;
        FS.syncfs(false, function(error) {
            storage.running = false;
            if (error) {
                console.error('[WebStorage] The data could not be kept: ' + error);
            }
            if (storage.again) {
                storage.scheduled = true;
                setTimeout(run, 0);
            }
        });
    };
    // After the frame that wrote: a save writes several files, and they go in one sync.
    storage.scheduled = true;
    setTimeout(run, 0);
});
// clang-format on

} // namespace

void WebStorage::Open(const std::filesystem::path& folder, std::function<void(bool loaded)> onLoaded) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("[WebStorage] Open: the folder {} cannot be made: {}", folder.string(), error.message());
    }
    // Handed to the page and taken back, exactly once, by hueset_storage_loaded.
    auto pending = std::make_unique<std::function<void(bool)>>(std::move(onLoaded));
    hueset_storage_open(folder.c_str(), pending.release());
}

void WebStorage::Changed(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    hueset_storage_changed((error ? path : absolute).lexically_normal().c_str());
}

} // namespace Tovan

extern "C" EMSCRIPTEN_KEEPALIVE void hueset_storage_loaded(void* done, int loaded) {
    std::unique_ptr<std::function<void(bool)>> callback(static_cast<std::function<void(bool)>*>(done));
    if (loaded == 0) {
        Tovan::Log::Error("[WebStorage] Open: the saved data cannot be read; nothing will be kept");
    }
    if (*callback) {
        (*callback)(loaded != 0);
    }
}
