// One run of the real frame loop, headless and driven by a script, for tests that build a scene,
// play it and read back its screenshots: a scratch folder that holds the script, the shots and the
// data folder, and is removed when the test ends.
#pragma once

#include "platform/files/DataPaths.h"
#include "platform/files/FileSystem.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/CommandLine.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/platform/ScreenshotPixels.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Tovan::Testing {

class HeadlessRun {
public:
    // Makes a fresh folder "hueset-<name>-XXXXXX" in the temporary folder; the name (CurrentTestName,
    // or the window size of a parameterised test) says which test left it.
    HeadlessRun(const std::string& name, int width, int height) : scratch(name) {
        options.headless = true;
        options.width = width;
        options.height = height;
        options.scriptPath = (folder / "run.script").string();
        options.screenshotDir = folder.string();
    }

    // The name of the test that is running, without its suite.
    static std::string CurrentTestName() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    // Writes `script` into the folder and opens the headless window on it with `options`, the data
    // folder, the assets and `fonts` (the default library without). Null, with a log line, when
    // the window or the script cannot open; the caller builds its scene on the application and
    // runs it.
    std::unique_ptr<Application> Open(const std::string& script,
                                      std::unique_ptr<FontLibrary> fonts = nullptr) const {
        scratch.Put("run.script", script);
        auto app = std::make_unique<Application>(options, DataPaths(dataFolder, assetsFolder),
                                                 std::make_unique<SdlBackend>(), std::move(fonts));
        if (!app->Open()) {
            return nullptr;
        }
        return app;
    }

    // Opens the run on `script`, lets `build` make the scene and runs frames until the script
    // ends. Returns the exit code (0, or 1 when a screenshot could not be written), or -1 when the
    // window or the script could not open.
    int Run(const std::string& script, const std::function<void(Scene&)>& build) const {
        std::unique_ptr<Application> app = Open(script);
        if (!app) {
            return -1;
        }
        build(app->GetScene());
        return app->Run();
    }

    // Copies the shots in the folder, named "<prefix>-<shot>", into the folder that
    // HUESET_SCREENSHOT_DIR names, so that they can be looked at after the test; nothing when it
    // is not set. Call it before the run goes, in TearDown.
    void KeepShots(const std::string& prefix) const {
        const char* keep = std::getenv("HUESET_SCREENSHOT_DIR");
        if (keep == nullptr) {
            return;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".png") {
                std::filesystem::copy_file(entry.path(),
                                           std::filesystem::path(keep) /
                                               (prefix + "-" + entry.path().filename().string()),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }

    // The screenshot `name` that the run wrote into the folder, or null with a test failure.
    TexturePtr Screenshot(const std::string& name) const { return DecodeScreenshot(folder / name); }

    TempFolder scratch;
    std::filesystem::path folder = scratch.path;
    // Headless, in the window size given, reading the script and writing the shots in the folder;
    // a test sets whatever else its run needs before Open.
    CommandLineOptions options;
    // Where the run saves (empty at first) and where it reads the game's assets.
    std::filesystem::path dataFolder = folder / "data";
    std::filesystem::path assetsFolder = HUESET_SOURCE_ASSETS;
};

} // namespace Tovan::Testing
