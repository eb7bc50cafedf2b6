// Reading hueset-tool's command line into a command and its options.
//
// Sections: option parsing; usage failures; the pixelize and convert commands; the usage text and
// dispatch.
#include "tools/hueset-tool/PictureToolCommandLine.h"

#include "device/SharingController.h"
#include "platform/core/FromChars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <string_view>

namespace Tovan::Hueset {

namespace {

// Turns the argument list into one call of a PictureTool command. Run answers requests for help,
// picks the options the named command knows and has Split sort the rest into operands and named
// values; the command's branch or Run... function then checks and converts these. Mistakes found
// on the way go through UsageFailure and give ExitUsage before a file is opened, while the exit
// code of the command itself is passed on unchanged. Options left out keep the defaults of the
// options structs or stay empty.
bool IsHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h" || argument == "help";
}

// A command's operands and its "--name value" (or "--name=value") options.
struct Arguments {
    // Kept in the order given, since textures tells its FILE from its OUTDIR by position.
    std::vector<std::string> operands;
    // The keys include the leading dashes. std::less<> lets Option look up a string_view without
    // building a string for it.
    std::map<std::string, std::string, std::less<>> options;

    // Null means the option was not given; one given with an empty value yields a pointer to an
    // empty string. The pointer leads into the map, so it is valid only while this object lives.
    const std::string* Option(std::string_view name) const {
        auto found = options.find(name);
        return found == options.end() ? nullptr : &found->second;
    }
};

// Splits what follows the command; `error` says why when the result is nothing. Everything after
// a lone "--" is an operand, so a file may be called "--odd".
std::optional<Arguments> Split(const std::vector<std::string>& arguments,
                               const std::vector<std::string_view>& known, std::string& error) {
    Arguments split;
    bool optionsEnded = false;
    // Starts at 1 because argument 0 is the command.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is an operand. Anything else with a leading dash is taken for an option until
        // "--" has been seen, so an operand "-5" would be reported as unknown.
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            split.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = argument;
        std::optional<std::string> value;
        // Only the first '=' divides: "--out=a=b" has the value "a=b". "--id=" gives an empty
        // value, which is different from a missing one and does not consume the next argument.
        if (std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        // Tested before the value is looked for, so a mistyped last option is reported as unknown
        // rather than as lacking a value.
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            error = fmt::format("unknown option {}", name);
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                error = fmt::format("the option {} needs a value", name);
                return std::nullopt;
            }
            // Takes the next argument whatever it looks like, and the increment keeps the loop
            // from reading it again. In "--award -5" the -5 therefore reaches the number check
            // instead of being taken for an option.
            value = arguments[++i];
        }
        // emplace leaves an existing entry alone and reports false, which is how a repeated option
        // is noticed; neither value silently wins.
        if (!split.options.emplace(name, std::move(*value)).second) {
            error = fmt::format("the option {} is given twice", name);
            return std::nullopt;
        }
    }
    return split;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    // The whole text must be used up, so "12px" is refused, as are a leading plus or blank and a
    // number too large for int. Negative numbers parse; keeping them out is up to the callers.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "48x32": width then height, 'x' or 'X' between them.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    // Splits at the first cross only: "48x32x1" leaves "32x1" for the height, which ParseInt
    // refuses, and "x32" fails on its empty width. The range of the sides is checked by the
    // caller.
    std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<int> width = ParseInt(text.substr(0, cross));
    std::optional<int> height = ParseInt(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return std::pair{*width, *height};
}

// Read the same whatever the locale of the shell that runs the tool.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    auto [end, error] = FromChars(text.data(), text.data() + text.size(), value);
    // Like ParseInt this needs the whole text to be a number, and a parsed infinity or NaN is
    // refused too, so the range checks that follow work on ordinary values.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

int UsageFailure(std::ostream& err, const std::string& message) {
    // Goes to the error stream with a pointer to the help rather than the whole usage text, and
    // returns the code that sets a wrong command line apart from a failed command.
    err << PictureToolCommandLine::ProgramName << ": " << message << "\n"
        << "Run '" << PictureToolCommandLine::ProgramName << " --help' for the commands and their options.\n";
    return PictureTool::ExitUsage;
}

