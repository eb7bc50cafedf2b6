// Our own ad network, run inside the game: it serves house ads (the game's own content) with the
// behaviour of a remote network. Loads take time and can fail, every answer arrives on the
// network's own thread (or, where the platform has no threads, on the main thread when its owner
// delivers the answers that are due, once a frame), full-screen ads get a close control after a
// few seconds, and a banner
// view has a size, a position and a height in pixels. Outcomes are drawn from a seeded generator
// in request order, so a test with a seed sees the same fills and failures every run.
//
// Contents: configuration; requests and errors; the network and its worker; banner views;
// full-screen ads.
#pragma once

#include "ads/AdTypes.h"
#include "ads/sdk/HouseAdCreative.h"
#include "platform/runtime/Threading.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Tovan::Fieldkit {

struct LocalAdNetworkConfig {
    // The share of requests that are answered with an ad; the rest fail with kNoFillCode.
    double fillRate = 1.0;
    // How long an answer takes to arrive, for every kind of request.
    std::chrono::milliseconds latency{300};
    std::uint32_t seed = 1;
    // The share of filled full-screen requests answered with neither an ad nor an error, as a
    // remote network may do now and then.
    double emptyAnswerRate = 0.0;
    // The share of full-screen shows that come on screen. The rest never report anything, as a
    // remote network's ad that fails to show may do.
    double showRate = 1.0;
    // The close control of a full-screen ad appears after this much time on screen.
    float closeControlDelaySeconds = 5.0f;
    // The screen, for banner heights: its width in pixels and pixels per density-independent unit.
    int screenWidthPixels = 1080;
    float density = 1.0f;
    // What the ads show, taken in turn; with none, a neutral creative.
    std::vector<HouseAdCreative> creatives;
    // The network's own consent step. The game asks the player itself (its consent popup), so by
    // default the network needs no form of its own; a configuration that requires one shows it
    // through the form presenter given to the network, and fails the step without one.
    bool consentFormRequired = false;
    // The consent information update fails, as it does offline on a remote network.
    bool consentUpdateFails = false;
};

// The answer of the consent steps when they fail.
struct LocalFormError {
    int code = 0;
    std::string message;
};

// The options of a consent information update; the defaults are what a game without special needs
// sends.
struct LocalConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// A request: the extras the network is asked to honour ("npa" = "1" for non-personalised ads).
struct LocalAdRequest {
    std::map<std::string, std::string> extras;
};

struct LocalAdError {
    int code = 0;
    std::string message;
    std::string cause;
    std::string domain;
};

class LocalAdNetwork;

// Where the network's answers run. Either way they come in the same order after the same latency.
enum class LocalAdAnswerThread {
    // A thread of the network's own delivers each answer as soon as it is due.
    Own,
    // No thread: the network's owner calls DeliverDueAnswers on the main thread every frame.
    Main,
};

// A banner: made hidden-or-shown by its owner, loaded once, placed by its size and position.
// Callbacks arrive on the network's thread; after Destroy none arrive.
class LocalBannerView {
public:
    std::function<void()> onAdLoaded;
    std::function<void(const LocalAdError&)> onAdFailedToLoad;

    LocalBannerView(LocalAdNetwork& network, std::string unitId, BannerSize size, BannerPosition position);
    ~LocalBannerView();
    LocalBannerView(const LocalBannerView&) = delete;
    LocalBannerView& operator=(const LocalBannerView&) = delete;

    void LoadAd(const LocalAdRequest& request);
    void Show();
    void Hide();
    // Lets go of the creative; no callback arrives afterwards.
    void Destroy();

    bool IsVisible() const { return visible; }
    bool IsLoaded() const;
    BannerPosition Position() const { return position; }
    BannerSize Size() const { return size; }
    // The banner's height on this screen, in pixels, whether loaded or not.
    float GetHeightInPixels() const;
    // Filled by a successful load.
    std::optional<HouseAdCreative> Creative() const;

private:
    struct Shared;
    LocalAdNetwork& network;
    std::string unitId;
    BannerSize size;
    BannerPosition position;
    bool visible = false;
    std::shared_ptr<Shared> shared;
};

// A loaded interstitial or rewarded ad. Show puts it on screen; the player closes it with the
// close control once that has appeared. Callbacks arrive on the network's thread.
class LocalFullScreenAd {
public:
    enum class Kind { Interstitial, Rewarded };

    std::function<void()> onAdShown;
    std::function<void()> onAdClosed;

    LocalFullScreenAd(LocalAdNetwork& network, Kind kind, HouseAdCreative creative, bool comesOnScreen);

