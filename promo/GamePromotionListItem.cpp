// A promotion row: the banner, and the download button that opens the game's store page.
#include "promo/GamePromotionListItem.h"

#include "platform/core/Log.h"
#include "platform/runtime/IPlatformBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace Tovan::Hueset {

// Keeps a row's own copy of its game and opens that game's store page on a tap. The click handler
// reads the copy at the time of the tap, so the game may be set before or after OnEnable binds the
// button.
void GamePromotionListItem::SetOtherGame(const OtherGame& game) {
    otherGame = game;
    if (image != nullptr) {
        image->SetTexture(game.image);
    }
}

void GamePromotionListItem::OnEnable() {
    if (bound) {
        return;
    }
    bound = true;
    if (downloadButton == nullptr) {
        Log::Error("[GamePromotionListItem] No download button on {}", Object().Name());
        return;
    }
    downloadButton->onClick.Connect([this] { OnDownloadClicked(); });
}

void GamePromotionListItem::OnDownloadClicked() const {
    IPlatformBackend* platform = GetScene().Service<IPlatformBackend>();
    // Tested in this order, so OpenURL is called only with an address and a platform; its refusal
    // ends in the same warning.
    if (otherGame.androidStoreUrl.empty() || platform == nullptr ||
        !platform->OpenURL(otherGame.androidStoreUrl)) {
        Log::Warning("[GamePromotionListItem] Could not open the store page \"{}\"",
                     otherGame.androidStoreUrl);
    }
}

// A pointer left out here would keep a cloned row tied to the template's objects.
void GamePromotionListItem::RemapReferences(const CloneMap& map) {
    image = map.Remap(image);
    downloadButton = map.Remap(downloadButton);
}

} // namespace Tovan::Hueset
