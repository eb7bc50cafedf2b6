// Painting and completion: the selected colour, the screen-to-cell mapping, painting one cell,
// the completion test and award, and the handlers of the picture's input events.
//
// Sections: selecting a colour; mapping the screen to a cell; painting a cell and flushing the
// frame's cells; sounds; completion and the award; the picture's input handlers; zoom.
#include "game/ColorPaletteList.h"
#include "game/GameController.h"
#include "game/LevelPopupData.h"
#include "game/PictureAreaLayout.h"
#include "game/PlayerHelpers.h"
#include "persistence/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIImage.h"
#include "render/ColorNumbersText.h"
#include "render/PictureScrollArea.h"
#include "ui/PopupManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Tovan::Hueset {

void GameController::SelectColor(int colorIndex) {
    bool outsidePalette = activePictureInfo != nullptr && activePictureInfo->LoadPictureFile() &&
                          colorIndex >= static_cast<int>(activePictureInfo->Colors().size());
    if (colorIndex < -1 || outsidePalette) {
        Log::Error("[GameController] SelectColor: colour {} is not in the palette", colorIndex);
        return;
    }
    selectedColorIndex = colorIndex;
    selectionTexture = selectionOverlays.Overlay(colorIndex);
    ShowTexture(selectionImage, selectionTexture);
    ShowTexture(magnifyingSelectionImage, selectionTexture);
    // The patterns follow the selected colour.
    UpdateHelperMarks();
}

Pos GameController::CalculateCellFromPosition(Vector2 position, Vector2 size, int xCells, int yCells) {
    auto cellOf = [](float p, float extent, int count) {
        return std::clamp(PictureAreaLayout::CellIndex(p, extent, count), 0, std::max(count - 1, 0));
    };
    return {cellOf(position.x, size.x, xCells), cellOf(position.y, size.y, yCells)};
}

bool GameController::ActivePictureLoaded() {
    return activePictureInfo != nullptr && activePictureInfo->LoadPictureFile() &&
           activePictureInfo->XCells() > 0 && activePictureInfo->YCells() > 0;
}

bool GameController::IsOnActivePicture(int x, int y) {
    return ActivePictureLoaded() && x >= 0 && y >= 0 && x < activePictureInfo->XCells() &&
           y < activePictureInfo->YCells();
}

void GameController::ColorPixel(Vector2 screenPos) {
    if (pictureContentArea == nullptr || !ActivePictureLoaded()) {
        return;
    }
    PictureInformation& picture = *activePictureInfo;
    const UIRect& rect = pictureContentArea->Rect();
    Vector2 size = rect.Size();
    Vector2 p;
    if (size.x <= 0 || size.y <= 0 || !rect.ScreenPointToLocal(screenPos, p)) {
        return;
    }
    // Local space has its origin at the centre; cells count from the bottom-left corner.
    p.x += size.x * 0.5f;
    p.y += size.y * 0.5f;
    // The edges themselves count as inside, so a tap on the right or top edge paints the last cell;
    // written as what is inside, so a point that is not a number is outside.
    if (!(p.x >= 0 && p.x <= size.x && p.y >= 0 && p.y <= size.y)) {
        return;
    }
    Pos cell = CalculateCellFromPosition(p, size, picture.XCells(), picture.YCells());
    if (picture.ColorNumbers()[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)] == -1) {
        return;
    }
    bool painted = false;
    auto pay = [this](int cost) {
        if (static_cast<int64_t>(currencyAmount) - cost < 0) {
            return false;
        }
        currencyAmount -= cost;
        return true;
    };
    switch (selectedPowerUp) {
    case PowerUp::None: {
        int before = picture.Progress()[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)];
        ColorCell(cell.x, cell.y, selectedColorIndex);
        painted = true;
        // Only the player's own cells time their speed: a power-up paints hundreds in no time.
        bool madeRight = before != -1 &&
                         picture.Progress()[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)] == -1;
        if (madeRight && PlayerHelpers::Exists()) {
            PlayerHelpers::Instance()->RecordPaintedCell(GetScene().Time());
        }
        break;
    }
    case PowerUp::Bomb:
        if (pay(bombCost)) {
            FillArea(cell.x, cell.y);
            painted = true;
        }
        break;
    case PowerUp::Wand:
        if (pay(magicWandCost)) {
            FillCluster(cell.x, cell.y);
            painted = true;
        }
        break;
    }
    if (painted) {
        if (colorPaletteList != nullptr) {
            colorPaletteList->UpdateCompleted();
        }
        CheckCompleted();
        // A colour finished mid-drag is left selected until the finger lifts: the cells the drag
        // goes on over must not take the next colour the player never chose.
        bool dragging = pictureScrollArea != nullptr &&
                        pictureScrollArea->CurrentState() == PictureScrollArea::State::Drag;
        if (dragging) {
            advancePending = advancePending || picture.IsColorComplete(selectedColorIndex);
        } else {
            AdvanceIfColorFinished();
        }
    }
    // One tap on a cell uses a power-up up, also when the coins no longer sufficed.
    SetSelectedPowerUp(PowerUp::None);
}

