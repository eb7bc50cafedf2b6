// The ads manager's start-up (connection, region, consent, handlers), its reactions to the
// handlers' notifications and the retries of failed loads.
#include "ads/AdMobNetworkHandler.h"
#include "ads/MobileAdsManager.h"
#include "ads/VessaAdsNetworkHandler.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "debug/GameDebugManager.h"
#include "platform/core/JSONNode.h"
#include "platform/net/WebRequest.h"
#include "platform/runtime/IPlatformBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <chrono>
#include <fmt/format.h>

namespace Tovan::Fieldkit {

namespace {

// The region service answers with a few dozen bytes; anything far larger is not its answer.
constexpr std::size_t kMaxRegionAnswerBytes = 64 * 1024;
// Dots per inch of a screen at one pixel per density-independent unit.
constexpr float kBaseDotsPerInch = 160.0f;

// The cast drops any fraction of a millisecond: 2.5 seconds give 2500, while 0.0004 seconds give
// 0.
std::chrono::milliseconds Milliseconds(float seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0f));
}

// Sends a GET through the scene's web client; null, with the reason in `error`, when none can be
// sent.
std::unique_ptr<WebRequest> Send(Scene& scene, const std::string& url, float timeoutSeconds,
                                 std::string& error) {
    // A missing client is logged here as well as put into `error`, because it is a fault of the
    // scene's setup. An empty address is reported through `error` alone, and the caller writes the
    // log line.
    IWebClient* client = scene.Service<IWebClient>();
    if (client == nullptr) {
        error = "No web client is registered";
        GameDebugManager::LogWarning(MobileAdsManager::LogTag,
                                     "There is no web client to send requests with");
        return nullptr;
    }
    if (url.empty()) {
        error = "No address is configured";
        return nullptr;
    }
    std::unique_ptr<WebRequest> request = client->Get(url, Milliseconds(timeoutSeconds));
    if (request == nullptr) {
        error = "The web client sent no request";
    }
    return request;
}

} // namespace

// ---- Start-up ----

Routine MobileAdsManager::BeginAdsInitialization() {
    const MobileAdsSettings& settings = MobileAdsSettings::Instance();
    Log("Waiting for internet connection...");
    // There is no limit on attempts: only a successful answer leaves the loop. A missing web
    // client or an empty address counts as a failed probe too, so it is logged and tried again
    // after the same pause.
    while (true) {
        std::string error;
        std::unique_ptr<WebRequest> request = Send(GetScene(), settings.ConnectivityProbeUrl(),
                                                   settings.connectivityProbeTimeoutSeconds, error);
        if (request != nullptr) {
            // The condition refers to the local `request`, which lives in the routine's frame and
            // so stays valid while the routine is suspended. It must not be reset or replaced
            // before this wait ends.
            co_await WaitUntil{[&request] { return request->IsDone(); }};
            if (request->Response().succeeded) {
                break;
            }
            // The text is copied out first, since the response goes away with the request on the
            // next line. Without the reset the finished request would be held through the whole
            // pause.
            error = request->Response().error;
            request.reset();
        }
        LogError("Network error: " + error);
        // A plain wait: nothing of the ads layer runs while the device is offline.
        co_await WaitSeconds{kProbeRetrySeconds};
    }

    // Tested only after the connection is up, so a consent that became known during the wait
    // counts too. When the check is skipped for a known consent, the location stays undetermined;
    // RequireUserConsent may then still answer true, but InitializeAds goes on because the consent
    // is there.
    if (consentStatus == ConsentType::Unknown &&
        settings.consentSetting == ConsentSetting::RequireOnlyInEEA) {
        Log("User consent is unknown and the consent setting is \"require only in EEA\", checking is user is "
            "in EEA now...");
        phase = Phase::CheckingRegion;
        // Has to finish before InitializeAds, whose consent decision reads the location found
        // here.
        co_await CheckIsInEEA();
    }
    InitializeAds();
}

