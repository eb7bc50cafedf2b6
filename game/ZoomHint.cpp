// The zoom hint: shown for a picture that opens too small for its numbers, until it is zoomed.
#include "game/ZoomHint.h"

#include "game/GameController.h"
#include "platform/core/Log.h"
#include "render/PictureScrollArea.h"

namespace Tovan::Hueset {

// Ties the hint to one controller and scroll area for good. Both handlers use game without a null
// check, which holds because they are connected only after it is set.
void ZoomHint::Watch(GameController& controller, PictureScrollArea& area) {
    if (game != nullptr) {
        Log::Warning("[ZoomHint] Watch was called a second time; the hint keeps following its first level");
        return;
    }
    game = &controller;
    scrollArea = &area;
    // The object references tell OnDestroy whether the raw pointers can still be used.
    gameObject = ObjectRef(&controller.Object());
    scrollAreaObject = ObjectRef(&area.Object());
    laidOutConnection = game->OnPictureAreaLaidOut.Connect([this] { OnPictureAreaLaidOut(); });
    zoomConnection = scrollArea->OnZoom.Connect([this](Vector2) { OnZoomed(); });
    Show(false);
}

bool ZoomHint::IsShowing() const {
    return hint != nullptr && hint->ActiveSelf();
}

void ZoomHint::RemapReferences(const CloneMap& map) {
    hint = map.Remap(hint);
}

// The connected lambdas capture this, so they must be removed while their signals still exist; a
// signal whose object has gone is not touched.
void ZoomHint::OnDestroy() {
    if (game != nullptr && gameObject.Get() != nullptr) {
        game->OnPictureAreaLaidOut.Disconnect(laidOutConnection);
    }
    if (scrollArea != nullptr && scrollAreaObject.Get() != nullptr) {
        scrollArea->OnZoom.Disconnect(zoomConnection);
    }
}

// Decides afresh at each layout. Cells exactly at minCellSizeForNumbers do not bring up the hint.
void ZoomHint::OnPictureAreaLaidOut() {
    const PictureInformation* picture = game->ActivePictureInfo();
    Show(picture != nullptr && !zoomedPictures.contains(picture->Id()) &&
         game->CellSizeOnScreen() < game->minCellSizeForNumbers);
}

void ZoomHint::OnZoomed() {
    if (const PictureInformation* picture = game->ActivePictureInfo()) {
        // Remembered by picture id, so a later layout of the same picture does not show the hint
        // again.
        zoomedPictures.insert(picture->Id());
    }
    Show(false);
}

void ZoomHint::Show(bool visible) {
    if (hint != nullptr) {
        hint->SetActive(visible);
    }
}

} // namespace Tovan::Hueset
