// The browser's cameras behind ICameraBackend: the page's device list, getUserMedia streams and
// their frames read back through a canvas.
#include "platform/web/WebCamera.h"

#include "platform/core/Log.h"

#include <emscripten.h>
#include <string>

namespace Tovan {

namespace {

// The page's cameras and open streams live with the page, which has one set of each; streams are
// named by the number Open gave them. (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_JS(void, hueset_camera_init, (), {
    if (Module.huesetCamera) {
        return;
    }
    const camera = {devices: [], refused: false, streams: {}, next: 1};
    Module.huesetCamera = camera;
    const media = navigator.mediaDevices;
    if (!media || !media.enumerateDevices || !media.getUserMedia) {
        return;
    }
    const list = function() {
        media.enumerateDevices().then(function(found) {
            const inputs = found.filter(function(d) { return d.kind === 'videoinput'; });
            // Named by their place, not their label: a browser hides the labels until the player
            // allows the camera, so a labelled name would change under the feed that opened it,
            // and two cameras of one model would share one.
            camera.devices = inputs.map(function(d, i) {
                return {name: i === 0 ? 'Camera' : 'Camera ' + (i + 1), id: d.deviceId || ""};
            });
        }, function(error) {
            console.warn('[WebCamera] The cameras cannot be listed: ' + error);
            camera.devices = [];
        });
    };
    camera.list = list;
    list();
    if (media.addEventListener) {
        media.addEventListener('devicechange', list);
    }
    if (navigator.permissions && navigator.permissions.query) {
        navigator.permissions.query({name: 'camera'}).then(function(status) {
            if (status.state === 'denied') {
                camera.refused = true;
            }
        }, function() {});
    }
});

EM_JS(int, hueset_camera_count, (), {
    const camera = Module.huesetCamera;
    return camera && !camera.refused ? camera.devices.length : 0;
});

// Writes the device's name (what 0) or id (what 1) into `out`; the bytes it needs, without the end.
EM_JS(int, hueset_camera_text, (int index, int what, char* out, int capacity), {
    const device = Module.huesetCamera.devices[index];
    const text = device ? (what === 0 ? device.name : device.id) : "";
    if (capacity > 0) {
        stringToUTF8(text, out, capacity);
    }
    return lengthBytesUTF8(text);
});

EM_JS(int, hueset_camera_open, (const char* deviceId, int width, int height, double rate), {
    const camera = Module.huesetCamera;
    const media = navigator.mediaDevices;
    if (!camera || !media || !media.getUserMedia) {
        return 0;
    }
    const id = camera.next++;
    const video = document.createElement('video');
    video.muted = true;
    video.playsInline = true;
    const entry = {video: video, canvas: null, context: null, state: 0, lastTime: -1, tracks: []};
    camera.streams[id] = entry;
    const wanted = UTF8ToString(deviceId);
    const constraints = {width: {ideal: width}, height: {ideal: height}};
    if (wanted) {
        constraints.deviceId = {exact: wanted};
    }
    if (rate > 0) {
        constraints.frameRate = {ideal: rate};
    }
    media.getUserMedia({video: constraints, audio: false}).then(function(stream) {
        entry.tracks = stream.getTracks();
        if (camera.streams[id] !== entry) {
            entry.tracks.forEach(function(t) { t.stop(); });
            return;
        }
        stream.getVideoTracks().forEach(function(track) {
            track.addEventListener('ended', function() { entry.state = -1; });
        });
        video.srcObject = stream;
        video.play().then(function() { entry.state = 1; }, function(error) {
            console.warn('[WebCamera] The camera does not play: ' + error);
            entry.state = -1;
        });
        // Now that a camera is allowed, the browser names them.
        camera.list();
    }, function(error) {
        console.warn('[WebCamera] The camera cannot be used: ' + error);
        if (error && (error.name === 'NotAllowedError' || error.name === 'SecurityError')) {
            camera.refused = true;
        }
        entry.state = -1;
    });
    return id;
});