// One attempt only, unlike the connectivity probe. Failure does not stop the start-up: the
// location ends as Unknown, which RequireUserConsent treats as inside the area, so the player is
// asked.
Routine MobileAdsManager::CheckIsInEEA() {
    const MobileAdsSettings& settings = MobileAdsSettings::Instance();
    std::string error;
    std::unique_ptr<WebRequest> request =
        Send(GetScene(), settings.RegionCheckUrl(), settings.regionCheckTimeoutSeconds, error);
    if (request != nullptr) {
        co_await WaitUntil{[&request] { return request->IsDone(); }};
        if (request->Response().succeeded) {
            ParseRegionAnswer(request->Response().body);
        } else {
            error = request->Response().error;
        }
    }
    // Covers both a request that was never sent and one that failed. A successful answer with an
    // unusable body does not come here; ParseRegionAnswer has already logged it and set Unknown.
    if (request == nullptr || !request->Response().succeeded) {
        Log("Error when checking users location, error: " + error);
        userLocation = UserLocation::Unknown;
    }
    Log(fmt::format("User location: {}", UserLocationName(userLocation)));
}

void MobileAdsManager::ParseRegionAnswer(std::string_view body) {
    constexpr std::string_view key = "is_request_in_eea_or_unknown";
    try {
        JSONNode answer = JSONNode::Parse(body, kMaxRegionAnswerBytes);
        JSONNode inArea = answer[key];
        // Only a real JSON boolean is accepted. With the key set to false the location becomes
        // NotInEEA, with true InEEA; the text "false" or the number 0 falls through to the log
        // line below and gives Unknown.
        if (answer.IsObject() && inArea.IsBool()) {
            userLocation = inArea.AsBool() ? UserLocation::InEEA : UserLocation::NotInEEA;
            return;
        }
    } catch (const JSONParseError&) {
        // Not JSON: the same answer as JSON of the wrong shape.
    }
    Log("Could not parse response, invalid or unexpected format");
    userLocation = UserLocation::Unknown;
}

bool MobileAdsManager::RequireUserConsent() const {
    switch (MobileAdsSettings::Instance().consentSetting) {
    case ConsentSetting::NotRequired:
        return false;
    case ConsentSetting::RequireAll:
        return true;
    case ConsentSetting::RequireOnlyInEEA:
        // Only a definite answer of "outside" spares the player the question; InEEA and Unknown
        // both require consent.
        return userLocation != UserLocation::NotInEEA;
    }
    // Reached only by a value outside the enumeration, which takes the stricter course and asks.
    return true;
}

void MobileAdsManager::InitializeAds() {
    // A second pass would replace the handler map, destroying handlers that may be in use, and
    // raise OnInitialized again.
    if (isAdsInitialized) {
        return;
    }
    if (RequireUserConsent()) {
        // Only a missing choice stops the start-up. A refusal of personalised ads is a choice as
        // well, and lets the handlers be made.
        if (consentStatus == ConsentType::Unknown) {
            Log("Consent is required and has not been given, ads will not be initialized or requested");
            phase = Phase::WaitingForConsent;
            // The popup is optional. Without one the phase still becomes WaitingForConsent, and
            // the start-up goes on once SetConsentStatus is called.
            if (consentPopup != nullptr && !consentPopup->IsDestroyed()) {
                consentPopup->SetActive(true);
            }
            return;
        }
        Log(fmt::format("Consent type is set to: {}", ConsentTypeName(consentStatus)));
    }
    CreateAdNetworkHandlers();
    // The flag and the phase are set before the event, so listeners of OnInitialized already find
    // the manager initialised and its handlers in place.
    isAdsInitialized = true;
    phase = Phase::Initialized;
    OnInitialized.Emit();
}

// ---- Handlers ----

