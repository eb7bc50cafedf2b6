// The frame loop around a scene: reads input from the platform (or a script), advances the scene
// one frame at a time, draws it, takes screenshots and records sessions. Game code reaches it as a
// scene service to quit.
#pragma once

#include "platform/camera/Cameras.h"
#include "platform/files/DataPaths.h"
#include "platform/render/DrawList.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/IPlatformBackend.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/UIRenderer.h"

#include <memory>
#include <optional>

namespace Tovan {

class EventSystem;
class ScriptPlayer;
class ScriptRecorder;

class Application {
public:
    // Headless runs and scripts use this frame time.
    static constexpr float kFixedFrameTime = 1.0f / 60.0f;

    // `fontLibrary` holds the texts' fonts; without one, a font library with the default settings
    // (fontconfig where there is one), made here.
    Application(CommandLineOptions options, DataPaths paths, std::unique_ptr<IPlatformBackend> backend,
                std::unique_ptr<FontLibrary> fontLibrary = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window (or the offscreen surface), reads the script, opens the record file and
    // loads the --camera-image. Returns false, with a log line, when any of them fails.
    bool Open();

    // Where the scene's cameras come from (webcams on a real machine); call before building the
    // scene. Without one, and unless --camera-image names a picture, the device has no camera.
    void SetCameraBackend(std::unique_ptr<ICameraBackend> cameraBackend);

    // Runs frames until the game quits, the window closes or the script ends. Returns the exit code:
    // 0, or 1 when a screenshot could not be written or the script stopped on a fault (a `press`
    // of a name that no visible object has).
    int Run();
    // Runs one frame; false once the app should stop.
    bool RunFrame();
    // Ends the run after the current frame.
    void RequestQuit() { quitRequested = true; }
    // Pauses the scene (pointers cancelled, the game saved) or resumes it, as the window's own
    // pause and resume events do; a repeat of the current state does nothing. For a platform that
    // learns of pauses outside the event stream.
    void SetPaused(bool pause);

    // Draws the current state into a texture, as a screenshot does; nothing when drawing fails.
    std::optional<TexturePtr> Capture();

    Scene& GetScene() { return *scene; }
    FontLibrary& Fonts() { return *fonts; }
    EventSystem& Events() { return *events; }
    IPlatformBackend& Backend() { return *backend; }
    Cameras& GetCameras() { return *cameras; }
    const DataPaths& Paths() const { return paths; }
    const CommandLineOptions& Options() const { return options; }
    int ScreenWidth() const;
    int ScreenHeight() const;
    // Background behind every canvas.
    Color clearColor = Color::FromBytes(24, 24, 28);

private:
    void SizeCanvases();
    void BuildDrawList();
    bool WriteScreenshot(const std::string& path);
    // The assets' icon.png, for the window; null when headless, absent or unreadable (logged).
    std::shared_ptr<const Texture> LoadWindowIcon() const;
    void HandleAppEvents(const std::vector<InputEvent>& frameEvents);

    CommandLineOptions options;
    DataPaths paths;
    std::unique_ptr<IPlatformBackend> backend;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<IFrameClock> clock;
    // Before the scene, so that it outlives the feeds the scene's components hold.
    std::unique_ptr<Cameras> cameras;
    std::unique_ptr<Scene> scene;
    EventSystem* events = nullptr;
    UIRenderer renderer;
    DrawList drawList;
    std::unique_ptr<ScriptPlayer> script;
    std::unique_ptr<ScriptRecorder> recorder;
    std::vector<InputEvent> frameEvents;
    int64_t frameIndex = 0;
    bool quitRequested = false;
    bool screenshotFailed = false;
    bool paused = false;
};

} // namespace Tovan
