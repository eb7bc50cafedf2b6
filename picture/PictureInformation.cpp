// The picture record's properties and its painting progress.
#include "picture/PictureInformation.h"

#include "picture/PaintOrderText.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Tovan::Hueset {

// Holds one picture's text and fills the fields behind the getters when one of them first calls
// LoadPictureFile; Id asks for the id alone. Painting state is a grid plus a count per colour,
// created together by InitProgress and valid while `hasProgress` is set. A restored state stays
// unchecked until the parse, which may withdraw it, so methods that parse do so before testing
// `hasProgress`. On completion KeepReplay has to run before ClearProgress, which empties the paint
// order.
PictureInformation::PictureInformation(std::string_view content) : fileContents(content) {
    // The catalogue builds hundreds of records at start-up, so LF files (the usual case) cost one
    // copy and a scan for carriage returns.
    if (fileContents.find('\r') != std::string::npos) {
        fileContents.erase(std::remove(fileContents.begin(), fileContents.end(), '\r'), fileContents.end());
    }
}

// Marking the id as loaded keeps Id from searching the empty text and replacing the name given by
// the caller.
PictureInformation::PictureInformation(UnreadableFile file)
    : unreadable(true), refusalReason(std::move(file.reason)), isIdLoaded(true), id(std::move(file.id)) {}

std::string PictureInformation::RefusalReason() const {
    // The parse has to run before `refusalReason` is read, since it is what fills the text in.
    if (LoadPictureFile()) {
        return {};
    }
    return refusalReason.empty() ? "The file could not be read." : refusalReason;
}

const std::string& PictureInformation::Id() const {
    if (!isIdLoaded) {
        LoadIdFromPictureFile();
    }
    return id;
}

int PictureInformation::XCells() const {
    // The result is ignored, here and in the plain getters below, so a refused file gives the
    // default or whatever was read before the refusal.
    LoadPictureFile();
    return xCells;
}

int PictureInformation::YCells() const {
    LoadPictureFile();
    return yCells;
}

const CellGrid& PictureInformation::ColorNumbers() const {
    LoadPictureFile();
    return colorNumbers;
}

const std::vector<Color>& PictureInformation::Colors() const {
    LoadPictureFile();
    return colors;
}

bool PictureInformation::HasBlankCells() const {
    LoadPictureFile();
    return hasBlankCells;
}

int64_t PictureInformation::NumberedCellCount() const {
    if (!LoadPictureFile()) {
        return 0;
    }
    return static_cast<int64_t>(xCells) * yCells - blankCellCount;
}

int64_t PictureInformation::CellsLeft() const {
    if (!LoadPictureFile()) {
        return 0;
    }
    // Tested only after the parse, which can take a restored progress that does not fit off the
    // picture.
    if (!hasProgress) {
        return NumberedCellCount();
    }
    int64_t left = 0;
    for (int count : colorsLeft) {
        // A negative count is taken as zero so that it cannot hide cells of another colour: counts
        // of 3 and -1 give 3, not 2.
        left += std::max(count, 0);
    }
    return left;
}

bool PictureInformation::IsLocked() const {
    LoadPictureFile();
    return isLocked && !unlocked;
}

int PictureInformation::UnlockAmount() const {
    LoadPictureFile();
    return unlockAmount;
}

bool PictureInformation::AwardOnComplete() const {
    LoadPictureFile();
    return awardOnComplete;
}

int PictureInformation::AwardAmount() const {
    LoadPictureFile();
    return awardAmount;
}

CellGrid& PictureInformation::Progress() {
    // Painting writes by the picture's coordinates, so a restored grid is checked before use.
    if (progressUnchecked) {
        LoadPictureFile();
    }
    // Also reached when the parse has just set a restored grid aside, so painting then starts
    // fresh. For a refused file InitProgress changes nothing, and the grid returned may be empty.
    if (!hasProgress) {
        InitProgress();
    }
    return progress;
}

const CellGrid& PictureInformation::Progress() const {
    // A restored grid is settled by the parse before anyone reads it.
    if (progressUnchecked) {
        LoadPictureFile();
    }
    // Falling back to the number grid leaves `hasProgress` false, so merely showing a picture does
    // not start it.
    return hasProgress ? progress : ColorNumbers();
}

std::vector<int>& PictureInformation::ColorsLeft() {
    if (progressUnchecked) {
        LoadPictureFile();
    }
    if (!hasProgress) {
        InitProgress();
    }
    return colorsLeft;
}

void PictureInformation::InitProgress() {
    // Without a parsed grid there is nothing to paint; the parse has already said why.
    if (!LoadPictureFile()) {
        return;
    }
    colorsLeft.assign(colors.size(), 0);
    progress = colorNumbers;
    paintOrder.clear();
    paintOrderText.clear();
    for (const auto& row : colorNumbers) {
        for (int number : row) {
            // Blank cells are skipped because -1 is no index. A row of 0, 1, 1, -1 with three
            // colours gives counts 1, 2, 0, so a colour the grid never uses is complete from the
            // start.
            if (number != -1) {
                ++colorsLeft[static_cast<std::size_t>(number)];
            }
        }
    }
    hasProgress = true;
}

void PictureInformation::ClearProgress() {
    hasProgress = false;
    // Dropped along with the grid, or the next parse would check a progress that no longer exists.
    // The replay and the completed flag are left alone.
    progressUnchecked = false;
    progress.clear();
    colorsLeft.clear();
    paintOrder.clear();
    paintOrderText.clear();
    reloadGrayscale = true;
}

void PictureInformation::RecordPaintedCell(int x, int y) {
    // Uses the stored sizes without parsing; before a parse they are 0, so every cell counts as
    // off the grid.
    if (!hasProgress || x < 0 || y < 0 || x >= xCells || y >= yCells) {
        return;
    }
    int index = x + y * xCells;
    // Append is given the previous index, or 0 for the first cell, so it must run before
    // push_back. In a picture 10 columns wide, cell (3, 2) has index 23.
    PaintOrderText::Append(paintOrderText, paintOrder.empty() ? 0 : paintOrder.back(), index);
    paintOrder.push_back(index);
}

void PictureInformation::KeepReplay() {
    if (!hasProgress) {
        return;
    }
    replayOrder = std::move(paintOrder);
    replayText = std::move(paintOrderText);
    // A moved-from vector or string has no guaranteed content, so both are emptied explicitly
    // before painting can add to them again.
    paintOrder.clear();
    paintOrderText.clear();
}

bool PictureInformation::IsColorComplete(int colorIndex) const {
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (!hasProgress || colorIndex < 0 || static_cast<std::size_t>(colorIndex) >= colorsLeft.size()) {
        return false;
    }
    return colorsLeft[static_cast<std::size_t>(colorIndex)] == 0;
}

bool PictureInformation::IsLevelComplete() const {
    if (!hasProgress) {
        return false;
    }
    // Reads the stored counts only and never parses, so restored counts are used as saved until
    // something else triggers the check.
    for (std::size_t i = 0; i < colorsLeft.size(); ++i) {
        if (!IsColorComplete(static_cast<int>(i))) {
            return false;
        }
    }
    return true;
}

} // namespace Tovan::Hueset
