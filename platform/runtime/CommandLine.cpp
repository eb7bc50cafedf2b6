// Parses the game's command line into its options, with the usage text.
#include "platform/runtime/CommandLine.h"

#include "platform/core/FromChars.h"
#include "platform/runtime/ServerAddress.h"

#include <charconv>

namespace Tovan {

namespace {

// Turns a list of arguments into options, walking it from left to right and stopping at the first
// problem. Options that take a value pull in the next argument through one shared helper, and
// sizes, seconds and server addresses must also pass a check of their whole text. Nothing is acted
// on here; help and version, for instance, only set flags for the caller. Options read before a
// problem stay in the result, so the error has to be looked at first. When an option is repeated,
// the last one wins.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    const char* begin = text.data();
    // Each number must fill its whole side of the x: "720x1280" splits at index 3 into 720 and
    // 1280, while "720x1280px" fails because the second parse stops at the p. The outputs may be
    // written even when the size is refused, as with "800x10", so they count only when this
    // returns true.
    auto first = std::from_chars(begin, begin + x, width);
    auto second = std::from_chars(begin + x + 1, begin + text.size(), height);
    return first.ec == std::errc() && first.ptr == begin + x && second.ec == std::errc() &&
           second.ptr == begin + text.size() && width >= 64 && height >= 64 && width <= 16384 &&
           height <= 16384;
}

// Seconds from a tenth of a second to an hour, written as a plain decimal number.
bool ParseSeconds(const std::string& text, float& seconds) {
    const char* begin = text.data();
    auto parsed = FromChars(begin, begin + text.size(), seconds, FloatFormat::Fixed);
    // The end-pointer test refuses trailing text such as "10s". Both bounds are written as
    // comparisons that must hold, so a NaN is refused as well.
    return parsed.ec == std::errc() && parsed.ptr == begin + text.size() && seconds >= 0.1F &&
           seconds <= 3600.0F;
}

} // namespace

CommandLineResult CommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is by convention the program's own name.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    CommandLineOptions& options = result.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the argument after the option and moves i onto it, so the loop's own step then
        // passes it: for "--size 800x600", i goes from 0 to 1 here and to 2 in the loop. The next
        // argument is taken whatever it looks like, even if it begins with dashes. The reference
        // argument stays on the option, so the error names the right one.
        auto value = [&](std::string& into) {
            if (i + 1 >= arguments.size()) {
                result.error = argument + " needs a value";
                return false;
            }
            into = arguments[++i];
            return true;
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--demo") {
            options.demo = true;
        } else if (argument == "--showcase") {
            options.showcase = true;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--window") {
            options.fullscreen = false;
        } else if (argument == "--debug") {
            options.debug = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--size") {
            std::string size;
            if (!value(size)) {
                // This is an if chain, not a switch, so break leaves the loop; value has already
                // set the error.
                break;
            }
            if (!ParseSize(size, options.width, options.height)) {
                result.error = "--size takes WIDTHxHEIGHT in pixels (64 to 16384), not " + size;
                break;
            }
            // Set only once the size is accepted. It lets a caller tell a typed 720x1280 from the
            // default of the same size.
            options.sizeGiven = true;
        } else if (argument == "--save-interval") {
            std::string seconds;
            if (!value(seconds)) {
                break;
            }
            if (!ParseSeconds(seconds, options.saveInterval)) {
                result.error = "--save-interval takes SECONDS from 0.1 to 3600, not " + seconds;
                break;
            }
        } else if (argument == "--data-dir") {
            if (!value(options.dataDir)) {
                break;
            }
        } else if (argument == "--assets") {
            if (!value(options.assetsDir)) {
                break;
            }
        } else if (argument == "--script") {
            // Stored as typed. Parsing opens no files, so an unreadable script is reported later
            // by Application::Open and not as a command-line error.
            if (!value(options.scriptPath)) {
                break;
            }
        } else if (argument == "--record") {
            if (!value(options.recordPath)) {
                break;
            }
        } else if (argument == "--screenshot-dir") {
            if (!value(options.screenshotDir)) {
                break;
            }
        } else if (argument == "--picture") {
            if (!value(options.pictureId)) {
                break;
            }
        } else if (argument == "--camera-image") {
            if (!value(options.cameraImage)) {
                break;
            }
        } else if (argument == "--ads-server") {
            std::string address;
            if (!value(address)) {
                break;
            }
            ServerAddress checked = ServerAddress::Check(address);
            if (!checked.error.empty()) {
                // The checker words its errors to follow the option's name, as in "--ads-server
                // takes an address without blanks or control characters".
                result.error = "--ads-server " + checked.error;
                break;
            }
            // Keeps the checker's url rather than the typed text, because the checker has cut the
            // trailing slashes.
            options.adsServer = checked.url;
        } else {
            // Options are compared as whole strings, so this also catches plain words and joined
            // forms such as "--size=800x600".
            result.error = "unknown option " + argument;
            break;
        }
    }
    return result;
}

// This text is separate from the chain in Parse, so a new option has to be added in both places.
// The defaults it quotes, such as 10 seconds between saves, are set in CommandLineOptions and have
// to be kept in step.
std::string CommandLine::Usage() {
    return "Usage: hueset [options]\n"
           "  --window            play in a window (the default)\n"
           "  --fullscreen        play full screen\n"
           "  --size WxH          window (or headless screen) size in pixels\n"
           "  --data-dir DIR      keep saves and created pictures in DIR\n"
           "  --save-interval SECONDS  save every SECONDS (default 10) besides on pause and quit\n"
           "  --assets DIR        read the game's assets from DIR\n"
           "  --picture ID        open one picture directly\n"
           "  --camera-image FILE  use the PNG or JPEG FILE as the only camera\n"
           "  --ads-server URL    ask URL instead of the ad servers at start-up (https, or http\n"
           "                      on this machine only)\n"
           "  --demo              show the toolkit demo scene\n"
           "  --showcase          show the framework showcase (screens, lists, popups)\n"
           "  --debug             switch the testers' debug console on (F12 shows and hides it)\n"
           "  --headless          run without a window, at a fixed frame time\n"
           "  --script FILE       drive the game with the commands in FILE\n"
           "  --record FILE       write this session's input to FILE (replay it with --script)\n"
           "  --screenshot-dir DIR  save the script's screenshots under DIR\n"
           "  --version           print the version and exit\n"
           "  --help              print this help and exit\n";
}

} // namespace Tovan