void GameController::ColorCell(int x, int y, int colorIndex) {
    if (!IsOnActivePicture(x, y)) {
        Log::Error("[GameController] ColorCell: cell ({}, {}) is not on the active picture", x, y);
        return;
    }
    PictureInformation& picture = *activePictureInfo;
    // Correct and blank cells stay as they are, whatever the colour.
    int& progress = picture.Progress()[static_cast<size_t>(y)][static_cast<size_t>(x)];
    if (progress == -1) {
        return;
    }
    const std::vector<Color>& colors = picture.Colors();
    if (colorIndex < 0 || colorIndex >= static_cast<int>(colors.size())) {
        Log::Error("[GameController] ColorCell: colour {} is not in the palette", colorIndex);
        return;
    }
    int number = picture.ColorNumbers()[static_cast<size_t>(y)][static_cast<size_t>(x)];
    const Color& color = colors[static_cast<size_t>(colorIndex)];
    TexturePtr colored = ColoredTexture();
    picture.SetReloadGrayscale(true);
    bool wasWrong = progress != number;
    if (number == colorIndex) {
        wrongCellCount -= wasWrong ? 1 : 0;
        progress = -1;
        picture.RecordPaintedCell(x, y);
        int& left = picture.ColorsLeft()[static_cast<size_t>(colorIndex)];
        left -= 1;
        pendingSound = std::max(pendingSound, left == 0 ? PaintSound::ColorComplete : PaintSound::RightCell);
        if (colored != nullptr) {
            colored->SetPixel(x, y, color);
        }
        // The cell's number has to disappear.
        numbersDirty = true;
    } else {
        wrongCellCount += wasWrong ? 0 : 1;
        progress = colorIndex;
        if (colored != nullptr) {
            colored->SetPixel(x, y, color.WithAlpha(std::clamp(incorrectColorAlpha, 0.0f, 1.0f)));
        }
    }
    coloredTextureDirty = true;
}

void GameController::FlushPaintedCells() {
    bool painted = coloredTextureDirty;
    if (coloredTextureDirty) {
        coloredTextureDirty = false;
        if (TexturePtr colored = ColoredTexture()) {
            colored->Apply();
        }
    }
    if (numbersDirty) {
        numbersDirty = false;
        // Painted cells lose their numbers in both views, whatever their ranges do; UpdateNumbers
        // also lays the helpers' marks out again.
        for (ColorNumbersText* numbers : {colorNumbersText, magnifyingColorNumbersText}) {
            if (numbers != nullptr) {
                numbers->Rebuild();
            }
        }
        UpdateNumbers();
    } else if (painted) {
        UpdateHelperMarks();
    }
    if (painted) {
        UpdateClearWrongCellsButton();
    }
    PlayPendingSound();
}

void GameController::PlayPendingSound() {
    PaintSound sound = std::exchange(pendingSound, PaintSound::None);
    const std::string* id = nullptr;
    switch (sound) {
    case PaintSound::None:
        return;
    case PaintSound::RightCell:
        id = &paintSoundId;
        break;
    case PaintSound::ColorComplete:
        id = &colorCompleteSoundId;
        break;
    case PaintSound::LevelComplete:
        id = &levelCompleteSoundId;
        break;
    }
    // A scene without a sound manager (tests, tools) is silent rather than making one.
    if (id->empty() || !SoundManager::Exists()) {
        return;
    }
    SoundManager::Instance()->Play(*id);
}

void GameController::CheckCompleted() {
    if (activePictureInfo == nullptr || !activePictureInfo->IsLevelComplete()) {
        return;
    }
    PictureInformation& picture = *activePictureInfo;
    if (pictureScrollArea != nullptr) {
        pictureScrollArea->CancelAllPointers();
        pictureScrollArea->SetEnabled(false);
    }
    if (colorNumbersText != nullptr) {
        colorNumbersText->SetEnabled(false);
    }
    // Paid once per picture: replaying a completed picture earns nothing.
    int award = 0;
    if (picture.AwardOnComplete() && !picture.Completed()) {
        award = picture.AwardAmount();
        if (award >= 1) {
            AddCurrency(award);
            OnAwardPaid.Emit(award);
        }
    }
    picture.SetCompleted(true);
    // The finished picture keeps how it was painted; clearing the progress empties the order.
    picture.KeepReplay();
    picture.ClearProgress();
    pendingSound = PaintSound::LevelComplete;
    LevelCompletePopupData data{ColoredTexture(), award, &picture};
    if (completionRevealDuration > 0) {
        StopRoutine(completionReveal);
        completionReveal = StartRoutine(RevealCompletedPicture(std::move(data)));
    } else if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show("level_complete_popup", data);
    }
}

