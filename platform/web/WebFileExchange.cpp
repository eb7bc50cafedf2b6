// The browser's file chooser, downloads and sharing sheet behind IFileExchange.
#include "platform/web/WebFileExchange.h"

#include "platform/core/Log.h"

#include <cstring>
#include <emscripten.h>
#include <utility>

namespace Tovan {

namespace {

// One hidden chooser for the page, reused by every pick; the page answers through the exported
// functions below, naming the pick so that a superseded one's late answer is dropped. A browser
// opens a chooser only while the player's tap is recent; when it is not, the next tap opens it.
// (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_JS(void, hueset_files_pick, (void* owner, int id, const char* accept), {
    Module.huesetFilesOwner = owner;
    let input = Module.huesetFileInput;
    if (!input) {
        // Made on the first pick and kept on Module. Later picks replace its change and cancel
        // handlers, so the chooser reports to the newest pick only.
        input = document.createElement('input');
        input.type = 'file';
        input.style.display = 'none';
        document.body.appendChild(input);
        Module.huesetFileInput = input;
    }
    input.accept = UTF8ToString(accept);
    input.value = "";
    let answered = false;
    const finish = function(file) {
        // One pick answers at most once, whether by change or cancel, and not at all after its
        // owner was forgotten or another one started picking.
        if (answered || Module.huesetFilesOwner !== owner) {
            return;
        }
        answered = true;
        if (!file) {
            _hueset_files_finish(owner, id, 0);
            return;
        }
        file.arrayBuffer().then(function(buffer) {
            // Checked again because reading the file takes time, and the owner may have been
            // destroyed meanwhile; calling into it would then use a dead object.
            if (Module.huesetFilesOwner !== owner) {
                return;
            }
            const bytes = new Uint8Array(buffer);
            const name = file.name || "";
            const nameLength = lengthBytesUTF8(name);
            // An empty file reserves nothing, and its zero address does not count as a failure
            // below. For a superseded pick the reservations return null, and the finish that
            // follows is dropped by its id.
            const bytesAt = bytes.length > 0 ? _hueset_files_reserve_bytes(owner, id, bytes.length) : 0;
            const nameAt = _hueset_files_reserve_name(owner, id, nameLength);
            if ((bytes.length > 0 && !bytesAt) || !nameAt) {
                _hueset_files_finish(owner, id, 0);
                return;
            }
            // Read after reserving: the reservation may have grown the memory and replaced the view.
            if (bytes.length > 0) {
                HEAPU8.set(bytes, bytesAt);
            }
            // The capacity counts the terminator, matching the extra byte ReserveName adds:
            // "a.txt" has length 5 and gets 6 bytes.
            stringToUTF8(name, nameAt, nameLength + 1);
            _hueset_files_finish(owner, id, 1);
        }, function(error) {
            console.error('[WebFileExchange] The chosen file cannot be read: ' + error);
            _hueset_files_finish(owner, id, 0);
        });
    };
    input.onchange = function() { finish(input.files && input.files.length > 0 ? input.files[0] : null); };
    input.oncancel = function() { finish(null); };
    const open = function() { input.click(); };
    if (Module.huesetFileOpener) {
        // Takes away the opener an earlier pick left waiting, so one tap does not open the chooser
        // twice. The capture flag must match the one it was added with, or the listener stays.
        document.removeEventListener('pointerup', Module.huesetFileOpener, {capture: true});
        Module.huesetFileOpener = null;
    }
    if (navigator.userActivation && !navigator.userActivation.isActive) {
        // Remembered so that the next pick can remove it. Browsers that do not report user
        // activation take the other branch and open at once.
        Module.huesetFileOpener = open;
        document.addEventListener('pointerup', open, {once: true, capture: true});
    } else {
        open();
    }
});

// Compares the owner first, so destroying one exchange does not cut off another that has picked
// since.
EM_JS(void, hueset_files_forget, (void* owner), {
    if (Module.huesetFilesOwner === owner) {
        Module.huesetFilesOwner = 0;
    }
});

