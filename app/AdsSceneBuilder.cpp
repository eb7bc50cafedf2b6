// The ads layer's objects in the game's scene, and the links between them and the game.
#include "app/AdsSceneBuilder.h"

#include "ads/AdMobNetworkHandler.h"
#include "ads/ConsentPopupGate.h"
#include "ads/FieldkitManager.h"
#include "ads/HouseAdPresenter.h"
#include "ads/LocalAdNetworkHost.h"
#include "ads/MobileAdsManager.h"
#include "ads/RewardAdButton.h"
#include "ads/UMPController.h"
#include "app/AdsConsentPopupBuilder.h"
#include "app/AdsOverlayBuilder.h"
#include "app/DebugConsoleBuilder.h"
#include "app/HouseAdCreatives.h"
#include "app/RewardButtonBuilder.h"
#include "game/GameController.h"
#include "game/TextureControllerComponent.h"
#include "persistence/SaveManager.h"
#include "platform/runtime/IPlatformBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "screens/SettingsPopup.h"
#include "ui/ScreenManager.h"
#include "ui/UIBuilder.h"

#include <algorithm>

namespace Tovan::Hueset {

namespace {

using namespace Fieldkit;

MobileAdsManager* Manager() {
    return MobileAdsManager::Exists() ? MobileAdsManager::Instance() : nullptr;
}

// The game's own network's handler behind a kind, when that kind has one.
AdMobNetworkHandler* HouseHandler(AdNetworkHandler* handler) {
    return dynamic_cast<AdMobNetworkHandler*>(handler);
}

bool Played(const CategoryInfo& category, const PictureCatalogue& catalogue) {
    const std::vector<PictureInformation*>& played = catalogue.PlayedPictureInfos();
    return std::any_of(category.PictureInfos.begin(), category.PictureInfos.end(),
                       [&](PictureInformation* picture) {
                           return std::find(played.begin(), played.end(), picture) != played.end();
                       });
}

// The first picture of the category, finished, as its cover; none when it cannot be read.
TexturePtr Cover(const CategoryInfo& category) {
    TextureControllerComponent* textures = TextureControllerComponent::Instance();
    if (textures == nullptr || category.PictureInfos.empty() ||
        !category.PictureInfos.front()->LoadPictureFile()) {
        return nullptr;
    }
    return textures->Controller().LoadCompletedTexture(*category.PictureInfos.front());
}

void BuildNetwork(Scene& scene, const PictureCatalogue& catalogue, bool headless) {
    int width = 1080;
    int height = 1920;
    if (const auto* platform = scene.Service<IPlatformBackend>()) {
        width = platform->PixelWidth();
        height = platform->PixelHeight();
    }
    LocalAdNetworkConfig config =
        AdsSceneBuilder::NetworkConfig(width, height, AdsSceneBuilder::Creatives(catalogue));
    if (headless) {
        config.latency = std::chrono::milliseconds(0);
    }
    scene.CreateObject("local_ad_network").AddComponent<LocalAdNetworkHost>()->Host(std::move(config));
}

// The presenter reads what the network holds through the ads manager's handlers, so a kind the
// settings switch off or ads removed leave nothing to draw.
void LinkPresenter(HouseAdPresenter& presenter) {
    presenter.fullScreenAds = [] {
        std::vector<LocalFullScreenAd*> ads;
        if (MobileAdsManager* manager = Manager()) {
            if (AdMobNetworkHandler* handler = HouseHandler(manager->InterstitialAdHandler())) {
                ads.push_back(handler->InterstitialAd());
            }
            if (AdMobNetworkHandler* handler = HouseHandler(manager->RewardAdHandler())) {
                ads.push_back(handler->RewardedAd());
            }
        }
        return ads;
    };
    presenter.bannerView = []() -> LocalBannerView* {
        MobileAdsManager* manager = Manager();
        AdMobNetworkHandler* handler =
            manager != nullptr ? HouseHandler(manager->BannerAdHandler()) : nullptr;
        return handler != nullptr ? handler->BannerView() : nullptr;
    };
}

// The reward goes through the controller's coins and is saved at once, so a watched ad is never
// lost to a closed game.
void BuildRewardButton(const AdsSceneBuilder::Links& links, const GameSceneWidgets& widgets) {
    UIButton& button = RewardButtonBuilder::Build(links.gameTopBar, widgets, AdsSceneBuilder::kRewardCoins);
    auto* reward = button.Object().AddComponent<RewardAdButton>();
    GameController* controller = &links.controller;
    reward->onRewardGranted.Connect([controller] {
        controller->AddCurrency(AdsSceneBuilder::kRewardCoins);
        if (SaveManager* saves = SaveManager::Live()) {
            saves->Save(*controller);
        }
    });
}

// The manager asks for the popup through a request the gate turns into the popup once the player
// is off the game screen, so the question never cuts into painting.
SceneObject& GateConsentPopup(Scene& scene, SceneObject& popup) {
    SceneObject& object = scene.CreateObject("consent_popup_gate");
    SceneObject& request = object.CreateChild("consent_request");
    request.SetActive(false);
    auto* gate = object.AddComponent<ConsentPopupGate>();
    gate->request = &request;
    gate->popup = &popup;
    gate->canShow = [] {
        return !ScreenManager::Exists() || ScreenManager::Instance()->CurrentScreenId() != "game";
    };
    return request;
}

void LinkSettingsPopup(SettingsPopup& popup, FieldkitManager& fieldkit) {
    popup.adsRemovable = [] {
        MobileAdsManager* manager = Manager();
        return manager != nullptr && manager->AreAdsEnabled() && !manager->AdsRemoved();
    };
    popup.removeAds = [target = &fieldkit] { target->RemoveAds(); };
}

} // namespace

std::vector<HouseAdCreative> AdsSceneBuilder::Creatives(const PictureCatalogue& catalogue) {
    std::vector<HouseAdCreative> creatives;
    std::size_t categories = 0;
    for (const CategoryInfo& category : catalogue.CategoryInfos()) {
        if (categories == kCategoryCreatives) {
            break;
        }
        if (category.PictureInfos.empty() || Played(category, catalogue)) {
            continue;
        }
        creatives.push_back(HouseAdCreatives::CategoryToTry(
            category.displayName, static_cast<int>(category.PictureInfos.size()), Cover(category)));
        ++categories;
        if (categories == 1) {
            creatives.push_back(HouseAdCreatives::MakeFromPhoto());
        }
    }
    if (creatives.empty()) {
        creatives.push_back(HouseAdCreatives::MakeFromPhoto());
    }
    return creatives;
}

LocalAdNetworkConfig AdsSceneBuilder::NetworkConfig(int widthPixels, int heightPixels,
                                                    std::vector<HouseAdCreative> creatives) {
    LocalAdNetworkConfig config;
    config.screenWidthPixels = std::max(1, widthPixels);
    config.density =
        std::max(1.0f, static_cast<float>(std::min(widthPixels, heightPixels)) / kPhoneWidthUnits);
    config.creatives = std::move(creatives);
    return config;
}

void AdsSceneBuilder::Build(Scene& scene, const Links& links, const GameSceneWidgets& widgets) {
    // Before the manager, which the scene then destroys first: its handlers hold on to the network.
    BuildNetwork(scene, links.controller.Catalogue(), links.headless);
    // The network's own consent step, beside the manager's popup: our network needs no form of
    // its own, so this brings its consent information up to date and starts it.
    scene.CreateObject("ump_controller").AddComponent<UMPController>();
    AdsOverlayBuilder::Parts overlay = AdsOverlayBuilder::Build(scene);
    LinkPresenter(overlay.presenter);
    SceneObject& bannerArea = links.screensCanvas.CreateChild("banner_area");
    UIBuilder::Stretch(bannerArea);
    overlay.presenter.bannerArea = &bannerArea;

    SceneObject& fieldkitObject = scene.CreateObject("fieldkit_manager");
    fieldkitObject.SetActive(false);
    auto* fieldkit = fieldkitObject.AddComponent<FieldkitManager>();
    AdsConsentPopupBuilder::Parts consent = AdsConsentPopupBuilder().Build(
        links.popupCanvas, {[fieldkit](int choice) { fieldkit->SetConsentStatus(choice); },
                            [fieldkit] { fieldkit->OpenPrivacyPolicy(); }});
    fieldkit->adsConsentPopup = &GateConsentPopup(scene, consent.root);
    fieldkit->adsLoadingIntercept = &overlay.loadingLayer;
    // Its creation makes the ads manager, which starts before its first frame.
    fieldkitObject.SetActive(true);

    BuildRewardButton(links, widgets);
    if (links.settingsPopup != nullptr) {
        LinkSettingsPopup(*links.settingsPopup, *fieldkit);
    }
    if (links.console != nullptr) {
        DebugConsoleBuilder::AddAdsConsoleItem(*links.console);
    }
}

} // namespace Tovan::Hueset