Routine GameController::RevealCompletedPicture(LevelCompletePopupData data) {
    // From the view the last cell was painted in back to the whole picture, the grid fading out.
    float fromZoom = pictureScrollArea != nullptr ? pictureScrollArea->CurrentZoom() : 1;
    UIRect* content = pictureScrollArea != nullptr && pictureScrollArea->content != nullptr
                          ? &pictureScrollArea->content->Rect()
                          : nullptr;
    Vector2 fromOffset = content != nullptr ? content->AnchoredPosition() : Vector2{};
    float fromGrid = gridLineContainer != nullptr ? gridLineContainer->Alpha() : 0;
    float elapsed = 0;
    while (elapsed < completionRevealDuration) {
        co_await NextFrame{};
        elapsed += GetScene().DeltaTime();
        float t = std::min(elapsed / completionRevealDuration, 1.0f);
        float eased = 1 - (1 - t) * (1 - t) * (1 - t);
        if (pictureScrollArea != nullptr) {
            pictureScrollArea->SetCurrentZoom(fromZoom + (1 - fromZoom) * eased);
        }
        if (content != nullptr) {
            content->SetAnchoredPosition(fromOffset * (1 - eased));
        }
        if (gridLineContainer != nullptr) {
            gridLineContainer->SetAlpha(fromGrid * (1 - eased));
        }
    }
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show("level_complete_popup", data);
    }
}

void GameController::AddCurrency(int amount) {
    int64_t sum = static_cast<int64_t>(currencyAmount) + amount;
    currencyAmount = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void GameController::CompleteActiveLevel() {
    if (!ActivePictureLoaded()) {
        return;
    }
    PictureInformation& picture = *activePictureInfo;
    const CellGrid& numbers = picture.ColorNumbers();
    const CellGrid& progress = picture.Progress();
    for (size_t y = 0; y < numbers.size(); ++y) {
        for (size_t x = 0; x < numbers[y].size(); ++x) {
            int number = numbers[y][x];
            if (number != -1 && progress[y][x] != -1) {
                ColorCell(static_cast<int>(x), static_cast<int>(y), number);
            }
        }
    }
    // Check marks first, as after a painting tap: completion clears the progress they are read from.
    if (colorPaletteList != nullptr) {
        colorPaletteList->UpdateCompleted();
    }
    CheckCompleted();
}

void GameController::OnPictureAreaClicked(Vector2 pos) {
    if (selectedColorIndex != -1) {
        ColorPixel(pos);
    }
}

void GameController::OnPictureAreaDragStart(Vector2 pos) {
    if (selectedColorIndex != -1) {
        ColorPixel(pos);
    }
    // Painting the last cell ends the drag at once; the glass must not come up after that.
    bool stillDragging =
        pictureScrollArea == nullptr || pictureScrollArea->CurrentState() == PictureScrollArea::State::Drag;
    if (enableMagnifyingGlass && stillDragging) {
        ShowMagnifyingGlass(true);
        UpdateMagnifyingGlass(pos);
    }
}

void GameController::OnPictureAreaDragged(Vector2 pos) {
    if (selectedColorIndex != -1) {
        ColorPixel(pos);
    }
    if (enableMagnifyingGlass) {
        UpdateMagnifyingGlass(pos);
    }
}

void GameController::OnPictureAreaDragEnd() {
    if (enableMagnifyingGlass) {
        ShowMagnifyingGlass(false);
    }
    if (advancePending) {
        AdvanceIfColorFinished();
    }
}

void GameController::OnPictureAreaMoved(Vector2 /*pos*/) {
    UpdateNumbers();
}

void GameController::OnPictureAreaZoomed(Vector2 /*pos*/) {
    UpdateNumbers();
    float t = ZoomFraction();
    if (grayscaleImage != nullptr) {
        grayscaleImage->SetColor(Color::White().WithAlpha(1 - t));
    }
    if (gridLineContainer != nullptr) {
        gridLineContainer->SetAlpha(t);
    }
}

float GameController::ZoomFraction() const {
    if (pictureScrollArea == nullptr) {
        return 0;
    }
    float zoom = pictureScrollArea->CurrentZoom();
    float range = pictureScrollArea->MaxZoom() - pictureScrollArea->MinZoom();
    // A picture that opens at its largest cells has no zoom range: it is both fully out and in.
    if (range <= 0) {
        return zoom >= pictureScrollArea->MaxZoom() ? 1.0f : 0.0f;
    }
    return std::clamp((zoom - pictureScrollArea->MinZoom()) / range, 0.0f, 1.0f);
}

} // namespace Tovan::Hueset
