// Making promotion overlays from their template.
#include "promo/GamePromotionManager.h"

#include "platform/scene/SceneObject.h"
#include "promo/GamePromotionCanvas.h"
#include "ui/SingletonAsset.h"

namespace Tovan::Hueset {

// Clones the switched-off template into a new overlay, but only after every check has passed, so a
// null return leaves nothing behind in the scene.
GamePromotionCanvas* GamePromotionManager::Show() {
    GamePromotionManager* manager = Instance();
    if (manager == nullptr) {
        return nullptr;
    }
    if (manager->canvasTemplate == nullptr || manager->overlayParent == nullptr) {
        Log::Error("[GamePromotionManager] There is no overlay template or no place for it");
        return nullptr;
    }
    const GamePromotionSettings& settings = SingletonAsset<GamePromotionSettings>::Instance();
    GamePromotionCanvas& original = *manager->canvasTemplate;
    // Asked of the template with the loaded settings passed in, before any clone exists. One store
    // link is enough to go on, even when every game lacks an image.
    if (original.ShownGames(settings).empty() && !original.HasLinks()) {
        Log::Info("[GamePromotionManager] No games and no store links to show");
        return nullptr;
    }
    SceneObject& object = original.Object().Clone(manager->overlayParent);
    auto* canvas = object.GetComponent<GamePromotionCanvas>();
    // Must come before SetActive: the canvas makes its rows from these settings the first time it
    // is enabled, and not again.
    canvas->settings = settings;
    object.SetActive(true);
    return canvas;
}

void GamePromotionManager::RemapReferences(const CloneMap& map) {
    canvasTemplate = map.Remap(canvasTemplate);
    overlayParent = map.Remap(overlayParent);
}

} // namespace Tovan::Hueset
