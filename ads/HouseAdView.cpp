// HouseAdView: the time a full-screen house ad has been on screen, and its close control.
#include "ads/HouseAdView.h"

#include "ads/sdk/LocalAdNetwork.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"

namespace Tovan::Fieldkit {

// Runs one full-screen ad at a time: SetAd attaches it and shows the view, OnUpdate feeds it the
// frame time and copies its answer about the close control to the scene, and a click closes it and
// detaches it.
void HouseAdView::SetAd(LocalFullScreenAd* value) {
    ad = value;
    if (closeControl != nullptr) {
        closeControl->SetActive(false);
    }
    Object().SetActive(ad != nullptr);
}

void HouseAdView::OnStart() {
    if (closeButton != nullptr) {
        closeButton->onClick.Connect([this] {
            // The ad is asked again at the click, so a press before its delay has passed does
            // nothing.
            if (ad != nullptr && ad->CloseControlVisible()) {
                ad->Close();
                // Leaves Ad() null, which is how HouseAdPresenter learns that the card can be
                // taken down.
                SetAd(nullptr);
            }
        });
    }
}

void HouseAdView::OnUpdate() {
    if (ad == nullptr) {
        return;
    }
    ad->Advance(GetScene().DeltaTime());
    if (closeControl != nullptr) {
        closeControl->SetActive(ad->CloseControlVisible());
    }
}

void HouseAdView::RemapReferences(const CloneMap& map) {
    closeControl = map.Remap(closeControl);
    closeButton = map.Remap(closeButton);
}

} // namespace Tovan::Fieldkit