// Reads the option `name`, when given, into `target`. When its value does not parse or `fits`
// refuses it, sends "NAME wants WANTS, not "VALUE"" as the usage complaint and returns the exit code.
template <typename Value, typename Parse, typename Fits>
std::optional<int> ReadOption(const Arguments& split, std::string_view name, Parse parse, Fits fits,
                              std::string_view wants, Value& target, std::ostream& err) {
    const std::string* text = split.Option(name);
    // An option not given is no failure: `target` keeps the default it came with. The caller sees
    // the same empty result as after a successful read and simply goes on.
    if (text == nullptr) {
        return std::nullopt;
    }
    const auto value = parse(*text);
    // Parsing and range share one complaint, because `wants` describes both. `target` is written
    // only after both have passed.
    if (!value || !fits(*value)) {
        return UsageFailure(err, fmt::format("{} wants {}, not \"{}\"", name, wants, *text));
    }
    target = *value;
    return std::nullopt;
}

bool NotNegative(float value) {
    return value >= 0;
}

int RunPixelize(const Arguments& split, std::ostream& out, std::ostream& err) {
    if (split.operands.size() != 1) {
        return UsageFailure(err, "pixelize takes one IMAGE");
    }
    PictureTool::PixelizeOptions options;
    options.image = split.operands[0];
    const std::string* id = split.Option("--id");
    const std::string* size = split.Option("--size");
    const std::string* outFolder = split.Option("--out");
    // These three have no default. The check must come before the pointers are dereferenced below.
    if (id == nullptr || size == nullptr || outFolder == nullptr) {
        return UsageFailure(err, "pixelize needs --id, --size and --out");
    }
    options.id = *id;
    options.outFolder = *outFolder;
    std::optional<std::pair<int, int>> cells = ParseSize(*size);
    constexpr int MaxSide = PictureInformation::MaxCellsPerSide;
    // PictureTool::Pixelize tests the same range, but a refusal there counts as a failed command;
    // catching it here gives the usage exit code and quotes the text as typed.
    if (!cells || cells->first < 1 || cells->second < 1 || cells->first > MaxSide ||
        cells->second > MaxSide) {
        return UsageFailure(
            err, fmt::format("--size wants WxH with each side from 1 to {}, not \"{}\"", MaxSide, *size));
    }
    options.width = cells->first;
    options.height = cells->second;
    if (const std::string* mode = split.Option("--mode")) {
        if (*mode == "center") {
            options.mode = TextureUtilities::ScaleType::CenterPixel;
        } else if (*mode == "box") {
            options.mode = TextureUtilities::ScaleType::BoxSampling;
        } else {
            return UsageFailure(err, fmt::format("--mode is center or box, not \"{}\"", *mode));
        }
    }
    // `failed` holds an exit code only when the value was refused. Otherwise options.threshold now
    // has the given number or still its default.
    if (auto failed = ReadOption(split, "--threshold", ParseFloat, NotNegative, "a number of 0 or more",
                                 options.threshold, err)) {
        return *failed;
    }
    // Price and award follow the same rule, so one loop handles both, with pointers leading back
    // to the fields to fill. A field left empty means not locked or no award, whereas "--locked 0"
    // sets a price of 0 and still locks the picture.
    for (auto [name, target] :
         {std::pair{"--locked", &options.lockedPrice}, std::pair{"--award", &options.award}}) {
        if (const std::string* text = split.Option(name)) {
            std::optional<int> value = ParseInt(*text);
            if (!value || *value < 0) {
                return UsageFailure(err,
                                    fmt::format("{} wants a whole number of coins, not \"{}\"", name, *text));
            }
            *target = value;
        }
    }
    return PictureTool::Pixelize(options, out, err);
}

int RunConvert(const Arguments& split, std::ostream& out, std::ostream& err) {
    if (split.operands.size() != 1) {
        return UsageFailure(err, "convert takes one IMAGE");
    }
    PictureTool::ConvertOptions options;
    options.image = split.operands[0];
    constexpr int MaxSide = PictureInformation::MaxCellsPerSide;
    const std::string sides = fmt::format("a side from 1 to {}", MaxSide);
    // MaxSide needs no capture because it is a compile-time constant. The text in `sides` states
    // the same limit and has to change along with this test.
    const auto side = [](int value) { return value >= 1 && value <= MaxSide; };
    const auto positive = [](int value) { return value >= 1; };
    // The three numeric options are read in turn and the first bad one ends the command. Those not
    // given leave the defaults of ConvertOptions: 75 cells, 50 colours and a difference of 0.1.
    if (auto failed = ReadOption(split, "--size", ParseInt, side, sides, options.size, err)) {
        return *failed;
    }
    if (auto failed = ReadOption(split, "--max-colors", ParseInt, positive, "a whole number of 1 or more",
                                 options.maxColors, err)) {
        return *failed;
    }
    if (auto failed = ReadOption(split, "--min-diff", ParseFloat, NotNegative, "a number of 0 or more",
                                 options.minDiff, err)) {
        return *failed;
    }
    // Set only when given, because an empty id tells Convert to use the image's file name.
    if (const std::string* id = split.Option("--id")) {
        options.id = *id;
    }
    // Likewise, no folder is a choice of its own: the picture text then goes to `out`.
    if (const std::string* outFolder = split.Option("--out")) {
        options.outFolder = *outFolder;
    }
    return PictureTool::Convert(options, out, err);
}

