// The game's command-line options, parsed without touching anything else.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tovan {

struct CommandLineOptions {
    bool headless = false;
    bool demo = false;
    // Shows the framework showcase (screens, lists, popups) instead of the game.
    bool showcase = false;
    bool fullscreen = false;
    // Switches the testers' debug console on: its overlay (F12) and the ads layer's log lines.
    bool debug = false;
    bool help = false;
    bool version = false;
    int width = 720;
    int height = 1280;
    bool sizeGiven = false;
    std::string dataDir;
    // Seconds between the game's timed saves.
    float saveInterval = 10;
    std::string assetsDir;
    std::string scriptPath;
    std::string recordPath;
    // Folder that a script's screenshot paths are relative to; empty is the working folder.
    std::string screenshotDir;
    // Opens this picture directly instead of the home screen.
    std::string pictureId;
    // Plays this PNG or JPEG as the only camera instead of the machine's webcams.
    std::string cameraImage;
    // The one server that answers the ads layer's start-up checks in place of the configured
    // ones: an https address, or http on this machine, checked by ServerAddress and without
    // trailing slashes; empty when not given.
    std::string adsServer;
};

struct CommandLineResult {
    CommandLineOptions options;
    // Empty when the command line was understood; otherwise what was wrong with it.
    std::string error;
};

class CommandLine {
public:
    static CommandLineResult Parse(const std::vector<std::string>& arguments);
    static CommandLineResult Parse(int argc, char** argv);
    // The text printed for --help.
    static std::string Usage();
};

} // namespace Tovan
