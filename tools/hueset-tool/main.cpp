// Entry point of hueset-tool, the command-line tool for people who make pictures.
#include "platform/core/Log.h"
#include "tools/hueset-tool/PictureToolCommandLine.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The commands print what the game classes log themselves, in the game's own words; the
    // timestamped console copy would only say it twice.
    Tovan::Log::SetConsoleLevel(Tovan::LogLevel::Exception);
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Tovan::Hueset::PictureToolCommandLine::Run(arguments, std::cout, std::cerr);
}