int RunReplay(const Arguments& split, std::ostream& out, std::ostream& err) {
    const std::string* progress = split.Option("--progress");
    const std::string* outFile = split.Option("--out");
    // One complaint covers the operand and both options, since it names all that the command
    // needs. The pointers are dereferenced only past this point.
    if (split.operands.size() != 1 || progress == nullptr || outFile == nullptr) {
        return UsageFailure(err, "replay takes one PICTURE, --progress RECORD.json and --out FILE.gif");
    }
    return PictureTool::Replay(split.operands[0], *progress, *outFile, out, err);
}

int RunSheet(const Arguments& split, std::ostream& out, std::ostream& err) {
    const std::string* outFile = split.Option("--out");
    // The file to write must be named, as a PDF is never sent to `out`.
    if (split.operands.size() != 1 || outFile == nullptr) {
        return UsageFailure(err, "sheet takes one PICTURE and --out FILE.pdf");
    }
    return PictureTool::Sheet(split.operands[0], *outFile, out, err);
}

} // namespace

std::string PictureToolCommandLine::Usage() {
    // The numbers in braces count the arguments after the text: {0} is the program name, {1} the
    // largest side, used twice, and {5} the share size. A new argument belongs at the end, or the
    // numbers have to be changed with it. A literal brace in the text would have to be doubled.
    return fmt::format(
        "Usage: {0} COMMAND ...\n"
        "Makes and inspects the picture files of the game.\n"
        "\n"
        "Commands:\n"
        "  info FILE\n"
        "      Prints the picture file's record as one JSON object: id, isLocked, unlockAmount,\n"
        "      awardOnComplete, awardAmount, xCells, yCells, hasBlankCells, colors ([r, g, b] each)\n"
        "      and colorsLeft. A malformed file prints the reader's error and fails.\n"
        "  textures FILE OUTDIR [--progress RECORD.json]\n"
        "      Writes the picture's textures into OUTDIR as PNG files, one pixel per cell: mask.png\n"
        "      (only with blank cells), grayscale.png, colored.png, selection_<i>.png for each colour,\n"
        "      thumbnail.png and completed.png. RECORD.json is one picture record as the game save\n"
        "      holds it, for the textures of a picture in progress.\n"
        "  share-image PICTURE --out FILE [--progress RECORD.json]\n"
        "      Writes the PNG the game shares of the finished picture: each cell a square block, the\n"
        "      longer side close to {5} pixels, blank cells white. With RECORD.json, the picture as far\n"
        "      as that record has painted it.\n"
        "  pixelize IMAGE --id ID --size WxH [--mode center|box] [--threshold T]\n"
        "           [--locked PRICE] [--award COINS] --out DIR\n"
        "      Turns a PNG or JPEG into the picture file DIR/ID.csv of W x H cells (1 to {1} each).\n"
        "      center takes the pixel under each cell's centre (the default), box the mean of the\n"
        "      opaque pixels under the cell. Pixels less than half opaque become blank cells. Colours\n"
        "      closer than T (default {2}; white to black is about 9) merge into one palette colour.\n"
        "      --locked makes the picture cost PRICE coins; --award pays COINS on completion.\n"
        "  convert IMAGE [--size N] [--max-colors K] [--min-diff D] [--id ID] [--out DIR]\n"
        "      Turns the centred square of a PNG or JPEG into a picture of N x N cells (default 75,\n"
        "      1 to {1}) as the create screen does: each cell takes the pixel under its centre, colours\n"
        "      are cut to 16 levels a channel and the closest two merged until at most K remain\n"
        "      (default 50) and none are closer than D (RGB distance, default 0.1; 0 keeps only the\n"
        "      cap). ID defaults to the image's file name without its extension. The picture file goes\n"
        "      to DIR/ID.csv, or without --out to standard output.\n"
        "  replay PICTURE --progress RECORD.json --out FILE.gif\n"
        "      Writes an animated GIF of the picture filling in, in the order RECORD.json (one picture\n"
        "      record as the game save holds it) kept: at most about 10 seconds, from the grey start\n"
        "      to the finished picture.\n"
        "  sheet PICTURE --out FILE.pdf\n"
        "      Writes a printable colour-by-number sheet for A4 paper: the numbered grid, split over\n"
        "      pages when its cells would be too small to read, and the legend of colours.\n"
        "\n"
        "Exit status: 0 on success, {3} when the command failed, {4} when the command line was wrong.\n",
        ProgramName, PictureInformation::MaxCellsPerSide, PictureTool::DefaultThreshold,
        PictureTool::ExitFailure, PictureTool::ExitUsage, SharingController::DefaultShareImageSize);
}

