// Entry point of the browser page: the data folder is loaded from the browser's database first,
// then the game is built and handed to the browser's frame loop. A page has no command line: the
// desktop's options (folders, scripts, recording, headless runs) do not exist here.
#include "app/GameFonts.h"
#include "app/GameScene.h"
#include "platform/runtime/Application.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/web/WebCamera.h"
#include "platform/web/WebFileExchange.h"
#include "platform/web/WebMainLoop.h"
#include "platform/web/WebStorage.h"

#include <exception>
#include <memory>
#include <string>

using namespace Tovan;

namespace {

// What the page's frames need, in the order it is torn down on the desktop: sound outlives the
// scene, whose players stop their voices as they are destroyed, and so do the browser's files.
struct WebGame {
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<WebFileExchange> files;
    std::unique_ptr<Application> app;
};

void StartGame(const DataPaths& paths) {
    auto game = std::make_shared<WebGame>();
    game->audio = std::make_unique<SdlAudio>();
    game->audio->Open();
    // The canvas is sized by the page; this is only its size before the page lays it out.
    CommandLineOptions options;
    options.width = 360;
    options.height = 640;
    // A page has no fontconfig: the fonts are found by file, packaged where the desktop keeps them.
    game->app = std::make_unique<Application>(
        options, paths, std::make_unique<SdlBackend>(),
        std::make_unique<FontLibrary>(Hueset::GameFonts::Settings(paths.AssetsFolder(), false)));
    game->app->SetCameraBackend(std::make_unique<WebCamera>());
    if (!game->app->Open()) {
        WebMainLoop::ShowFailure("Hueset needs WebGL 2, which this browser does not offer.");
        return;
    }
    Scene& scene = game->app->GetScene();
    scene.SetService<IAudio>(game->audio.get());
    // Photos come from the browser's chooser and pictures leave as downloads or shares.
    game->files = std::make_unique<WebFileExchange>();
    scene.SetService<IFileExchange>(game->files.get());
    if (!Hueset::GameScene::Build(scene, {}).ready) {
        WebMainLoop::ShowFailure("Hueset could not start: its files are incomplete.");
        return;
    }
    Application& app = *game->app;
    WebMainLoop::Start(app, std::move(game));
}

} // namespace

int main() {
    DataPaths paths = DataPaths::Resolve();
    WebStorage::Open(paths.DataFolder(), [paths](bool /*loaded*/) {
        // Nothing above the page catches what escapes here: the page's own error handler would put
        // its general message over this one. No frame loop has started, so nothing runs after it.
        try {
            StartGame(paths);
        } catch (const std::exception& error) {
            WebMainLoop::ShowFailure(std::string("Hueset stopped while starting: ") + error.what());
        }
    });
    return 0;
}
