// The frame loop: opening the platform, running frames from input or a script, drawing, shots and
// recording.
#include "platform/runtime/Application.h"

#include "platform/camera/ImageFileCamera.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/headless/PressTarget.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/headless/ScriptRecorder.h"
#include "platform/input/EventSystem.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/Canvas.h"

#include <filesystem>

namespace Tovan {

// Drives a scene frame by frame from live or scripted input and turns the result into presented
// frames and PNG screenshots. Open has to succeed before Run or RunFrame, because it opens the
// backend and creates the script player and recorder. Each frame gathers its events into
// frameEvents, records them, acts on quit and pause, advances the scene by the clock's delta, and
// then draws. The scene reaches the shared objects as services held by raw pointer, while this
// class keeps ownership of them. Run turns script faults and failed screenshots into the exit
// code.
Application::Application(CommandLineOptions options, DataPaths paths,
                         std::unique_ptr<IPlatformBackend> backend, std::unique_ptr<FontLibrary> fontLibrary)
    : options(std::move(options)), paths(std::move(paths)), backend(std::move(backend)),
      // A library loads its fonts' configuration as it is made: only the one the game uses is made.
      fonts(fontLibrary ? std::move(fontLibrary) : std::make_unique<FontLibrary>()),
      cameras(std::make_unique<Cameras>()), scene(std::make_unique<Scene>()) {
    // The this-> matters here and below: the parameters share the members' names and have already
    // been moved from. A script needs the fixed step even in a window, so that the same commands
    // meet the same frame times on every run.
    bool fixedTime = this->options.headless || !this->options.scriptPath.empty();
    clock = fixedTime ? std::unique_ptr<IFrameClock>(std::make_unique<FixedFrameClock>(kFixedFrameTime))
                      : std::unique_ptr<IFrameClock>(std::make_unique<SteadyFrameClock>());
    scene->SetService<Application>(this);
    scene->SetService<FontLibrary>(fonts.get());
    // The member's address is registered, not the parameter's, which would dangle once the
    // constructor returns.
    scene->SetService<DataPaths>(&this->paths);
    scene->SetService<IPlatformBackend>(this->backend.get());
    scene->SetService<Cameras>(cameras.get());
    // The component belongs to the scene and events only borrows it. SetPaused and RunFrame use
    // the pointer without a null check, so it has to exist before the first frame.
    events = scene->CreateObject("event_system").AddComponent<EventSystem>();
}

Application::~Application() {
    // Components save and let go of textures in their destruction steps, while the backend lives.
    scene->DestroyAll();
    // frameIndex has already moved past the last frame by now, so it equals the number of frames
    // completed: after frames 0, 1 and 2 the recorder is given 3.
    if (recorder) {
        recorder->Finish(frameIndex);
    }
}

void Application::SetCameraBackend(std::unique_ptr<ICameraBackend> cameraBackend) {
    // The assignment destroys the previous Cameras, so the scene's service pointer has to be
    // replaced straight afterwards. Feeds taken from the old set would outlive it, which is why
    // this belongs before the scene is built.
    cameras = std::make_unique<Cameras>(std::move(cameraBackend));
    scene->SetService<Cameras>(cameras.get());
}

// The camera picture and the script are read before the backend opens, so a bad file ends the
// start without a window. The script player and the recorder come after it, because both need the
// real drawable height. A failure returns at once and does not undo the steps already done.
bool Application::Open() {
    if (!options.cameraImage.empty()) {
        std::string error;
        std::unique_ptr<ImageFileCamera> camera = ImageFileCamera::Load(options.cameraImage, error);
        if (!camera) {
            Log::Error("{}", error);
            return false;
        }
        // Replaces any camera backend set earlier, so the picture becomes the only camera.
        SetCameraBackend(std::move(camera));
    }
    std::optional<ScriptParseResult> commands;
    if (!options.scriptPath.empty()) {
        auto text = FileSystem::ReadText(options.scriptPath, 16 * 1024 * 1024);
        if (!text) {
            Log::Error("[Application] Cannot read the script {}", options.scriptPath);
            return false;
        }
        ScriptParseResult parsed = Script::Parse(*text);
        if (!parsed) {
            Log::Error("[Application] {}: {}", options.scriptPath, parsed.error);
            return false;
        }
        commands = std::move(parsed);
    }
    BackendOptions backendOptions;
    backendOptions.width = options.width;
    backendOptions.height = options.height;
    backendOptions.headless = options.headless;
    backendOptions.fullscreen = options.fullscreen;
    backendOptions.icon = LoadWindowIcon();
    if (!backend->Open(backendOptions)) {
        return false;
    }
    if (commands) {
        // The script's top-left coordinates flip against the real drawable height.
        script = std::make_unique<ScriptPlayer>(std::move(commands->commands), kFixedFrameTime,
                                                ScreenHeight(), std::move(commands->lines));
        // Looked up when the press is reached: the object is wherever the last frame laid it out.
        script->SetPressLocator([this](std::string_view name) -> std::optional<Vector2> {
            const SceneObject* target = PressTarget::Find(*scene, name);
            if (target == nullptr) {
                return std::nullopt;
            }
            return PressTarget::Centre(*target);
        });
    }
    if (!options.recordPath.empty()) {
        recorder = ScriptRecorder::OpenFile(options.recordPath, ScreenHeight());
        if (!recorder) {
            Log::Error("[Application] Cannot write the record file {}", options.recordPath);
            return false;
        }
    }
    // Gives the canvases already in the scene their size before the first frame; later ones are
    // picked up by the calls in RunFrame.
    SizeCanvases();
    return true;
}

std::shared_ptr<const Texture> Application::LoadWindowIcon() const {
    std::optional<std::filesystem::path> path = paths.InAssets("icon.png");
    // A headless run has no window to show it on; an assets folder without one keeps the default.
    std::error_code error;
    // The order of the tests matters: path is dereferenced only once it is known to hold a value.
    // The error_code overload makes a failed lookup count as an absent icon instead of throwing.
    if (options.headless || !path || !std::filesystem::exists(*path, error)) {
        return nullptr;
    }
    DecodeResult decoded = ImageCodec::DecodeFile(*path);
    if (!decoded) {
        Log::Warning("[Application] The window icon {} cannot be read: {}", path->string(), decoded.error);
        return nullptr;
    }
    return decoded.texture;
}

int Application::ScreenWidth() const {
    return backend->PixelWidth();
}

int Application::ScreenHeight() const {
    return backend->PixelHeight();
}

int Application::Run() {
    while (RunFrame()) {
    }
    // A script fault is read only after the loop has ended. A failed screenshot does not stop the
    // run, but its flag is never cleared, so one failure among many shots still gives exit code 1.
    if (script && !script->Error().empty()) {
        Log::Error("[Application] {}: {}", options.scriptPath, script->Error());
        return 1;
    }
    return screenshotFailed ? 1 : 0;
}

void Application::HandleAppEvents(const std::vector<InputEvent>& input) {
    // Events are handled in order, so a Pause and a Resume in the same frame both take effect.
    // Other types are left for the event system, which receives the same list later in the frame.
    for (const InputEvent& event : input) {
        switch (event.type) {
        case InputEventType::Quit:
            quitRequested = true;
            break;
        case InputEventType::Pause:
            SetPaused(true);
            break;
        case InputEventType::Resume:
            SetPaused(false);
            break;
        default:
            break;
        }
    }
}

void Application::SetPaused(bool pause) {
    if (pause == paused) {
        return;
    }
    paused = pause;
    // Pointers are cancelled before the scene is paused, so a press in progress is ended first
    // rather than left hanging across the pause. Resuming has nothing to cancel.
    if (pause) {
        events->CancelAllPointers();
    }
    scene->Pause(pause);
}

// A quit does not cut the frame short: the stop signals are looked at only in the return, so the
// last frame is still advanced, drawn and captured.
bool Application::RunFrame() {
    frameEvents.clear();
    std::vector<std::string> screenshots;
    bool scriptEnds = false;
    if (script) {
        // A scripted run still listens to the window so that closing it ends the run.
        std::vector<InputEvent> live;
        backend->PollEvents(live);
        for (const InputEvent& event : live) {
            // Everything else from the window, its pause and resume events included, is dropped so
            // that it cannot disturb the script.
            if (event.type == InputEventType::Quit) {
                frameEvents.push_back(event);
            }
        }
        ScriptFrame frame = script->Step();
        frameEvents.insert(frameEvents.end(), frame.events.begin(), frame.events.end());
        screenshots = std::move(frame.screenshots);
        scriptEnds = frame.quit;
    } else {
        backend->PollEvents(frameEvents);
    }
    // Recorded before anything acts on the events, and under the index of the current frame, which
    // starts at 0.
    if (recorder) {
        recorder->RecordFrame(frameIndex, frameEvents);
    }
    HandleAppEvents(frameEvents);
    // A resize may have arrived since the last frame, so canvases are matched to the drawable
    // before the events are processed against them.
    SizeCanvases();

    float delta = clock->NextFrameDelta();
    // Camera frames are input too: every component that looks at a feed this frame sees the same one.
    scene->RunFrame(delta, [&] {
        events->ProcessEvents(frameEvents);
        cameras->PollFeeds(scene->Time());
    });
    backend->SetTextInputWanted(events->TextInputWanted());
    // Repeated for canvases that the scene created during this frame.
    SizeCanvases();

    // A headless frame builds no draw list of its own; one is made only for a requested
    // screenshot, inside Capture.
    if (options.headless) {
        for (const std::string& path : screenshots) {
            if (!WriteScreenshot(path)) {
                screenshotFailed = true;
            }
        }
    } else {
        BuildDrawList();
        backend->Present(drawList);
        for (const std::string& path : screenshots) {
            if (!WriteScreenshot(path)) {
                screenshotFailed = true;
            }
        }
    }
    ++frameIndex;
    return !(quitRequested || scriptEnds || events->QuitRequested());
}

void Application::SizeCanvases() {
    int width = ScreenWidth();
    int height = ScreenHeight();
    for (Canvas* canvas : UIRenderer::SortedCanvases(*scene)) {
        // This runs several times a frame, so canvases that already have the right size are left
        // alone.
        if (canvas->ScreenSize() != Vector2(static_cast<float>(width), static_cast<float>(height))) {
            canvas->SetScreenSize(width, height);
        }
    }
}

void Application::BuildDrawList() {
    drawList.Clear();
    drawList.width = ScreenWidth();
    drawList.height = ScreenHeight();
    drawList.clearColor = clearColor;
    // Layout runs before Build, so that the renderer reads positions that match the current state
    // and canvas sizes.
    scene->RunLayout();
    renderer.Build(*scene, drawList);
}

// Does its own sizing and list building, so it does not depend on a frame having just been drawn.
// It overwrites the shared drawList.
std::optional<TexturePtr> Application::Capture() {
    SizeCanvases();
    BuildDrawList();
    return backend->Capture(drawList);
}

bool Application::WriteScreenshot(const std::string& path) {
    std::optional<TexturePtr> image = Capture();
    // Two failures are covered: no result at all, and a result that holds a null texture.
    if (!image || !*image) {
        Log::Error("[Application] Could not draw the screenshot {}", path);
        return false;
    }
    std::filesystem::path target = options.screenshotDir.empty()
                                       ? std::filesystem::path(path)
                                       : std::filesystem::path(options.screenshotDir) / path;
    if (target.has_parent_path()) {
        std::error_code error;
        // The error is not read here: if the folder could not be made, WritePng fails just below
        // and that is logged.
        std::filesystem::create_directories(target.parent_path(), error);
    }
    if (!ImageCodec::WritePng(**image, target)) {
        Log::Error("[Application] Could not write the screenshot {}", path);
        return false;
    }
    Log::Info("[Application] Screenshot {}", target.string());
    return true;
}

} // namespace Tovan
