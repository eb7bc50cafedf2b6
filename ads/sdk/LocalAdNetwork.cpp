// LocalAdNetwork: the seeded outcomes of requests and the delivery of answers, by a worker thread
// or on the main thread.
#include "ads/sdk/LocalAdNetwork.h"

#include <algorithm>

namespace Tovan::Fieldkit {

// The generator is seeded from the member, since the parameter has already been moved from. The
// thread starts in the body, when every member that Run uses has been constructed.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkConfig config, LocalAdAnswerThread answerThread)
    : config(std::move(config)), answerThread(answerThread), random(this->config.seed) {
    if (answerThread == LocalAdAnswerThread::Own) {
        worker = std::thread([this] { Run(); });
    }
}

LocalAdNetwork::~LocalAdNetwork() {
    {
        // Setting the flag under the mutex keeps the worker from missing it between its test of
        // `stopping` and its wait.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) {
        // The worker uses this object's members, so it must end before they are destroyed. An
        // answer already running is finished first.
        worker.join();
    }
}

void LocalAdNetwork::SetTestDeviceIds(std::vector<std::string> ids) {
    testDeviceIds = std::move(ids);
}

LocalAdError LocalAdNetwork::NoFill() {
    return {kNoFillCode, "No fill.", "No house ad was chosen for this request", "local.ads"};
}

// Called when the request is made, not when it is answered, so latency cannot change which request
// gets which outcome.
LocalAdNetwork::Outcome LocalAdNetwork::Decide(const std::string& unitId, const LocalAdRequest& request) {
    std::lock_guard lock(mutex);
    requests.push_back({unitId, request});
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Outcome outcome{};
    // Draws lie in [0, 1), so a rate of 1 always passes and a rate of 0 never does. All three are
    // drawn for every request, filled or not, which keeps later outcomes at the same place in the
    // seeded sequence.
    outcome.filled = unit(random) < config.fillRate;
    outcome.comesOnScreen = unit(random) < config.showRate;
    outcome.empty = unit(random) < config.emptyAnswerRate;
    if (config.creatives.empty()) {
        outcome.creative = {"Hueset", "Colour a picture today", nullptr};
    } else {
        // Taken in rotation: with three creatives, requests 0, 1, 2, 3 get creatives 0, 1, 2, 0.
        // Unfilled requests use up a turn as well.
        outcome.creative = config.creatives[nextCreative++ % config.creatives.size()];
    }
    return outcome;
}

void LocalAdNetwork::Post(std::chrono::milliseconds delay, std::function<void()> answer) {
    {
        std::lock_guard lock(mutex);
        // The growing order number settles ties between equal due times. An answer posted at 100
        // ms without delay is due before one posted at 0 ms with 300 ms latency.
        answers.push_back({std::chrono::steady_clock::now() + delay, nextOrder++, std::move(answer)});
    }
    // Wakes a worker that may be sleeping towards a later deadline than the new answer's.
    wake.notify_all();
}

void LocalAdNetwork::LoadInterstitialAd(const std::string& unitId, const LocalAdRequest& request,
                                        FullScreenLoadCallback callback) {
    Load(LocalFullScreenAd::Kind::Interstitial, unitId, request, std::move(callback));
}

void LocalAdNetwork::LoadRewardedAd(const std::string& unitId, const LocalAdRequest& request,
                                    FullScreenLoadCallback callback) {
    Load(LocalFullScreenAd::Kind::Rewarded, unitId, request, std::move(callback));
}

void LocalAdNetwork::Load(LocalFullScreenAd::Kind kind, const std::string& unitId,
                          const LocalAdRequest& request, FullScreenLoadCallback callback) {
    Outcome outcome = Decide(unitId, request);
    Post(config.latency, [this, kind, outcome, callback = std::move(callback)] {
        if (!outcome.filled) {
            // The error is a local of this answer, so the callback must copy whatever it wants to
            // keep.
            LocalAdError error = NoFill();
            callback(nullptr, &error);
            return;
        }
        if (outcome.empty) {
            callback(nullptr, nullptr);
            return;
        }
        callback(std::make_shared<LocalFullScreenAd>(*this, kind, outcome.creative, outcome.comesOnScreen),
                 nullptr);
    });
}

void LocalAdNetwork::Initialize(std::function<void()> completion) {
    Post(config.latency, [this, completion = std::move(completion)] {
        {
            std::lock_guard lock(mutex);
            initialized = true;
        }
        // An empty completion is allowed; UMPController passes one. It is called after the lock is
        // released, so it may use the network.
        if (completion) {
            completion();
        }
    });
}

bool LocalAdNetwork::IsInitialized() const {
    std::lock_guard lock(mutex);
    return initialized;
}

void LocalAdNetwork::RequestConsentInfoUpdate(const LocalConsentRequestParameters&,
                                              ConsentCallback callback) {
    Post(config.latency, [this, callback = std::move(callback)] {
        if (config.consentUpdateFails) {
            LocalFormError error{2,
                                 "Consent information could not be updated: the network cannot be reached"};
            callback(&error);
            return;
        }
        {
            // Set before the callback, so that a caller who goes straight on to the form step
            // finds the information up to date. A failed update leaves the flag as it was.
            std::lock_guard lock(mutex);
            consentInfoUpdated = true;
        }
        callback(nullptr);
    });
}

void LocalAdNetwork::LoadAndShowConsentFormIfRequired(ConsentCallback callback) {
    bool formNeeded = false;
    ConsentFormPresenter presenter;
    {
        // The state and the presenter are copied under the lock and used after it: the presenter's
        // `answered` callback locks the same non-recursive mutex, and would deadlock if it were
        // called while this lock was held.
        std::lock_guard lock(mutex);
        formNeeded = consentInfoUpdated && config.consentFormRequired && !consentObtained;
        presenter = consentFormPresenter;
    }
    if (!formNeeded) {
        // Posted even without delay, so the callback arrives the way other answers do and not from
        // inside this call.
        Post(std::chrono::milliseconds{0}, [callback = std::move(callback)] { callback(nullptr); });
        return;
    }
    if (!presenter) {
        Post(std::chrono::milliseconds{0}, [callback = std::move(callback)] {
            LocalFormError error{1, "The consent form is required but cannot be shown: no form is set up"};
            callback(&error);
        });
        return;
    }
    // The lambda moves the stored callback onwards, so `answered` must be called no more than
    // once.
    presenter([this, callback = std::move(callback)]() mutable {
        {
            std::lock_guard lock(mutex);
            consentObtained = true;
        }
        Post(std::chrono::milliseconds{0}, [callback = std::move(callback)] { callback(nullptr); });
    });
}

bool LocalAdNetwork::CanRequestAds() const {
    std::lock_guard lock(mutex);
    // With the default configuration a successful update is enough; when a form is required, it
    // must have been answered too.
    return consentInfoUpdated && (!config.consentFormRequired || consentObtained);
}

void LocalAdNetwork::SetConsentFormPresenter(ConsentFormPresenter presenter) {
    std::lock_guard lock(mutex);
    consentFormPresenter = std::move(presenter);
}

std::vector<LocalAdNetwork::RequestRecord> LocalAdNetwork::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

std::size_t LocalAdNetwork::PendingAnswers() const {
    std::lock_guard lock(mutex);
    // An answer leaves the queue before it runs, so `running` adds the one in progress.
    return answers.size() + running;
}

void LocalAdNetwork::DeliverDueAnswers() {
    if (answerThread != LocalAdAnswerThread::Main) {
        return;
    }
    std::unique_lock lock(mutex);
    // The clock is read anew each round, so an answer posted without delay by another answer is
    // delivered in the same call.
    while (!stopping && RunDueAnswer(lock, std::chrono::steady_clock::now())) {
    }
}

// The caller must hold `lock`, and holds it again on return, but the queue may have changed in
// between, so iterators taken before the call are no longer valid.
bool LocalAdNetwork::RunDueAnswer(std::unique_lock<std::mutex>& lock,
                                  std::chrono::steady_clock::time_point now) {
    // Due first; answers due together keep their posting order.
    auto next = std::min_element(answers.begin(), answers.end(), [](const Answer& a, const Answer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == answers.end() || next->due > now) {
        return false;
    }
    // Moved out and erased while still locked, because a Post during the run may reallocate the
    // vector and invalidate `next`.
    std::function<void()> run = std::move(next->run);
    answers.erase(next);
    ++running;
    // The answer may post further answers or ask for the requests, so it runs unlocked.
    lock.unlock();
    run();
    lock.lock();
    --running;
    return true;
}

void LocalAdNetwork::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        // After each delivered answer the loop starts over, testing `stopping` and looking for the
        // earliest answer again.
        if (RunDueAnswer(lock, std::chrono::steady_clock::now())) {
            continue;
        }
        if (answers.empty()) {
            // With no deadline to wait for, only Post or the destructor ends this sleep; a
            // spurious wake-up just goes round the loop.
            wake.wait(lock);
            continue;
        }
        auto next = std::min_element(answers.begin(), answers.end(),
                                     [](const Answer& a, const Answer& b) { return a.due < b.due; });
        // A copy: the wait reads its deadline again after each wake-up, and an answer posted
        // meanwhile may have moved the queue's elements.
        const std::chrono::steady_clock::time_point due = next->due;
        // Returns at the deadline or at an earlier notification. Either way the loop looks again,
        // so a newly posted answer that is due sooner is not held up.
        wake.wait_until(lock, due);
    }
}

} // namespace Tovan::Fieldkit
