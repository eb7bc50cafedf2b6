// The local ad network's delivery of answers, by its own thread and on the main thread where the
// platform has no threads: the same order (due first, then posting order), never before the
// latency, and on the thread the mode promises; and the game's host delivering them every frame.
#include "ads/sdk/LocalAdNetwork.h"

#include "ads/LocalAdNetworkHost.h"
#include "platform/scene/Scene.h"
#include "tests/ads/AnswerThreads.h"

#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Tovan::Fieldkit {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Delivery {
    std::string label;
    Clock::duration after;
    std::thread::id thread;
};

// Records each answer as it runs, from whichever thread runs it.
class DeliveryLog {
public:
    explicit DeliveryLog(Clock::time_point start) : start(start) {}

    std::function<void()> Answer(std::string label) {
        return [this, label = std::move(label)] {
            std::lock_guard lock(mutex);
            deliveries.push_back({label, Clock::now() - start, std::this_thread::get_id()});
        };
    }
    std::vector<Delivery> Deliveries() const {
        std::lock_guard lock(mutex);
        return deliveries;
    }

private:
    Clock::time_point start;
    mutable std::mutex mutex;
    std::vector<Delivery> deliveries;
};

// Delivers (where that is the main thread's job) until nothing is pending; whether it got there.
bool DeliverAll(LocalAdNetwork& network) {
    for (int spin = 0; spin < 3000; ++spin) {
        network.DeliverDueAnswers();
        if (network.PendingAnswers() == 0) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

class LocalAdNetworkDeliveryTest : public ::testing::TestWithParam<LocalAdAnswerThread> {};

INSTANTIATE_TEST_SUITE_P(BothAnswerThreads, LocalAdNetworkDeliveryTest, BothAnswerThreads(),
                         AnswerThreadCaseName);

TEST_P(LocalAdNetworkDeliveryTest, AnswersComeDueFirstThenInPostingOrderNeverEarly) {
    LocalAdNetworkConfig config;
    config.latency = 40ms;
    LocalAdNetwork network(config, GetParam());
    EXPECT_EQ(network.AnswerThread(), GetParam());
    const Clock::time_point start = Clock::now();
    DeliveryLog log(start);
    const std::vector<std::pair<std::string, std::chrono::milliseconds>> posted = {
        {"late", 60ms}, {"first-of-two", 20ms}, {"second-of-two", 20ms}, {"at-once", 0ms}};
    for (const auto& [label, delay] : posted) {
        network.Post(delay, log.Answer(label));
    }
    bool initialized = false;
    network.Initialize([&] { initialized = true; });
    ASSERT_TRUE(DeliverAll(network));

    const std::vector<Delivery> deliveries = log.Deliveries();
    std::vector<std::string> order;
    for (const Delivery& delivery : deliveries) {
        order.push_back(delivery.label);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"at-once", "first-of-two", "second-of-two", "late"}));
    for (const Delivery& delivery : deliveries) {
        for (const auto& [label, delay] : posted) {
            if (label == delivery.label) {
                EXPECT_GE(delivery.after, delay) << label << " came early";
            }
        }
        const bool onMainThread = delivery.thread == std::this_thread::get_id();
        EXPECT_EQ(onMainThread, GetParam() == LocalAdAnswerThread::Main) << delivery.label;
    }
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_GE(Clock::now() - start, config.latency);
}

// Answers posted while the network's thread waits for the first one grow the queue under it; its
// wait must not go on reading a deadline that has moved (the sanitizer run reports it if it does).
TEST(LocalAdNetworkThreadTest, AnswersPostedWhileItWaitsForAnEarlierOneAllCome) {
    LocalAdNetwork network(LocalAdNetworkConfig{}, LocalAdAnswerThread::Own);
    DeliveryLog log(Clock::now());
    network.Post(30ms, log.Answer("first"));
    std::this_thread::sleep_for(5ms);
    for (int i = 0; i < 200; ++i) {
        network.Post(40ms, log.Answer("later"));
    }
    ASSERT_TRUE(DeliverAll(network));
    const std::vector<Delivery> deliveries = log.Deliveries();
    ASSERT_EQ(deliveries.size(), 201u);
    EXPECT_EQ(deliveries.front().label, "first");
}

TEST(LocalAdNetworkMainThreadTest, AnswersWaitForTheDeliveryAndTheirOwnAnswersComeWithThem) {
    LocalAdNetworkConfig config;
    config.latency = 0ms;
    LocalAdNetwork network(config, LocalAdAnswerThread::Main);
    std::vector<std::string> seen;
    network.Post(0ms, [&] {
        seen.push_back("outer");
        network.Post(0ms, [&] { seen.push_back("inner"); });
    });
    network.Post(1h, [&] { seen.push_back("much later"); });
    std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(seen.empty()) << "nothing runs without the main thread's delivery";
    EXPECT_EQ(network.PendingAnswers(), 2u);

    network.DeliverDueAnswers();
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(network.PendingAnswers(), 1u) << "the answer not yet due stays, and goes with the network";
}

TEST(LocalAdNetworkMainThreadTest, TheDeliveryDoesNothingWhereTheNetworkHasItsOwnThread) {
    LocalAdNetworkConfig config;
    config.latency = 0ms;
    LocalAdNetwork network(config, LocalAdAnswerThread::Own);
    std::mutex mutex;
    std::thread::id ranOn;
    network.Post(0ms, [&] {
        std::lock_guard lock(mutex);
        ranOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(DeliverAll(network));
    std::lock_guard lock(mutex);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(LocalAdNetworkMainThreadTest, TheHostDeliversItsNetworksAnswersFrameByFrame) {
    Scene scene;
    auto* host = scene.CreateObject("local_ad_network").AddComponent<LocalAdNetworkHost>();
    LocalAdNetworkConfig config;
    config.latency = 20ms;
    host->Host(config, LocalAdAnswerThread::Main);
    ASSERT_EQ(scene.Service<LocalAdNetwork>(), host->Network());
    bool initialized = false;
    host->Network()->Initialize([&] { initialized = true; });
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < 3000 && !initialized; ++frame) {
        scene.RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(initialized);
    EXPECT_GE(Clock::now() - start, config.latency);
}

} // namespace
} // namespace Tovan::Fieldkit
