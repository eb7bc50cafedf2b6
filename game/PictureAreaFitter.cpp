// Refits the active picture when the picture area changes size.
#include "game/PictureAreaFitter.h"

#include "game/GameController.h"
#include "game/PictureAreaLayout.h"
#include "render/PictureScrollArea.h"

namespace Tovan::Hueset {

void PictureAreaFitter::OnRectChanged() {
    // Moves (a screen sliding in) arrive here too; only a new size needs a new fit.
    Vector2 size = Rect().Size();
    if (size == fittedSize) {
        return;
    }
    fittedSize = size;
    Refit();
}

void PictureAreaFitter::Refit() {
    // Exists() rather than Instance(): a scene without a controller must not log on every resize.
    if (!GameController::Exists()) {
        return;
    }
    GameController& game = *GameController::Instance();
    PictureScrollArea* area = game.pictureScrollArea;
    const PictureInformation* picture = game.ActivePictureInfo();
    SceneObject* pictureContent = game.PictureContentArea();
    if (area == nullptr || &area->Object() != &Object() || area->content == nullptr || picture == nullptr ||
        pictureContent == nullptr || !picture->LoadPictureFile()) {
        return;
    }
    UIRect& content = area->content->Rect();
    PictureView view{pictureContent->Rect().LocalScale().x, area->MinZoom(), area->MaxZoom(),
                     area->CurrentZoom(), content.AnchoredPosition()};
    PictureAreaSettings settings{game.maxCellSize, game.maxStartingCellSize, game.minCellSizeForNumbers,
                                 game.edgePadding};
    PictureView fitted =
        PictureAreaLayout::ResizedView(view, Rect().Size(), picture->XCells(), picture->YCells(), settings);
    pictureContent->Rect().SetLocalScale({fitted.scale, fitted.scale, 1});
    area->SetMaxZoom(fitted.maxZoom);
    area->SetCurrentZoom(fitted.zoom);
    content.SetAnchoredPosition(fitted.offset);
    game.OnPictureAreaZoomed({fitted.zoom, fitted.zoom});
}

} // namespace Tovan::Hueset