// -1: failed; 0: no new frame; otherwise the new frame's width and height as width * 65536 + height.
EM_JS(int, hueset_camera_poll, (int id), {
    const entry = Module.huesetCamera.streams[id];
    if (!entry || entry.state < 0) {
        return -1;
    }
    const video = entry.video;
    if (entry.state === 0 || video.readyState < 2 || video.videoWidth === 0 || video.currentTime === entry.lastTime) {
        return 0;
    }
    return video.videoWidth * 65536 + video.videoHeight;
});

// Draws the current frame at its size and copies it into `out`, bottom row first, opaque.
EM_JS(void, hueset_camera_read, (int id, uint8_t* out, int width, int height), {
    const entry = Module.huesetCamera.streams[id];
    if (!entry.canvas) {
        entry.canvas = document.createElement('canvas');
        entry.context = entry.canvas.getContext('2d', {willReadFrequently: true});
    }
    if (entry.canvas.width !== width || entry.canvas.height !== height) {
        entry.canvas.width = width;
        entry.canvas.height = height;
    }
    entry.lastTime = entry.video.currentTime;
    entry.context.drawImage(entry.video, 0, 0, width, height);
    const pixels = entry.context.getImageData(0, 0, width, height).data;
    const row = width * 4;
    for (let y = 0; y < height; ++y) {
        HEAPU8.set(pixels.subarray((height - 1 - y) * row, (height - y) * row), out + y * row);
    }
    for (let i = 3; i < row * height; i += 4) {
        HEAPU8[out + i] = 255;
    }
});

EM_JS(void, hueset_camera_close, (int id), {
    const camera = Module.huesetCamera;
    const entry = camera.streams[id];
    if (!entry) {
        return;
    }
    delete camera.streams[id];
    entry.tracks.forEach(function(t) { t.stop(); });
    entry.video.srcObject = null;
});
// clang-format on

std::string CameraText(int index, int what) {
    const int length = hueset_camera_text(index, what, nullptr, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    hueset_camera_text(index, what, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

class WebCameraStream final : public ICameraStream {
public:
    WebCameraStream(int id, float framesPerSecond) : id(id), framesPerSecond(framesPerSecond) {}
    ~WebCameraStream() override { hueset_camera_close(id); }
    WebCameraStream(const WebCameraStream&) = delete;
    WebCameraStream& operator=(const WebCameraStream&) = delete;

    CameraPoll Poll(double time, CameraFrame& frame) override {
        const int size = hueset_camera_poll(id);
        if (size < 0) {
            return CameraPoll::Failed;
        }
        if (size == 0 ||
            (framesPerSecond > 0 && lastFrameTime >= 0 && time - lastFrameTime < 1.0 / framesPerSecond)) {
            return CameraPoll::NoFrame;
        }
        const int width = size / 65536;
        const int height = size % 65536;
        frame.width = width;
        frame.height = height;
        frame.rotationAngle = 0;
        frame.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        hueset_camera_read(id, reinterpret_cast<std::uint8_t*>(frame.pixels.data()), width, height);
        lastFrameTime = time;
        return CameraPoll::NewFrame;
    }

private:
    int id;
    float framesPerSecond;
    double lastFrameTime = -1;
};

} // namespace

WebCamera::WebCamera() {
    hueset_camera_init();
}

std::vector<CameraDevice> WebCamera::ListDevices() {
    std::vector<CameraDevice> devices;
    const int count = hueset_camera_count();
    for (int i = 0; i < count; ++i) {
        devices.push_back({CameraText(i, 0), CameraText(i, 1)});
    }
    return devices;
}

std::unique_ptr<ICameraStream> WebCamera::Open(const CameraDevice& device, float framesPerSecond) {
    const int id =
        hueset_camera_open(device.address.c_str(), kRequestedWidth, kRequestedHeight, framesPerSecond);
    if (id == 0) {
        Log::Error("[WebCamera] Open: the page has no media devices for {}", device.name);
        return nullptr;
    }
    return std::make_unique<WebCameraStream>(id, framesPerSecond);
}

} // namespace Tovan
