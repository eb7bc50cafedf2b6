// Entry point of the game: reads the command line, opens the window, builds the game (or the
// toolkit demo or the framework showcase) and runs the frame loop.
#include "app/DemoScene.h"
#include "app/GameFonts.h"
#include "app/GameScene.h"
#include "app/ShowcaseScene.h"
#include "platform/audio/NullAudio.h"
#include "platform/camera/v4l2/V4l2Camera.h"
#include "platform/core/Log.h"
#include "platform/net/CurlWebClient.h"
#include "platform/runtime/Application.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"

#include <cairo.h>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <memory>

using namespace Tovan;

int main(int argc, char** argv) {
    // Declared first, so that it goes last, after the game and its worker threads: cairo keeps
    // the fonts a print sheet matched, and fontconfig the default configuration cairo asked for,
    // for the life of the process. Letting go of them at the end leaves the sanitizer build's
    // leak checker only real leaks to report.
    struct PrintFontCaches {
        PrintFontCaches() = default;
        PrintFontCaches(const PrintFontCaches&) = delete;
        PrintFontCaches& operator=(const PrintFontCaches&) = delete;
        ~PrintFontCaches() {
            cairo_debug_reset_static_data();
            FcFini();
        }
    } printFontCaches;
    CommandLineResult parsed = CommandLine::Parse(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "hueset: %s\n\n%s", parsed.error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    const CommandLineOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("hueset %s\n", HUESET_VERSION);
        return 0;
    }

    DataPathsSources sources;
    sources.dataDirOption = options.dataDir;
    sources.assetsOption = options.assetsDir;
    DataPaths paths = DataPaths::Resolve(sources);

    // Sound outlives the scene, whose players stop their voices as they are destroyed. A headless
    // run stays silent and never opens a sound device.
    std::unique_ptr<IAudio> audio;
    if (options.headless) {
        audio = std::make_unique<NullAudio>(false);
    } else {
        auto device = std::make_unique<SdlAudio>();
        device->Open();
        audio = std::move(device);
    }

    // Web requests outlive the scene too, so a component may let go of its request as it is
    // destroyed. The client only starts its worker: nothing is looked up or connected until the
    // first request, so a machine without a network starts as fast as any.
    CurlWebClient webClient;

    Application app(options, paths, std::make_unique<SdlBackend>(),
                    std::make_unique<FontLibrary>(Hueset::GameFonts::Settings(paths.AssetsFolder())));
    // --camera-image, when given, replaces the webcams as Open loads it.
    if (options.cameraImage.empty()) {
        app.SetCameraBackend(std::make_unique<V4l2Camera>());
    }
    if (!app.Open()) {
        return 2;
    }
    Scene& scene = app.GetScene();
    scene.SetService<IAudio>(audio.get());
    // A headless run is a test or a tool: it reaches the network only through a server it names.
    if (!options.headless || !options.adsServer.empty()) {
        scene.SetService<IWebClient>(&webClient);
    }
    bool playable = true;
    if (options.showcase) {
        ShowcaseScene::Build(scene);
    } else if (options.demo) {
        DemoScene::Build(scene);
    } else {
        Hueset::GameSceneOptions game;
        game.pictureId = options.pictureId;
        game.headless = options.headless;
        game.debug = options.debug;
        game.adsServer = options.adsServer;
        game.saveInterval = options.saveInterval;
        if (!Hueset::GameScene::Build(scene, game).ready) {
            return 2;
        }
        playable = Hueset::GameScene::HasPictures();
    }
    // A headless run is a test or a tool: a game without pictures is a failure it must see. A
    // script still runs, so that it can take a shot of what the player is told; without one the
    // run ends at once instead of waiting for a signal.
    constexpr int kNoPicturesStatus = 3;
    if (!playable && options.headless && options.scriptPath.empty()) {
        return kNoPicturesStatus;
    }
    int status = app.Run();
    if (!playable && options.headless && status == 0) {
        return kNoPicturesStatus;
    }
    return status;
}
