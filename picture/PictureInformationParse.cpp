// Reading a picture file into the record: the fast id read that the catalogue relies on at start-up,
// and the full parse of terms, grid and palette that runs on first need.
#include "picture/PictureFileText.h"
#include "picture/PictureInformation.h"
#include "picture/Pos.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

namespace Tovan::Hueset {

namespace {

using Lines = std::vector<std::string_view>;

// The header line is skipped; the id is the first cell of the next non-blank line. Both reads use
// this, so the id never changes when the full parse runs after the fast read.
constexpr std::size_t IdLine = 1;
// These constants index the list that SplitLines returns. The grid takes yCells entries from
// FirstGridLine on and the palette takes the rest: with yCells 3, the grid is entries 5 to 7 and
// the first colour is entry 8.
constexpr std::size_t LockLine = 2;
constexpr std::size_t AwardLine = 3;
constexpr std::size_t SizeLine = 4;
constexpr std::size_t FirstGridLine = 5;

// Checks the line index first, so a file that ends early gives an empty optional instead of a read
// past the list. The result is a view, not a copy, which is why callers that keep the text build a
// std::string from it.
std::optional<std::string_view> CellOf(const Lines& lines, std::size_t line, int cell) {
    if (line >= lines.size()) {
        return std::nullopt;
    }
    return PictureFileText::Cell(lines[line], cell);
}

// A missing cell and a cell that does not parse both come back empty, here and in the two readers
// below, so callers handle both with one test.
std::optional<bool> BoolAt(const Lines& lines, std::size_t line, int cell) {
    auto text = CellOf(lines, line, cell);
    return text ? PictureFileText::ParseBool(*text) : std::nullopt;
}

std::optional<int> IntAt(const Lines& lines, std::size_t line, int cell) {
    auto text = CellOf(lines, line, cell);
    return text ? PictureFileText::ParseInt(*text) : std::nullopt;
}

std::optional<float> DecimalAt(const Lines& lines, std::size_t line, int cell) {
    auto text = CellOf(lines, line, cell);
    return text ? PictureFileText::ParseDecimal(*text) : std::nullopt;
}

} // namespace

void PictureInformation::LoadIdFromPictureFile() const {
    Lines lines = PictureFileText::SplitLines(fileContents, IdLine + 1);
    auto idCell = CellOf(lines, IdLine, 0);
    // A file without an id line gives an empty id here, not a refusal, and the id still counts as
    // read. Only ParsePictureFile checks that the id is valid.
    id = idCell ? std::string(*idCell) : std::string();
    isIdLoaded = true;
}

bool PictureInformation::LoadPictureFile() const {
    if (isFileLoaded) {
        return true;
    }
    // Its reader logged why once; there is no text to parse again.
    if (unreadable) {
        return false;
    }
    if (!ParsePictureFile()) {
        return false;
    }
    // This must follow a successful parse. CheckSavedProgress can call LoadPictureFile again
    // through FindProgressMisfit, and that inner call returns at once only because
    // ParsePictureFile has already set isFileLoaded.
    CheckSavedProgress();
    return true;
}

// Always returns false, so a parse step can log, keep the reason and fail in one return statement.
// The reason is logged before it is moved from.
bool PictureInformation::Refuse(std::string reason) const {
    Log::Error("[PictureInformation] ParsePictureFile: {}", reason);
    refusalReason = std::move(reason);
    return false;
}

// Reads the file from top to bottom and stores each value as soon as it parses. A refusal part way
// leaves the earlier values in place, so isFileLoaded, set at the very end, is what marks the
// picture as complete.
bool PictureInformation::ParsePictureFile() const {
    Lines lines = PictureFileText::SplitLines(fileContents);
    if (lines.empty()) {
        return Refuse(fmt::format("Malformed file contents, there are no lines in "
                                  "the file."));
    }

    auto idCell = CellOf(lines, IdLine, 0);
    if (!idCell) {
        return Refuse(fmt::format("Malformed file contents, there is no picture id line."));
    }
    id = std::string(*idCell);
    if (!PictureFileText::IsValidId(id)) {
        return Refuse(
            fmt::format("Malformed file contents, the picture id is not "
                        "UTF-8 text without commas, control characters and white space at either end."));
    }

    // The four values on the lock and award lines share this one refusal, so the log does not tell
    // which of them was bad.
    auto lockFailed = [this] {
        return Refuse(fmt::format("Malformed file contents, could not parse level lock "
                                  "information."));
    };
    auto locked = BoolAt(lines, LockLine, 0);
    if (!locked) {
        return lockFailed();
    }
    isLocked = *locked;
    auto price = IntAt(lines, LockLine, 1);
    if (!price) {
        return lockFailed();
    }
    unlockAmount = *price;
    auto awards = BoolAt(lines, AwardLine, 0);
    if (!awards) {
        return lockFailed();
    }
    awardOnComplete = *awards;
    auto award = IntAt(lines, AwardLine, 1);
    if (!award) {
        return lockFailed();
    }
    awardAmount = *award;

    auto columns = IntAt(lines, SizeLine, 0);
    auto rows = IntAt(lines, SizeLine, 1);
    if (!columns || !rows) {
        return Refuse(fmt::format("Malformed file contents, could not parse xCells "
                                  "and/or yCells."));
    }
    // Checked before anything is sized from them: the rows below are reserved up front.
    if (*columns < 1 || *rows < 1 || *columns > MaxCellsPerSide || *rows > MaxCellsPerSide) {
        return Refuse(fmt::format("Malformed file contents, xCells and yCells must "
                                  "be between "
                                  "1 and {}, not {} and {}.",
                                  MaxCellsPerSide, *columns, *rows));
    }
    // Both sizes are now between 1 and MaxCellsPerSide, so the casts to std::size_t below cannot
    // turn a negative number into a huge one.
    xCells = *columns;
    yCells = *rows;

    // A refused parse leaves isFileLoaded false, so this code can run again on the same object;
    // without the clearing, new rows would be added after the old ones.
    colorNumbers.clear();
    blankCellCount = 0;
    colorNumbers.reserve(static_cast<std::size_t>(yCells));
    for (std::size_t line = FirstGridLine; line < FirstGridLine + static_cast<std::size_t>(yCells); ++line) {
        if (line >= lines.size()) {
            return Refuse(fmt::format("Malformed file contents, no enough lines when parse "
                                      "color numbers."));
        }
        std::vector<int>& row = colorNumbers.emplace_back();
        row.reserve(static_cast<std::size_t>(xCells));
        bool rowRead = PictureFileText::ReadInts(lines[line], xCells, row);
        // A -1 stands for a blank cell, so a row of 0, -1, 2, -1 adds 2 to the count.
        auto blanks = std::count(row.begin(), row.end(), -1);
        blankCellCount += blanks;
        if (blanks > 0) {
            hasBlankCells = true;
        }
        if (!rowRead) {
            return Refuse(fmt::format("Malformed file contents, could not parse "
                                      "color number."));
        }
    }

    // A colour's place in this list is the number the grid cells use for it, counted from 0, so
    // the order of the lines matters. Every remaining line must hold a colour; the alpha is always
    // 1.
    colors.clear();
    for (std::size_t line = FirstGridLine + static_cast<std::size_t>(yCells); line < lines.size(); ++line) {
        auto red = DecimalAt(lines, line, 0);
        auto green = DecimalAt(lines, line, 1);
        auto blue = DecimalAt(lines, line, 2);
        if (!red || !green || !blue) {
            return Refuse(fmt::format("Malformed file contents, could not parse color "
                                      "information. {}",
                                      lines[line]));
        }
        colors.emplace_back(*red, *green, *blue, 1.0f);
    }

    // The grid comes before the palette in the file, so its numbers can be checked only once all
    // colours are read. The reason has already been recorded by Refuse.
    if (!ColorNumbersFitPalette()) {
        return false;
    }
    isFileLoaded = true;
    isIdLoaded = true;
    return true;
}

// With 4 colours, a cell may hold -1 to 3. FindProgressMisfit relies on this range when it uses a
// cell's number as an index into its per-colour counts.
bool PictureInformation::ColorNumbersFitPalette() const {
    const int paletteSize = static_cast<int>(colors.size());
    for (int y = 0; y < yCells; ++y) {
        for (int x = 0; x < xCells; ++x) {
            int number = colorNumbers[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (number < -1 || number >= paletteSize) {
                return Refuse(fmt::format("Malformed file contents, color number {} "
                                          "of cell {} "
                                          "is outside the palette of {} colors.",
                                          number, Pos(x, y).ToString(), paletteSize));
            }
        }
    }
    return true;
}

} // namespace Tovan::Hueset