    Kind AdKind() const { return kind; }
    const HouseAdCreative& Creative() const { return creative; }
    // A rewarded ad can be shown once; an interstitial too.
    bool CanShowAd() const { return !used && !destroyed; }
    // `onUserEarnedReward(type, amount)` is called (network's thread) when a rewarded ad has been
    // watched to its close control.
    void Show(std::function<void(const std::string&, double)> onUserEarnedReward = {});
    bool IsOnScreen() const { return onScreen; }
    // Advances the time on screen (main thread, once a frame while it is drawn).
    void Advance(float deltaSeconds);
    bool CloseControlVisible() const;
    // The close control: only once it has appeared.
    void Close();
    void Destroy();

private:
    LocalAdNetwork& network;
    Kind kind;
    HouseAdCreative creative;
    bool comesOnScreen;
    bool used = false;
    bool destroyed = false;
    bool onScreen = false;
    float secondsOnScreen = 0;
    std::function<void(const std::string&, double)> onReward;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class LocalAdNetwork {
public:
    // The code of an unfilled request.
    static constexpr int kNoFillCode = 3;
    using FullScreenLoadCallback =
        std::function<void(std::shared_ptr<LocalFullScreenAd>, const LocalAdError*)>;

    // What the platform offers: a thread of the network's own where there are threads.
    static constexpr LocalAdAnswerThread PlatformAnswerThread() {
        return kPlatformHasThreads ? LocalAdAnswerThread::Own : LocalAdAnswerThread::Main;
    }

    explicit LocalAdNetwork(LocalAdNetworkConfig config,
                            LocalAdAnswerThread answerThread = PlatformAnswerThread());
    // Joins the worker; answers still waiting are dropped.
    ~LocalAdNetwork();
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    const LocalAdNetworkConfig& Config() const { return config; }
    void SetTestDeviceIds(std::vector<std::string> ids);
    const std::vector<std::string>& TestDeviceIds() const { return testDeviceIds; }

    // The answer is `callback(ad, nullptr)` or `callback(nullptr, error)`, on the network's thread.
    void LoadInterstitialAd(const std::string& unitId, const LocalAdRequest& request,
                            FullScreenLoadCallback callback);
    void LoadRewardedAd(const std::string& unitId, const LocalAdRequest& request,
                        FullScreenLoadCallback callback);

    // The SDK's start: warms the network up and answers `completion` on the network's thread.
    // Loads do not wait for it, as on a remote network that starts itself on the first request.
    void Initialize(std::function<void()> completion);
    bool IsInitialized() const;

    // The consent steps. Each answers on the network's thread with null or the error.
    using ConsentCallback = std::function<void(const LocalFormError*)>;
    void RequestConsentInfoUpdate(const LocalConsentRequestParameters& parameters, ConsentCallback callback);
    // Shows the network's consent form when its consent is required and not yet obtained (after an
    // update), and answers once the form has been answered; otherwise answers at once.
    void LoadAndShowConsentFormIfRequired(ConsentCallback callback);
    // Whether ads may be requested: the consent information is up to date and the network's
    // consent is not required or has been obtained.
    bool CanRequestAds() const;
    // Shows the form and calls `answered` once the player has answered it (main thread). Without
    // one a required form cannot be shown.
    using ConsentFormPresenter = std::function<void(std::function<void()> answered)>;
    void SetConsentFormPresenter(ConsentFormPresenter presenter);

    // Every request made so far (main thread), for checks of what was asked.
    struct RequestRecord {
        std::string unitId;
        LocalAdRequest request;
    };
    std::vector<RequestRecord> Requests() const;
    // Answers not yet delivered, the one being delivered included.
    std::size_t PendingAnswers() const;

    LocalAdAnswerThread AnswerThread() const { return answerThread; }
    // With LocalAdAnswerThread::Main, on the main thread once a frame: runs every answer that is due,
    // those that the answers post and that are due at once included. Does nothing with a thread of
    // the network's own.
    void DeliverDueAnswers();

    // For the network's own objects: decides a request's outcome now (in request order) and
    // records it.
    struct Outcome {
        bool filled;
        bool empty;
        HouseAdCreative creative;
        bool comesOnScreen;
    };
    Outcome Decide(const std::string& unitId, const LocalAdRequest& request);
    // Runs `answer` on the network's thread (or its main-thread delivery) after `delay`.
    void Post(std::chrono::milliseconds delay, std::function<void()> answer);
    static LocalAdError NoFill();

private:
    void Load(LocalFullScreenAd::Kind kind, const std::string& unitId, const LocalAdRequest& request,
              FullScreenLoadCallback callback);
    void Run();
    // Runs the answer that is due first by `now`, unlocking `lock` while it runs; false when none
    // is due.
    bool RunDueAnswer(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point now);

    struct Answer {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order;
        std::function<void()> run;
    };

    LocalAdNetworkConfig config;
    LocalAdAnswerThread answerThread;
    std::vector<std::string> testDeviceIds;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::vector<Answer> answers;
    std::vector<RequestRecord> requests;
    std::mt19937 random;
    std::size_t nextCreative = 0;
    std::uint64_t nextOrder = 0;
    std::size_t running = 0;
    bool initialized = false;
    bool consentInfoUpdated = false;
    bool consentObtained = false;
    ConsentFormPresenter consentFormPresenter;
    bool stopping = false;
    // Only with LocalAdAnswerThread::Own.
    std::thread worker;
};

} // namespace Tovan::Fieldkit
