// The player's helpers in the game: finding the next cell to paint, moving on to the next colour
// when one is finished, the pattern marks that tell colours apart without hue, and the wrong
// cells' crosses and their clearing. Which helpers are on is the PlayerHelpers manager's.
//
// Sections: creation and switches; moving on to the next colour; finding the next cell; wrong
// cells; the marks over the cells.
#include "game/CellHighlightPulse.h"
#include "game/ColorPaletteList.h"
#include "game/GameController.h"
#include "game/PictureAreaLayout.h"
#include "game/PlayerHelpers.h"
#include "game/UnpaintedCellFinder.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "render/CellGlyphMarks.h"
#include "render/ColorNumbersText.h"
#include "render/PictureScrollArea.h"

#include <algorithm>

namespace Tovan::Hueset {

// ---- Creation and switches ----

void GameController::CreateHelperObjects() {
    if (pictureContentArea == nullptr) {
        return;
    }
    auto addMarks = [this](const char* name) {
        auto* marks = CreateContainerObj(name, *pictureContentArea).AddComponent<CellGlyphMarks>();
        marks->font = helpers.glyphFont;
        marks->cellSize = maxCellSize;
        return marks;
    };
    wrongCellMarks = addMarks("wrong_cell_marks");
    // The cross sits small in the cell's bottom-right corner, so the number it needs stays readable.
    wrongCellMarks->color = helpers.wrongCellMarkColor;
    wrongCellMarks->glyphScale = 0.3f;
    wrongCellMarks->placeInCell = {0.78f, 0.22f};
    // The pattern sits in the cell's top-right corner, clear of the number in its middle.
    patternMarks = addMarks("pattern_marks");
    patternMarks->color = helpers.patternMarkColor;
    patternMarks->glyphScale = 0.24f;
    patternMarks->placeInCell = {0.78f, 0.78f};
    if (helpers.cellHighlight != nullptr && pictureContainer != nullptr) {
        // Over the picture, moving and zooming with it, but outside its outline's mask: a ring
        // round a cell on the outline must not lose the part that lies off the picture.
        helpers.cellHighlight->Object().SetParent(pictureContainer, false);
        helpers.cellHighlight->Stop();
    }
    bool hasSwitches = PlayerHelpers::Exists() || GetScene().FindObjectOfType<PlayerHelpers>() != nullptr;
    if (PlayerHelpers* switches = hasSwitches ? PlayerHelpers::Instance() : nullptr) {
        switches->OnChanged.Connect([this](Helper) { RefreshHelpers(); });
    }
    RefreshHelpers();
}

void GameController::RefreshHelpers() {
    if (helpers.findNextCellButton != nullptr) {
        helpers.findNextCellButton->SetActive(PlayerHelpers::IsHelperOn(Helper::FindNextCell));
    }
    if (colorPaletteList != nullptr) {
        colorPaletteList->SetPatternGlyphs(PlayerHelpers::IsHelperOn(Helper::ColorBlindAid)
                                               ? helpers.colorPatternGlyphs
                                               : std::vector<std::string>{});
    }
    UpdateClearWrongCellsButton();
    UpdateHelperMarks();
}

// ---- Moving on to the next colour ----

void GameController::SelectColorAndSwatch(int colorIndex) {
    SelectColor(colorIndex);
    if (colorPaletteList != nullptr) {
        colorPaletteList->SetColorSelected(colorIndex);
        colorPaletteList->ScrollToSelected();
    }
}

void GameController::AdvanceIfColorFinished() {
    advancePending = false;
    if (!ActivePictureLoaded() || !PlayerHelpers::IsHelperOn(Helper::AutoAdvance) ||
        !activePictureInfo->IsColorComplete(selectedColorIndex)) {
        return;
    }
    int next = UnpaintedCellFinder::NextUnfinishedColor(activePictureInfo->ColorsLeft(), selectedColorIndex);
    if (next != -1) {
        SelectColorAndSwatch(next);
    }
}

// ---- Finding the next cell ----

void GameController::FindNextCell() {
    if (!ActivePictureLoaded() || pictureContentArea == nullptr || pictureScrollArea == nullptr ||
        !pictureScrollArea->Enabled()) {
        return;
    }
    // Read through a const record: looking for a cell must not start a picture not yet painted.
    const PictureInformation& picture = *activePictureInfo;
    int color = selectedColorIndex;
    if (picture.HasProgress()) {
        const std::vector<int>& left = activePictureInfo->ColorsLeft();
        if (color < 0 || color >= static_cast<int>(left.size()) || left[static_cast<size_t>(color)] <= 0) {
            color = UnpaintedCellFinder::NextUnfinishedColor(left, color);
            if (color == -1) {
                return;
            }
            SelectColorAndSwatch(color);
        }
    } else if (color < 0) {
        SelectColorAndSwatch(0);
        color = 0;
    }
    int columns = picture.XCells();
    int rows = picture.YCells();
    std::array<Vector2, 4> c = pictureContentArea->Rect().WorldCorners();
    std::array<Vector2, 4> a = pictureScrollArea->RectT().WorldCorners();
    Vector2 size = c[2] - c[0];
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    Vector2 centre = (a[0] + a[2]) * 0.5f;
    Vector2 from{(centre.x - c[0].x) / size.x * static_cast<float>(columns),
                 (centre.y - c[0].y) / size.y * static_cast<float>(rows)};
    std::optional<Pos> cell = UnpaintedCellFinder::Nearest(picture, color, from);
    if (!cell) {
        return;
    }
    // Close enough for the cell's number to show at full strength, unless the view is closer.
    const UIRect& content = pictureContentArea->Rect();
    float cellAtZoomOne = content.Width() * content.LocalScale().x / static_cast<float>(columns);
    float readable = minCellSizeForNumbers + 0.8f * (maxCellSize - minCellSizeForNumbers);
    float zoom = pictureScrollArea->CurrentZoom();
    if (cellAtZoomOne > 0) {
        zoom = std::max(zoom, readable / cellAtZoomOne);
    }
    Vector2 cellCentre{(static_cast<float>(cell->x) + 0.5f) / static_cast<float>(columns),
                       (static_cast<float>(cell->y) + 0.5f) / static_cast<float>(rows)};
    pictureScrollArea->ShowPointAtCentre({c[0].x + cellCentre.x * size.x, c[0].y + cellCentre.y * size.y},
                                         zoom);
    lastFoundCell = *cell;
    if (helpers.cellHighlight != nullptr) {
        // From the picture content's centre, in its parent's units: the content is scaled about
        // its centre by the level's start scale.
        float scale = content.LocalScale().x;
        Vector2 fromCentre{(static_cast<float>(cell->x) + 0.5f) * maxCellSize - content.Width() * 0.5f,
                           (static_cast<float>(cell->y) + 0.5f) * maxCellSize - content.Height() * 0.5f};
        helpers.cellHighlight->Play(content.AnchoredPosition() + fromCentre * scale, maxCellSize * scale);
    }
}

void GameController::ClearHelpers() {
    wrongCellCount = 0;
    advancePending = false;
    lastFoundCell.reset();
    if (helpers.cellHighlight != nullptr) {
        helpers.cellHighlight->Stop();
    }
    if (wrongCellMarks != nullptr) {
        wrongCellMarks->ClearMarks();
        patternMarks->ClearMarks();
    }
    UpdateClearWrongCellsButton();
}

// ---- Wrong cells ----

void GameController::CountWrongCells() {
    wrongCellCount = 0;
    if (ActivePictureLoaded() && activePictureInfo->HasProgress()) {
        const CellGrid& numbers = activePictureInfo->ColorNumbers();
        const CellGrid& progress = activePictureInfo->Progress();
        for (size_t y = 0; y < numbers.size(); ++y) {
            for (size_t x = 0; x < numbers[y].size(); ++x) {
                int p = progress[y][x];
                wrongCellCount += numbers[y][x] != -1 && p != -1 && p != numbers[y][x] ? 1 : 0;
            }
        }
    }
    UpdateClearWrongCellsButton();
}

void GameController::ClearWrongCells() {
    if (!ActivePictureLoaded() || !activePictureInfo->HasProgress() || wrongCellCount == 0) {
        return;
    }
    PictureInformation& picture = *activePictureInfo;
    const CellGrid& numbers = picture.ColorNumbers();
    CellGrid& progress = picture.Progress();
    TexturePtr colored = ColoredTexture();
    for (size_t y = 0; y < numbers.size(); ++y) {
        for (size_t x = 0; x < numbers[y].size(); ++x) {
            int number = numbers[y][x];
            int& p = progress[y][x];
            if (number == -1 || p == -1 || p == number) {
                continue;
            }
            p = number;
            if (colored != nullptr) {
                colored->SetPixel(static_cast<int>(x), static_cast<int>(y), Color::Clear());
            }
        }
    }
    picture.SetReloadGrayscale(true);
    coloredTextureDirty = true;
    wrongCellCount = 0;
    UpdateClearWrongCellsButton();
    UpdateHelperMarks();
}

void GameController::UpdateClearWrongCellsButton() {
    if (helpers.clearWrongCellsButton != nullptr) {
        bool offered = wrongCellCount > 0 && PlayerHelpers::IsHelperOn(Helper::WrongCellMarks) &&
                       activePictureInfo != nullptr && activePictureInfo->HasProgress();
        if (helpers.clearWrongCellsButton->ActiveSelf() != offered) {
            helpers.clearWrongCellsButton->SetActive(offered);
        }
    }
}

// ---- The marks over the cells ----

void GameController::UpdateHelperMarks() {
    if (wrongCellMarks == nullptr || patternMarks == nullptr) {
        return;
    }
    bool crosses = PlayerHelpers::IsHelperOn(Helper::WrongCellMarks) && wrongCellCount > 0;
    bool patterns = PlayerHelpers::IsHelperOn(Helper::ColorBlindAid) && selectedColorIndex >= 0 &&
                    !helpers.colorPatternGlyphs.empty();
    // The scroll area is off from a level's completion until the next is laid out: so are the marks.
    bool playing = pictureScrollArea != nullptr && pictureScrollArea->Enabled();
    if ((!crosses && !patterns) || !playing || colorNumbersText == nullptr || !ActivePictureLoaded()) {
        wrongCellMarks->ClearMarks();
        patternMarks->ClearMarks();
        return;
    }
    int columns = activePictureInfo->XCells();
    int rows = activePictureInfo->YCells();
    // The cells whose numbers show: marks come and go with the numbers, since below their zoom a
    // cross or a pattern would be a speck.
    CellRange range{colorNumbersText->StartX, colorNumbersText->StartY, colorNumbersText->EndX,
                    colorNumbersText->EndY};
    std::vector<CellGlyphMarks::Mark> wrong;
    std::vector<CellGlyphMarks::Mark> pattern;
    std::string patternGlyph =
        patterns ? PlayerHelpers::PatternFor(selectedColorIndex, helpers.colorPatternGlyphs) : "";
    // Read through a const record: a picture not yet painted is shown, not started.
    const PictureInformation& picture = *activePictureInfo;
    const CellGrid& numbers = picture.ColorNumbers();
    const CellGrid& progress = picture.Progress();
    for (int y = std::max(range.startY, 0); y <= std::min(range.endY, rows - 1); ++y) {
        for (int x = std::max(range.startX, 0); x <= std::min(range.endX, columns - 1); ++x) {
            int number = numbers[static_cast<size_t>(y)][static_cast<size_t>(x)];
            int p = progress[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (number == -1 || p == -1) {
                continue;
            }
            if (crosses && p != number) {
                wrong.push_back({x, y, helpers.wrongCellGlyph});
            }
            if (patterns && number == selectedColorIndex) {
                pattern.push_back({x, y, patternGlyph});
            }
        }
    }
    wrongCellMarks->SetMarks(std::move(wrong));
    patternMarks->SetMarks(std::move(pattern));
}

} // namespace Tovan::Hueset
