// The picture-file writer of TextureUtilities and the checks on what it is given.
#include "create/TextureUtilities.h"
#include "picture/PictureFileText.h"
#include "picture/PictureInformation.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <iterator>

namespace {

bool IsControl(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass as below 0x20. The cast
    // prevents that, so the bytes of UTF-8 letters are not taken for control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// Untrusted names go into the log with their control characters made visible.
std::string Printable(std::string_view text) {
    std::string printable;
    for (char c : text) {
        // A line feed becomes the four characters \x0a, so a name cannot break a log entry in two.
        printable +=
            IsControl(c) ? fmt::format("\\x{:02x}", static_cast<unsigned char>(c)) : std::string(1, c);
    }
    return printable;
}

// The atomic replace keeps an old picture whole if writing the new one fails half way.
bool WritePictureFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                      std::string_view text) {
    if (!Tovan::FileSystem::CreateDirectories(folder)) {
        return false;
    }
    return Tovan::FileSystem::WriteTextAtomically(file, text);
}

} // namespace

std::string TextureUtilities::FormatFloat(float value) {
    // fmt never looks at the process locale without the L flag, so "." is the point everywhere.
    if (value == 0) {
        return "0"; // a negative zero would read back the same but differ byte for byte
    }
    // Seven significant digits without trailing zeros: 1 stays 1, a third becomes 0.3333333 and
    // 0.00001 becomes 1E-05. Infinity and NaN would come out as words, which is why
    // PictureFileText refuses them before it formats a colour.
    return fmt::format("{:.7G}", value);
}

bool TextureUtilities::IsValidPictureId(std::string_view id) {
    // This is the PictureFileText of Tovan::Hueset, not the method of the same name below. Asking
    // it keeps one rule for ids instead of a second copy here.
    return Tovan::Hueset::PictureFileText::IsValidId(id);
}

