// The picture area: the layer objects built at creation, the per-level layout one frame after the
// level is set up, the pooled grid lines, and the visible range and fade of the cell numbers.
#include "game/GameController.h"
#include "game/PictureAreaLayout.h"
#include "platform/core/Log.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "render/ColorNumbersText.h"
#include "render/GridLines.h"
#include "render/PictureScrollArea.h"
#include "ui/ObjectPool.h"

namespace Tovan::Hueset {

namespace {
constexpr int kInitialGridLines = 10;
} // namespace

void GameController::CreatePictureContentObjects() {
    if (pictureContainer == nullptr) {
        Log::Error("[GameController] No picture container; the picture area is not built");
        return;
    }
    // Later siblings draw above earlier ones: grey, selection, grid, colours, numbers.
    SceneObject& content = pictureContainer->CreateChild("picture_content");
    pictureContentArea = &content;
    pictureContentMask = content.AddComponent<UIMask>();
    pictureContentMask->showMaskGraphic = false;
    pictureContentMask->SetEnabled(false);
    pictureMaskImage = AddLayerImage(content);
    grayscaleImage = AddLayerImage(CreateContainerObj("grayscale_texture", content));
    selectionImage = AddLayerImage(CreateContainerObj("selection_texture", content));
    gridLineContainer = CreateContainerObj("grid_lines", content).AddComponent<GroupAlpha>();
    gridLineContainer->SetAlpha(0);
    gridLineContainer->SetBlocksInput(false);
    gridLines = gridLineContainer->Object().AddComponent<GridLines>();
    gridLines->SetColor(gridLineColor);
    coloredImage = AddLayerImage(CreateContainerObj("colored_texture", content));
    colorNumbersText = CreateColorNumbersText(content);
    // Nothing to number until a level is laid out (with no picture it would show its digits).
    colorNumbersText->SetEnabled(false);
}

SceneObject& GameController::CreateContainerObj(const std::string& containerName, SceneObject& parent) {
    SceneObject& container = parent.CreateChild(containerName);
    UIRect& rect = container.Rect();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return container;
}

ColorNumbersText* GameController::CreateColorNumbersText(SceneObject& parent) {
    SceneObject& object = parent.CreateChild("numbers");
    auto* numbers = object.AddComponent<ColorNumbersText>();
    numbers->SetFont(numbersTextFont);
    numbers->SetFontSize(static_cast<float>(numbersTextFontSize));
    numbers->SetColor(numbersTextColor);
    numbers->LetterSpacing = static_cast<float>(numbersTextLetterSpacing);
    // A zero-size point at the picture's top-left corner, which the range placement measures from.
    UIRect& rect = object.Rect();
    rect.SetSizeDelta({0, 0});
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({0, 0});
    return numbers;
}

void GameController::CreateGridLinePool() {
    if (gridLineContainer == nullptr) {
        return;
    }
    SceneObject& lineTemplate = Object().CreateChild("grid_line");
    lineTemplate.SetActive(false);
    lineTemplate.Rect().SetSizeDelta({0, 0});
    auto* image = lineTemplate.AddComponent<UIImage>();
    image->SetColor(gridLineColor);
    image->raycastTarget = false;
    gridLineTemplate = &lineTemplate;
    gridLinePool = std::make_unique<ObjectPool>(lineTemplate, kInitialGridLines, gridLineContainer->Object());
}

Routine GameController::SetupPictureArea(const PictureInformation* pictureInfo) {
    // The scroll area has its final size only once this frame has been laid out.
    co_await EndOfFrame{};
    if (pictureInfo == nullptr || pictureContentArea == nullptr || pictureScrollArea == nullptr ||
        !pictureInfo->LoadPictureFile()) {
        co_return;
    }
    int columns = pictureInfo->XCells();
    int rows = pictureInfo->YCells();
    if (columns <= 0 || rows <= 0) {
        co_return;
    }
    PictureAreaSettings settings{maxCellSize, maxStartingCellSize, minCellSizeForNumbers, edgePadding};
    UIRect& area = pictureScrollArea->RectT();
    PictureStartLayout layout =
        PictureAreaLayout::StartLayout(area.Width(), area.Height(), columns, rows, settings);

    pictureScrollArea->SetEnabled(true);
    pictureContentArea->Rect().SetSizeDelta({layout.contentWidth, layout.contentHeight});
    pictureContentArea->Rect().SetLocalScale({layout.scale, layout.scale, 1});
    pictureScrollArea->SetCurrentZoom(1);
    pictureScrollArea->SetMaxZoom(layout.maxZoom);

    if (colorNumbersText != nullptr) {
        colorNumbersText->PictureInfo = pictureInfo;
        // The range may be the previous level's; the cells are not.
        colorNumbersText->Rebuild();
        UpdateNumbers();
        colorNumbersText->SetEnabled(true);
    }
    SetupGridLines(*pictureInfo, layout.contentWidth / static_cast<float>(columns));
    if (enableMagnifyingGlass && magnifyingColorNumbersText != nullptr) {
        magnifyingColorNumbersText->PictureInfo = pictureInfo;
        magnifyingColorNumbersText->Rebuild();
        SetupMagnifyingGlass(layout.contentWidth, layout.contentHeight);
    }
    OnPictureAreaLaidOut.Emit();
}

void GameController::SetupGridLines(const PictureInformation& pictureInfo, float cellSize) {
    if (gridLines == nullptr || !pictureInfo.LoadPictureFile()) {
        return;
    }
    gridLines->SetGrid(pictureInfo.XCells(), pictureInfo.YCells(), cellSize, gridLineWidth);
    UpdateNumbers();
}

void GameController::SetupGridLine(SceneObject& gridLine, float pos, bool vertical) const {
    // A strip from `pos` across the whole picture, so the lines scale with it.
    UIRect& rect = gridLine.Rect();
    if (vertical) {
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({gridLineWidth, 0});
        rect.SetAnchoredPosition({pos, 0});
    } else {
        rect.SetAnchors({0, 0}, {1, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({0, gridLineWidth});
        rect.SetAnchoredPosition({0, pos});
    }
}

float GameController::CellSizeOnScreen() const {
    if (pictureContentArea == nullptr || pictureScrollArea == nullptr || activePictureInfo == nullptr ||
        activePictureInfo->XCells() <= 0) {
        return 0;
    }
    const UIRect& content = pictureContentArea->Rect();
    return content.Width() * content.LocalScale().x * pictureScrollArea->CurrentZoom() /
           static_cast<float>(activePictureInfo->XCells());
}

void GameController::UpdateNumbers() {
    if (colorNumbersText == nullptr || pictureContentArea == nullptr || pictureScrollArea == nullptr ||
        !ActivePictureLoaded()) {
        return;
    }
    int columns = activePictureInfo->XCells();
    int rows = activePictureInfo->YCells();
    const UIRect& content = pictureContentArea->Rect();
    std::array<Vector2, 4> c = content.WorldCorners();
    std::array<Vector2, 4> a = pictureScrollArea->RectT().WorldCorners();
    CellRange range = PictureAreaLayout::VisibleCells(c[0], c[2], a[0], a[2], columns, rows);
    if (gridLines != nullptr) {
        gridLines->SetVisibleCells(range.startX, range.startY, range.endX, range.endY);
    }
    float cell = CellSizeOnScreen();
    // Too small to read: nothing is drawn at all, so a zoomed-out picture costs no numbers.
    if (cell < minCellSizeForNumbers) {
        UpdateNumbers(*colorNumbersText, 0, 0, -1, -1);
        colorNumbersText->SetColor(numbersTextColor.WithAlpha(0));
        UpdateHelperMarks();
        return;
    }
    UpdateNumbers(*colorNumbersText, range.startX, range.startY, range.endX, range.endY);
    PictureAreaSettings settings{maxCellSize, maxStartingCellSize, minCellSizeForNumbers, edgePadding};
    colorNumbersText->SetColor(numbersTextColor.WithAlpha(PictureAreaLayout::NumbersAlpha(cell, settings)));
    UpdateHelperMarks();
}

void GameController::UpdateNumbers(ColorNumbersText& numbersText, int startX, int startY, int endX,
                                   int endY) const {
    bool rangeChanged = numbersText.StartX != startX || numbersText.StartY != startY ||
                        numbersText.EndX != endX || numbersText.EndY != endY ||
                        numbersText.CellSize != maxCellSize;
    numbersText.StartX = startX;
    numbersText.StartY = startY;
    numbersText.EndX = endX;
    numbersText.EndY = endY;
    numbersText.CellSize = maxCellSize;
    const PictureInformation* picture =
        numbersText.PictureInfo != nullptr ? numbersText.PictureInfo : activePictureInfo;
    int rows = picture != nullptr && picture->LoadPictureFile() ? picture->YCells() : 0;
    CellRange range{startX, startY, endX, endY};
    numbersText.Rect().SetAnchoredPosition(PictureAreaLayout::NumbersOrigin(range, rows, maxCellSize));
    // The same range shows the same numbers: a pan within a cell or a zoom that keeps the cells in
    // view costs no rebuild. Painting asks for its own (FlushPaintedCells).
    if (rangeChanged) {
        numbersText.Rebuild();
    }
}

void GameController::ClearPictureArea() {
    // A layout still waiting for its frame belongs to the level being cleared.
    StopRoutine(pictureAreaSetup);
    StopRoutine(completionReveal);
    if (pictureScrollArea != nullptr) {
        pictureScrollArea->ResetObj();
    }
    if (gridLines != nullptr) {
        gridLines->Clear();
    }
    if (gridLinePool != nullptr) {
        gridLinePool->ReturnAllObjectsToPool();
    }
    if (gridLineContainer != nullptr) {
        gridLineContainer->SetAlpha(0);
    }
    magnifyingGlassGridLines.clear();
}

} // namespace Tovan::Hueset