void MobileAdsManager::CreateAdNetworkHandlers() {
    const MobileAdsSettings& settings = MobileAdsSettings::Instance();
    // The empty map must exist before the loop, since CreateAdNetworkHandler adds to it.
    networkHandlers = std::make_unique<std::map<std::string, std::unique_ptr<AdNetworkHandler>>>();
    struct KindChoice {
        Kind kind;
        bool enabled;
        const std::string& networkId;
        const char* name;
        // A pointer to the handler's switch for this kind, which lets one loop treat all three
        // kinds alike.
        bool AdNetworkHandler::*flag;
    };
    const KindChoice kinds[] = {
        {Kind::Banner, AreBannerAdsEnabled(), settings.SelectedBannerAdNetworkId(), "banner",
         &AdNetworkHandler::bannerAdsEnabled},
        {Kind::Interstitial, AreInterstitialAdsEnabled(), settings.SelectedInterstitialAdNetworkId(),
         "interstitial", &AdNetworkHandler::interstitialAdsEnabled},
        {Kind::Reward, AreRewardAdsEnabled(), settings.SelectedRewardAdNetworkId(), "reward",
         &AdNetworkHandler::rewardAdsEnabled},
    };
    for (const KindChoice& choice : kinds) {
        if (!choice.enabled) {
            continue;
        }
        std::string error;
        AdNetworkHandler* handler = CreateAdNetworkHandler(choice.networkId, error);
        // A kind whose handler cannot be made is left out; the other kinds still get theirs.
        if (handler == nullptr) {
            LogError(fmt::format("Could not create {} AdNetworkHandler: {}", choice.name, error));
            continue;
        }
        handler->*choice.flag = true;
        ListenTo(*handler, choice.kind);
    }
    // A separate loop, because kinds can share a handler. If banner and interstitial both choose
    // "AdMob", the first loop makes one handler and sets two switches on it, and this loop
    // initialises it once, with both switches and the consent already in place.
    for (auto& [id, handler] : *networkHandlers) {
        handler->SetConsentStatus(consentStatus);
        handler->Initialize();
    }
}

AdNetworkHandler* MobileAdsManager::CreateAdNetworkHandler(const std::string& networkId, std::string& error) {
    if (AdNetworkHandler* existing = GetAdNetworkHandler(networkId)) {
        return existing;
    }
    const MobileAdsSettings& settings = MobileAdsSettings::Instance();
    std::unique_ptr<AdNetworkHandler> handler;
    if (networkId == MobileAdsSettings::AdMobNetworkId) {
        handler = std::make_unique<AdMobNetworkHandler>(AdNetwork(), settings.adMobConfig.androidConfig);
    } else if (networkId == MobileAdsSettings::VessaAdsNetworkId) {
        const IPlatformBackend* platform = GetScene().Service<IPlatformBackend>();
        // A pixel density of 2.5 gives 400 dots per inch; without a platform service the density
        // counts as 1, giving 160.
        float dotsPerInch = kBaseDotsPerInch * (platform != nullptr ? platform->PixelDensity() : 1.0f);
        handler = std::make_unique<VessaAdsNetworkHandler>(settings.vessaAdsConfig.androidConfig,
                                                           settings.vessaAdsConfig.bannerHeight, dotsPerInch);
    } else {
        error = "Unknown ad network id: " + networkId;
        return nullptr;
    }
    // Taken before the move, which leaves `handler` null. The map owns the object from then on,
    // and the pointer stays valid as long as its entry does.
    AdNetworkHandler* made = handler.get();
    networkHandlers->emplace(networkId, std::move(handler));
    return made;
}

LocalAdNetwork& MobileAdsManager::AdNetwork() {
    if (LocalAdNetwork* network = GetScene().Service<LocalAdNetwork>()) {
        return *network;
    }
    // Made on first need and kept, so later calls without a scene service get the same network.
    if (!ownNetwork) {
        ownNetwork = std::make_unique<LocalAdNetwork>(LocalAdNetworkConfig{});
    }
    return *ownNetwork;
}

// ---- Reactions to the handlers ----

