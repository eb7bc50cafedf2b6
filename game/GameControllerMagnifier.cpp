// The magnifying glass: a window above the painting finger that shows the cells under it at full
// cell size, with the selection overlay, grid lines, painted colours and numbers.
#include "game/GameController.h"
#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "render/ColorNumbersText.h"
#include "ui/ObjectPool.h"

namespace Tovan::Hueset {

void GameController::CreateMagnifyingGlass() {
    if (magnifyingGlassContainer == nullptr) {
        Log::Error("[GameController] No magnifying glass container; drags will paint without the glass");
        return;
    }
    // Unlike the picture itself: no grey layer, and grid lines that are always visible.
    SceneObject& content = magnifyingGlassContainer->CreateChild("picture_content");
    magnifyingPictureContent = &content;
    magnifyingPictureMaskImage = AddLayerImage(content);
    magnifyingPictureMask = content.AddComponent<UIMask>();
    magnifyingPictureMask->showMaskGraphic = false;
    magnifyingPictureMask->SetEnabled(false);
    magnifyingSelectionImage = AddLayerImage(CreateContainerObj("selection_texture", content));
    magnifyingGlassGridLineContainer = &CreateContainerObj("grid_lines", content);
    magnifyingColoredImage = AddLayerImage(CreateContainerObj("colored_texture", content));
    magnifyingColorNumbersText = CreateColorNumbersText(content);
    ShowMagnifyingGlass(false);
}

void GameController::ShowMagnifyingGlass(bool visible) {
    if (magnifyingGlass != nullptr) {
        magnifyingGlass->SetActive(visible);
    }
}

void GameController::SetupMagnifyingGlass(float contentWidth, float contentHeight) {
    if (magnifyingPictureContent == nullptr) {
        return;
    }
    UIRect& rect = magnifyingPictureContent->Rect();
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({contentWidth, contentHeight});
    ShowTexture(magnifyingColoredImage, ColoredTexture());
    TexturePtr mask = MaskTexture();
    magnifyingPictureMask->SetEnabled(mask != nullptr);
    ShowTexture(magnifyingPictureMaskImage, mask);
}

void GameController::UpdateMagnifyingGlass(Vector2 screenPosition) {
    if (magnifyingGlass == nullptr || magnifyingPictureContent == nullptr || pictureContentArea == nullptr ||
        magnifyingColorNumbersText == nullptr || !ActivePictureLoaded()) {
        return;
    }
    // The window sits above the finger, in its parent's units.
    UIRect& glass = magnifyingGlass->Rect();
    Vector2 onParent = screenPosition;
    if (SceneObject* parent = magnifyingGlass->Parent();
        parent != nullptr && !parent->Rect().ScreenPointToLocal(screenPosition, onParent)) {
        return;
    }
    glass.SetLocalPosition(onParent);
    glass.SetAnchoredPosition(glass.AnchoredPosition() + Vector2{0, magnifyingGlassYOffset});

    // The point under the finger goes to the window's centre.
    Vector2 local;
    if (!pictureContentArea->Rect().ScreenPointToLocal(screenPosition, local)) {
        return;
    }
    UIRect& magnified = magnifyingPictureContent->Rect();
    magnified.SetAnchoredPosition({-local.x, -local.y});

    // What the window covers, in content units from the picture's bottom-left corner: one content
    // unit per window unit.
    Vector2 size = magnified.Size();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    float px = local.x + size.x * 0.5f;
    float py = local.y + size.y * 0.5f;
    float halfWidth = glass.Width() * 0.5f;
    float halfHeight = glass.Height() * 0.5f;
    int columns = activePictureInfo->XCells();
    int rows = activePictureInfo->YCells();
    int startX = CalculateCellFromPosition({px - halfWidth, py}, size, columns, rows).x;
    int endX = CalculateCellFromPosition({px + halfWidth, py}, size, columns, rows).x;
    int endY = CalculateCellFromPosition({px, py + halfHeight}, size, columns, rows).y;
    int startY = CalculateCellFromPosition({px, py - halfHeight}, size, columns, rows).y;

    UpdateNumbers(*magnifyingColorNumbersText, startX, startY, endX, endY);
    UpdateMagnifyingGlassGridLines(startX, startY, endX, endY);
}

void GameController::UpdateMagnifyingGlassGridLines(int startX, int startY, int endX, int endY) {
    if (magnifyingPictureContent == nullptr || !ActivePictureLoaded()) {
        return;
    }
    float cell = magnifyingPictureContent->Rect().Width() / static_cast<float>(activePictureInfo->XCells());
    // Lines are reused by index, so a drag step allocates nothing once the window has its lines;
    // lines beyond this range keep earlier positions, which are cell boundaries too.
    size_t index = 0;
    for (int x = startX; x <= endX; ++x) {
        SetupMagnifyingGlassGridLine(static_cast<float>(x) * cell - gridLineWidth * 0.5f, true, index++);
    }
    for (int y = startY; y <= endY; ++y) {
        SetupMagnifyingGlassGridLine(static_cast<float>(y) * cell - gridLineWidth * 0.5f, false, index++);
    }
}

void GameController::SetupMagnifyingGlassGridLine(float pos, bool vertical, size_t index) {
    SceneObject* line = nullptr;
    if (index < magnifyingGlassGridLines.size()) {
        line = magnifyingGlassGridLines[index];
    } else {
        if (gridLinePool == nullptr || magnifyingGlassGridLineContainer == nullptr) {
            return;
        }
        line = &gridLinePool->GetObject(*magnifyingGlassGridLineContainer);
        magnifyingGlassGridLines.push_back(line);
    }
    SetupGridLine(*line, pos, vertical);
}

} // namespace Tovan::Hueset
