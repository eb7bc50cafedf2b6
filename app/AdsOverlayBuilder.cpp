// The ads canvas: the loading layer and the house ads' area.
#include "app/AdsOverlayBuilder.h"

#include "ads/HouseAdPresenter.h"
#include "app/GameLook.h"
#include "app/HouseAdBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BackKeyClaim.h"
#include "ui/UIBuilder.h"

namespace Tovan::Hueset {

namespace {

namespace Look = GameLook;

// Starts switched off, and switching this one object on or off brings the dim, the spinner and the
// back key's claim along together.
SceneObject& BuildLoadingLayer(SceneObject& canvas) {
    SceneObject& layer = canvas.CreateChild(AdsOverlayBuilder::kLoadingLayerName);
    UIBuilder::Stretch(layer);
    // The dim takes every touch, so nothing beneath reacts until the ad has closed.
    layer.AddComponent<UIImage>()->SetColor(Look::kDim);
    UIText& spinner = UIBuilder::AddText(layer, "spinner", Look::kSpinnerGlyph, 96, Color::White(),
                                         TextAnchor::MiddleCenter, Look::kIconFont);
    UIBuilder::Centre(spinner.Object(), {160, 160});
    // Leaves the touch to the dim behind it, so the spinner is never the target.
    spinner.raycastTarget = false;
    // Nothing is connected to its onBack, so a claimed back key closes nothing here, unlike in the
    // consent popup.
    layer.AddComponent<BackKeyClaim>();
    layer.SetActive(false);
    return layer;
}

} // namespace

AdsOverlayBuilder::Parts AdsOverlayBuilder::Build(Scene& scene) {
    SceneObject& canvasObject = scene.CreateObject(kCanvasName);
    auto* canvas = canvasObject.AddComponent<Canvas>();
    canvas->referenceResolution = {Look::kDesignWidth, Look::kDesignHeight};
    canvas->scaleMode = Canvas::ScaleMode::ShorterSide;
    canvas->sortingOrder = kSortingOrder;

    SceneObject& loading = BuildLoadingLayer(canvasObject);
    // A sibling of the loading layer and not its child, so switching that layer off does not take
    // the ad area with it.
    SceneObject& area = canvasObject.CreateChild(kAdAreaName);
    UIBuilder::Stretch(area);
    auto* presenter = area.AddComponent<Fieldkit::HouseAdPresenter>();
    presenter->adArea = &area;
    // The builders are handed over as functions that capture nothing, so they stay valid after
    // Build returns. The written return type matters: without it the lambda would return by value
    // and not a reference to the view in the scene.
    presenter->buildFullScreen = [](SceneObject& parent,
                                    const Fieldkit::HouseAdCreative& creative) -> Fieldkit::HouseAdView& {
        return Fieldkit::HouseAdBuilder::BuildFullScreen(parent, creative);
    };
    presenter->buildBanner = [](SceneObject& parent, const Fieldkit::HouseAdCreative& creative, float height,
                                Fieldkit::BannerPosition position) -> SceneObject& {
        return Fieldkit::HouseAdBuilder::BuildBanner(parent, creative, height, position);
    };
    // The presenter still lacks its sources of ads at this point; AdsSceneBuilder::Build links
    // them right after this call and then gives the banner an area on the screens' canvas.
    return {canvasObject, loading, *presenter};
}

} // namespace Tovan::Hueset
