// Entry point of the game: reads the command line, opens the window and runs the frame loop.
#include "app/DemoScene.h"
#include "app/ShowcaseScene.h"
#include "platform/core/Log.h"
#include "platform/runtime/Application.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>

using namespace Tovan;

int main(int argc, char** argv) {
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

    Application app(options, paths, std::make_unique<SdlBackend>());
    if (!app.Open()) {
        return 2;
    }
    if (options.showcase) {
        ShowcaseScene::Build(app.GetScene());
    } else {
        DemoScene::Build(app.GetScene());
    }
    return app.Run();
}
