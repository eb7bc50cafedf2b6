// Selection overlays built on demand and kept for the few colours selected last.
#include "render/SelectionOverlays.h"

#include "picture/PictureInformation.h"
#include "render/TextureController.h"

namespace Tovan::Hueset {

void SelectionOverlays::Reset(const PictureInformation* value, float alpha) {
    Release();
    picture = value;
    selectionAlpha = alpha;
}

void SelectionOverlays::SetBuilder(Builder value) {
    // Let go rather than released: an image may show one until its colour is selected again.
    kept.clear();
    builder = std::move(value);
}

TexturePtr SelectionOverlays::Overlay(int colorIndex) {
    if (picture == nullptr || colorIndex < 0 || !picture->LoadPictureFile() ||
        colorIndex >= static_cast<int>(picture->Colors().size())) {
        return nullptr;
    }
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->first == colorIndex) {
            kept.splice(kept.begin(), kept, it);
            return it->second;
        }
    }
    TexturePtr overlay =
        builder ? builder(*picture, colorIndex)
                : TextureController::GenerateSelectionOverlayTexture(*picture, colorIndex, selectionAlpha);
    if (overlay == nullptr) {
        return nullptr;
    }
    // Nothing writes an overlay again: once drawn, the GPU copy is its only one.
    overlay->SetDropPixelsAfterUpload(true);
    kept.emplace_front(colorIndex, overlay);
    while (kept.size() > maxKept) {
        // An image may still show it until the caller shows the new one; it is freed by its last holder.
        kept.pop_back();
    }
    return overlay;
}

void SelectionOverlays::Release() {
    for (auto& [colorIndex, overlay] : kept) {
        overlay->Release();
    }
    kept.clear();
}

} // namespace Tovan::Hueset
