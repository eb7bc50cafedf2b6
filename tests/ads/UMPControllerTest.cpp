// The network's own consent step run by UMPController in a scene: the SDK starts only after an
// up-to-date consent information and, where the network requires one, an answered form; every
// failure is logged at error level and ends the step without starting the SDK.
#include "ads/UMPController.h"

#include "tests/ads/AnswerThreads.h"
#include "tests/ads/MobileAdsFixture.h"

#include <gtest/gtest.h>
#include <tuple>

namespace Tovan::Fieldkit {
namespace {

struct ConsentCase {
    const char* name;
    bool formRequired;
    bool updateFails;
    bool presenterSet;
    UMPController::Step step;
    bool formShown;
    bool sdkStarted;
    const char* errorLine;
};

// Each case runs with the network's own thread and with its answers on the main thread.
class UMPControllerTest : public ::testing::TestWithParam<std::tuple<ConsentCase, LocalAdAnswerThread>> {};

TEST_P(UMPControllerTest, StartsTheSdkOnlyOnceConsentAllowsIt) {
    const auto& [c, answers] = GetParam();
    LocalAdNetworkConfig config = InstantNetwork();
    config.consentFormRequired = c.formRequired;
    config.consentUpdateFails = c.updateFails;
    MobileAdsFixture f(config, answers);
    bool formShown = false;
    if (c.presenterSet) {
        f.network.SetConsentFormPresenter([&formShown](std::function<void()> answered) {
            formShown = true;
            answered();
        });
    }
    auto* controller = f.ui.scene.CreateObject("ump").AddComponent<UMPController>();
    f.Frame();
    EXPECT_NE(controller->CurrentStep(), UMPController::Step::NotStarted);
    ASSERT_TRUE(f.Settle());

    EXPECT_EQ(controller->CurrentStep(), c.step);
    EXPECT_EQ(formShown, c.formShown);
    EXPECT_EQ(f.network.IsInitialized(), c.sdkStarted);
    if (c.errorLine != nullptr) {
        EXPECT_TRUE(f.logs.Contains(LogLevel::Error, std::string("[UMPController] ") + c.errorLine));
    } else {
        EXPECT_FALSE(f.logs.Contains(LogLevel::Error, "[UMPController]"));
    }
}

const ConsentCase kCases[] = {
    {"NoFormNeeded", false, false, false, UMPController::Step::Done, false, true, nullptr},
    {"FormRequiredAndAnswered", true, false, true, UMPController::Step::Done, true, true, nullptr},
    {"FormRequiredWithoutAForm", true, false, false, UMPController::Step::Failed, false, false,
     "The consent form is required but cannot be shown: no form is set up"},
    {"UpdateFails", false, true, true, UMPController::Step::Failed, false, false,
     "Consent information could not be updated: the network cannot be reached"},
};

INSTANTIATE_TEST_SUITE_P(Consent, UMPControllerTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), BothAnswerThreads()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    AnswerThreadName(std::get<1>(info.param));
                         });

TEST(UMPControllerLifetimeTest, AControllerGoneBeforeTheAnswerIsLeftAlone) {
    // The answer must come after the controller has gone: an instant network can answer both
    // steps within the first frame, before the test gets to destroy it.
    LocalAdNetworkConfig slow = InstantNetwork();
    slow.latency = std::chrono::milliseconds(300);
    MobileAdsFixture f(slow);
    SceneObject& object = f.ui.scene.CreateObject("ump");
    object.AddComponent<UMPController>();
    f.Frame();
    f.ui.scene.Destroy(object);
    ASSERT_TRUE(f.Settle());
    EXPECT_FALSE(f.network.IsInitialized()) << "the step ended with its controller";
}

TEST(UMPControllerLifetimeTest, WithoutANetworkThereIsNothingToRun) {
    Testing::UITestScene ui{400, 400};
    auto* controller = ui.scene.CreateObject("ump").AddComponent<UMPController>();
    ui.Frame();
    EXPECT_EQ(controller->CurrentStep(), UMPController::Step::Failed);
}

} // namespace
} // namespace Tovan::Fieldkit