void MobileAdsManager::ListenTo(AdNetworkHandler& handler, Kind kind) {
    // Connects the events of one kind only. A handler shared by several kinds is passed in once
    // for each, so no event is connected twice. The listeners may hold `this` because the manager
    // owns the handlers.
    switch (kind) {
    case Kind::Banner:
        handler.OnBannerAdLoading.Connect([this] { OnBannerAdLoading.Emit(); });
        handler.OnBannerAdLoaded.Connect([this] { OnBannerAdLoaded.Emit(); });
        handler.OnBannerAdFailedToLoad.Connect([this](const std::string&) {
            // The retry is scheduled before the event goes out, so a listener that loads again at
            // once cancels it. In the reverse order that retry would stay pending beside the
            // listener's own load. The other two kinds follow the same order.
            ScheduleRetry(Kind::Banner);
            OnBannerAdFailedToLoad.Emit();
        });
        handler.OnBannerAdShown.Connect([this] { OnBannerAdShown.Emit(); });
        handler.OnBannerAdHidden.Connect([this] { OnBannerAdHidden.Emit(); });
        break;
    case Kind::Interstitial:
        handler.OnInterstitialAdLoading.Connect([this] { OnInterstitialAdLoading.Emit(); });
        handler.OnInterstitialAdLoaded.Connect([this] { OnInterstitialAdLoaded.Emit(); });
        handler.OnInterstitialAdFailedToLoad.Connect([this](const std::string&) {
            ScheduleRetry(Kind::Interstitial);
            OnInterstitialAdFailedToLoad.Emit();
        });
        handler.OnInterstitialAdShowing.Connect([this] { OnInterstitialAdShowing.Emit(); });
        handler.OnInterstitialAdShown.Connect([this] { OnInterstitialAdShown.Emit(); });
        // The stored callback is looked up when the ad closes, not when this listener is
        // connected, so the latest one runs.
        handler.OnInterstitialAdClosed.Connect(
            [this] { OnFullScreenAdClosed(onInterstitialAdClosedCallback, OnInterstitialAdClosed); });
        break;
    case Kind::Reward:
        handler.OnRewardAdLoading.Connect([this] { OnRewardAdLoading.Emit(); });
        handler.OnRewardAdLoaded.Connect([this] { OnRewardAdLoaded.Emit(); });
        handler.OnRewardAdFailedToLoad.Connect([this](const std::string&) {
            ScheduleRetry(Kind::Reward);
            OnRewardAdFailedToLoad.Emit();
        });
        handler.OnRewardAdShowing.Connect([this] { OnRewardAdShowing.Emit(); });
        handler.OnRewardAdShown.Connect([this] { OnRewardAdShown.Emit(); });
        handler.OnRewardAdClosed.Connect(
            [this] { OnFullScreenAdClosed(onRewardAdClosedCallback, OnRewardAdClosed); });
        handler.OnRewardAdGranted.Connect([this](const std::string&, double) {
            // A copy: the callback may ask for the next ad, which replaces the stored one.
            if (std::function<void()> granted = onRewardGrantedCallback) {
                granted();
            }
            OnRewardAdGranted.Emit();
        });
        break;
    }
}

void MobileAdsManager::OnFullScreenAdClosed(const std::function<void()>& callback, Signal<>& event) {
    // The layer is hidden before the callback runs: a callback that shows the next ad may bring
    // the layer up again, and hiding it afterwards would undo that.
    if (loadingObj != nullptr && !loadingObj->IsDestroyed()) {
        loadingObj->SetActive(false);
    }
    // A copy: the callback may ask for the next ad, which replaces the stored one.
    if (std::function<void()> closed = callback) {
        closed();
    }
    event.Emit();
}

// ---- Retries ----

RoutineHandle& MobileAdsManager::RetryRoutine(Kind kind) {
    switch (kind) {
    case Kind::Banner:
        return bannerRetryRoutine;
    case Kind::Interstitial:
        return interstitialRetryRoutine;
    case Kind::Reward:
        break;
    }
    return rewardRetryRoutine;
}

void MobileAdsManager::CancelRetry(Kind kind) {
    // Also called when no retry is pending, with a handle that is still empty or was emptied by
    // RetryLoad.
    StopRoutine(RetryRoutine(kind));
}

void MobileAdsManager::ScheduleRetry(Kind kind) {
    if (!MobileAdsSettings::Instance().retryLoadIfFailed) {
        return;
    }
    // Keeps at most one retry pending per kind and restarts the pause. With a wait of 10 seconds,
    // failures at 0 and 3 seconds lead to a single retry at 13 seconds.
    CancelRetry(kind);
    RetryRoutine(kind) = StartRoutine(RetryLoad(kind));
}

Routine MobileAdsManager::RetryLoad(Kind kind) {
    co_await WaitSeconds{MobileAdsSettings::Instance().retryWaitTime};
    // Done waiting: the load below must not cancel this very routine.
    RetryRoutine(kind) = {};
    // Loads only if the kind's state is still None, so an ad that was loaded or requested during
    // the pause is left alone. If this load fails too, the handler's notification schedules the
    // next retry, so attempts go on at the same interval without a limit.
    switch (kind) {
    case Kind::Banner:
        if (BannerAdState() == AdState::None) {
            LoadBannerAd();
        }
        break;
    case Kind::Interstitial:
        if (InterstitialAdState() == AdState::None) {
            LoadInterstitialAd();
        }
        break;
    case Kind::Reward:
        if (RewardAdState() == AdState::None) {
            LoadRewardAd();
        }
        break;
    }
}

} // namespace Tovan::Fieldkit