// Returns 1 once sharing or downloading has been started, not when it is done; a sharing failure
// that comes later is handled here in the page and does not reach the caller.
EM_JS(int, hueset_files_offer, (const char* name, const char* type, const uint8_t* bytes, int length,
                                int share), {
    try {
        const fileName = UTF8ToString(name);
        const mimeType = UTF8ToString(type);
        // The slice copies the bytes out of the program's memory, so the caller may free its
        // vector while the browser is still sharing or downloading.
        const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: mimeType});
        const download = function() {
            const url = URL.createObjectURL(blob);
            const link = document.createElement('a');
            link.href = url;
            link.download = fileName;
            link.style.display = 'none';
            document.body.appendChild(link);
            link.click();
            link.remove();
            // Long enough for the browser to have taken the file.
            setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        };
        const file = new File([blob], fileName, {type: mimeType});
        if (share && navigator.canShare && navigator.share && navigator.canShare({files: [file]})) {
            navigator.share({files: [file]}).catch(function(error) {
                // A player closing the sheet has decided; anything else still gets the file.
                if (error && error.name === 'AbortError') {
                    return;
                }
                console.warn('[WebFileExchange] Sharing failed (' + error + '); downloading instead');
                download();
            });
        } else {
            download();
        }
        return 1;
    } catch (error) {
        console.error('[WebFileExchange] The file cannot be handed over: ' + error);
        return 0;
    }
});
// clang-format on

} // namespace

WebFileExchange::WebFileExchange() = default;

WebFileExchange::~WebFileExchange() {
    // Comes before the last answer, so that a file still being read finds its owner gone. The
    // waiting callback is then told that nothing was chosen.
    hueset_files_forget(this);
    Answer(std::nullopt);
}

void WebFileExchange::PickFile(const std::string& accept, PickDone done) {
    // A pick still waiting is answered with no file before its callback is replaced. If pick 1 is
    // open, its callback gets nullopt, the new pick becomes 2, and a late Finish for 1 is ignored.
    Answer(std::nullopt);
    pending = std::move(done);
    arriving = {};
    hueset_files_pick(this, ++pickId, accept.c_str());
}

bool WebFileExchange::OfferFile(const std::string& name, const std::string& mimeType,
                                const std::vector<std::uint8_t>& bytes, bool share) {
    if (hueset_files_offer(name.c_str(), mimeType.c_str(), bytes.data(), static_cast<int>(bytes.size()),
                           share ? 1 : 0) == 0) {
        Log::Error("[WebFileExchange] OfferFile: {} could not be handed to the browser", name);
        return false;
    }
    return true;
}

// Returns room inside arriving for the page to write to, valid until arriving is next changed.
// Null means the pick is superseded, already answered or given a negative length.
std::uint8_t* WebFileExchange::ReserveBytes(int id, int length) {
    if (id != pickId || !pending || length < 0) {
        return nullptr;
    }
    arriving.bytes.assign(static_cast<std::size_t>(length), 0);
    return arriving.bytes.data();
}

char* WebFileExchange::ReserveName(int id, int length) {
    if (id != pickId || !pending || length < 0) {
        return nullptr;
    }
    arriving.name.assign(static_cast<std::size_t>(length) + 1, '\0');
    return arriving.name.data();
}

void WebFileExchange::Finish(int id, bool chosen) {
    if (id != pickId) {
        return;
    }
    // Covers a cancelled chooser as well as a file that could not be read or stored.
    if (!chosen) {
        Answer(std::nullopt);
        return;
    }
    // The page wrote the name with its terminator.
    arriving.name.resize(std::strlen(arriving.name.c_str()));
    // Answer takes its argument by value, so the file has left arriving before Answer clears it.
    Answer(std::move(arriving));
}

void WebFileExchange::Answer(std::optional<PickedFile> file) {
    // The callback is moved out and the members are reset before it runs, so it can start a new
    // pick from inside without that pick being wiped afterwards, and it cannot be called twice.
    PickDone done = std::move(pending);
    pending = nullptr;
    arriving = {};
    if (done) {
        done(std::move(file));
    }
}

} // namespace Tovan

extern "C" {

// The owner is the pointer PickFile handed to the page, so it must still be alive when the page
// calls. The keepalive mark stops the linker from dropping a function that only JavaScript calls.
EMSCRIPTEN_KEEPALIVE std::uint8_t* hueset_files_reserve_bytes(void* owner, int id, int length) {
    return static_cast<Tovan::WebFileExchange*>(owner)->ReserveBytes(id, length);
}

EMSCRIPTEN_KEEPALIVE char* hueset_files_reserve_name(void* owner, int id, int length) {
    return static_cast<Tovan::WebFileExchange*>(owner)->ReserveName(id, length);
}

EMSCRIPTEN_KEEPALIVE void hueset_files_finish(void* owner, int id, int chosen) {
    static_cast<Tovan::WebFileExchange*>(owner)->Finish(id, chosen != 0);
}

} // extern "C"