int PictureToolCommandLine::Run(const std::vector<std::string>& arguments, std::ostream& out,
                                std::ostream& err) {
    // Must come first, as the code below reads argument 0 and looks from argument 1 on.
    if (arguments.empty()) {
        return UsageFailure(err, "no command given");
    }
    // "help" only counts as the command itself; after it, it could be the name of a file.
    auto optionsEnd = std::find(arguments.begin(), arguments.end(), "--");
    if (IsHelp(arguments[0]) ||
        std::any_of(arguments.begin() + 1, optionsEnd,
                    [](const std::string& argument) { return argument == "--help" || argument == "-h"; })) {
        // Help that was asked for is a result, so it goes to `out` with code 0, unlike the
        // complaints of UsageFailure.
        out << Usage();
        return 0;
    }
    const std::string& command = arguments[0];
    // The views point at string literals, so they stay valid for Split. For info the list stays
    // empty and any option is refused.
    std::vector<std::string_view> known;
    if (command == "textures") {
        known = {"--progress"};
    } else if (command == "share-image") {
        known = {"--out", "--progress"};
    } else if (command == "pixelize") {
        known = {"--id", "--size", "--mode", "--threshold", "--locked", "--award", "--out"};
    } else if (command == "convert") {
        known = {"--size", "--max-colors", "--min-diff", "--id", "--out"};
    } else if (command == "replay") {
        known = {"--progress", "--out"};
    } else if (command == "sheet") {
        known = {"--out"};
    } else if (command != "info") {
        // Comes before the options are split, so that with a mistyped command the complaint is
        // about the command and not about options it does not know.
        return UsageFailure(err, fmt::format("unknown command \"{}\"", command));
    }
    std::string error;
    std::optional<Arguments> split = Split(arguments, known, error);
    if (!split) {
        return UsageFailure(err, error);
    }

    // From here on the command is one of the known names and its options are known to it; what
    // remains is to check the operands and required options.
    if (command == "info") {
        if (split->operands.size() != 1) {
            return UsageFailure(err, "info takes one FILE");
        }
        return PictureTool::Info(split->operands[0], out, err);
    }
    if (command == "textures") {
        if (split->operands.size() != 2) {
            return UsageFailure(err, "textures takes a FILE and an OUTDIR");
        }
        // Left empty without --progress, which makes the command draw the picture without a saved
        // record.
        std::optional<std::filesystem::path> record;
        if (const std::string* progress = split->Option("--progress")) {
            record = *progress;
        }
        return PictureTool::Textures(split->operands[0], split->operands[1], record, out, err);
    }
    if (command == "share-image") {
        // Unlike the OUTDIR of textures, the target is an option here, so its absence needs a
        // check of its own next to the operand count.
        const std::string* outFile = split->Option("--out");
        if (split->operands.size() != 1 || outFile == nullptr) {
            return UsageFailure(err, "share-image takes a PICTURE and --out FILE");
        }
        std::optional<std::filesystem::path> record;
        if (const std::string* progress = split->Option("--progress")) {
            record = *progress;
        }
        return PictureTool::ShareImage(split->operands[0], *outFile, record, out, err);
    }
    if (command == "convert") {
        return RunConvert(*split, out, err);
    }
    if (command == "replay") {
        return RunReplay(*split, out, err);
    }
    if (command == "sheet") {
        return RunSheet(*split, out, err);
    }
    // Only pixelize is left, since the other names have returned above. A command added to the
    // list of known options but not given its own branch before this line would run as pixelize.
    return RunPixelize(*split, out, err);
}

} // namespace Tovan::Hueset