bool TextureUtilities::IsSafeFileName(std::string_view name) {
    // Two dots are refused anywhere, so a name such as a..b fails too, not only a parent folder
    // reference. The caller passes the bare name; the extension is added afterwards.
    if (name.empty() || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (char c : name) {
        if (c == '/' || c == '\\' || IsControl(c)) {
            return false;
        }
    }
    return true;
}

// Checks the id and the name, builds the whole text in memory and only then touches the disk, so
// refused input creates neither folder nor file. Returns the text that was written, or nothing
// after any failure.
std::optional<std::string> TextureUtilities::ExportTextureToFile(
    const std::string& id, int xPixels, int yPixels, const std::vector<PaletteItem>& palette,
    const std::string& outputFolderPath, const std::string& filename, int blankItemIndex, bool isLevelLocked,
    int unlockAmount, bool awardOnCompletion, int awardAmount) {
    constexpr std::string_view context = "[TextureUtilities] ExportTextureToFile: ";
    if (!IsValidPictureId(id)) {
        Tovan::Log::Error("{}the id \"{}\" cannot be read back from a picture file.", context, Printable(id));
        return std::nullopt;
    }
    // An empty file name falls back to the id, which then has to pass the file name check as well;
    // being a valid id is not enough.
    const std::string& name = filename.empty() ? id : filename;
    if (!IsSafeFileName(name)) {
        Tovan::Log::Error("{}the file name \"{}\" would leave its folder.", context, Printable(name));
        return std::nullopt;
    }
    std::optional<std::string> text =
        PictureFileText(id, xPixels, yPixels, palette, blankItemIndex, isLevelLocked, unlockAmount,
                        awardOnCompletion, awardAmount);
    // PictureFileText has already logged the reason, so nothing more is logged here.
    if (!text) {
        return std::nullopt;
    }
    const std::filesystem::path folder(outputFolderPath);
    // The extension is appended to the string rather than set through the path, so a dot in the
    // name survives: cat.v2 becomes cat.v2.csv.
    if (!WritePictureFile(folder, folder / (name + ".csv"), *text)) {
        Tovan::Log::Error("{}could not write \"{}.csv\" in \"{}\".", context, name,
                          Printable(outputFolderPath));
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> TextureUtilities::PictureFileText(const std::string& id, int xPixels, int yPixels,
                                                             const std::vector<PaletteItem>& palette,
                                                             int blankItemIndex, bool isLevelLocked,
                                                             int unlockAmount, bool awardOnCompletion,
                                                             int awardAmount) {
    constexpr std::string_view context = "[TextureUtilities] ExportTextureToFile: ";
    // The reader refuses larger pictures, so writing one would only make a file nobody can open.
    constexpr int MaxSide = Tovan::Hueset::PictureInformation::MaxCellsPerSide;
    if (!IsValidPictureId(id)) {
        Tovan::Log::Error("{}the id \"{}\" cannot be read back from a picture file.", context, Printable(id));
        return std::nullopt;
    }
    if (xPixels < 1 || yPixels < 1 || xPixels > MaxSide || yPixels > MaxSide) {
        Tovan::Log::Error("{}the grid size {} x {} is not from 1 to {} on each side.", context, xPixels,
                          yPixels, MaxSide);
        return std::nullopt;
    }
    // A negative index means that the picture has no blank item. An index past the end matches no
    // item, so nothing is left out or renumbered.
    const bool hasBlank = blankItemIndex >= 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        const Tovan::Color& c = palette[i].color;
        // The blank item's colour never reaches the file, so it is exempt from the finite check.
        const bool written = !hasBlank || static_cast<int>(i) != blankItemIndex;
        if (written && !(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b))) {
            Tovan::Log::Error("{}palette colour {} is not a number.", context, i);
            return std::nullopt;
        }
    }

    // Rows come first, as in the output. Cells start at 0, so a cell that no item claims is
    // written with the number of the first colour.
    std::vector<std::vector<int>> grid(static_cast<size_t>(yPixels),
                                       std::vector<int>(static_cast<size_t>(xPixels)));
    int cellsOutside = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int index = static_cast<int>(i);
        int number = index;
        // The blank item gets no colour line, so the items after it move down by one to keep grid
        // numbers and colour lines in step. With four items and blank index 1 the numbers are 0,
        // -1, 1, 2.
        if (hasBlank && index == blankItemIndex) {
            number = -1;
        } else if (hasBlank && index > blankItemIndex) {
            number = index - 1;
        }
        const PaletteItem& item = palette[i];
        // Stops at the shorter list, so coordinate lists of unequal length cannot be read past
        // their end.
        const size_t cells = std::min(item.xCoords.size(), item.yCoords.size());
        for (size_t k = 0; k < cells; ++k) {
            const int x = item.xCoords[k];
            const int y = item.yCoords[k];
            // Must come before the casts below, which would turn a negative coordinate into a huge
            // index.
            if (x < 0 || y < 0 || x >= xPixels || y >= yPixels) {
                ++cellsOutside;
                continue;
            }
            // If two items claim the same cell, the later one wins, as it does in
            // ApplyPaletteToTexture.
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = number;
        }
    }
    if (cellsOutside > 0) {
        Tovan::Log::Warning("{}{} cells lie outside the {} x {} grid and were left out.", context,
                            cellsOutside, xPixels, yPixels);
    }

    std::string text;
    auto out = std::back_inserter(text);
    fmt::format_to(out, "1\n{}\n", id);
    // The amount is written as 0 when its flag is off, so a leftover value does not reach the
    // file; the award line below does the same.
    fmt::format_to(out, "{0},{1}\n", isLevelLocked ? "True" : "False", isLevelLocked ? unlockAmount : 0);
    fmt::format_to(out, "{0},{1}\n", awardOnCompletion ? "True" : "False",
                   awardOnCompletion ? awardAmount : 0);
    fmt::format_to(out, "{0},{1}\n", xPixels, yPixels);
    for (const std::vector<int>& row : grid) {
        fmt::format_to(out, "{}\n", fmt::join(row, ","));
    }
    bool firstColor = true;
    for (size_t i = 0; i < palette.size(); ++i) {
        if (hasBlank && static_cast<int>(i) == blankItemIndex) {
            continue;
        }
        const Tovan::Color& c = palette[i].color;
        // The line break goes in front of every colour but the first, so the text ends without one
        // after the last colour. The flag is needed because index 0 may be the skipped blank item.
        fmt::format_to(out, "{}{},{},{}", firstColor ? "" : "\n", FormatFloat(c.r), FormatFloat(c.g),
                       FormatFloat(c.b));
        firstColor = false;
    }
    return text;
}
