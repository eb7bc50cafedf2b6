// FieldkitManager makes the ads manager under itself once and hands it its scene objects, and
// its handlers reach the manager and the platform's link opener.
#include "ads/FieldkitManager.h"

#include "MobileAdsFixture.h"
#include "tests/support/RecordingBackend.h"

#include <gtest/gtest.h>

namespace Tovan::Fieldkit {
namespace {

// Checks how FieldkitManager creates the ads manager and passes calls on to it and to the
// platform. MakeFieldkit builds the component on the shared ads scene, and the tests then look at
// its child object, the singleton, the consent state or the addresses a recording platform
// received. Settings that steer the ads manager's start-up are changed before MakeFieldkit,
// because activating the object already creates that manager.
class FieldkitFixture : public MobileAdsFixture {
public:
    FieldkitManager& MakeFieldkit() {
        SceneObject& object = ui.scene.CreateObject("fieldkit");
        // Kept inactive until the popup and the loading object are assigned, so that activation
        // finds both and can hand them on.
        object.SetActive(false);
        fieldkit = object.AddComponent<FieldkitManager>();
        fieldkit->adsConsentPopup = popup;
        fieldkit->adsLoadingIntercept = loading;
        object.SetActive(true);
        return *fieldkit;
    }

    FieldkitManager* fieldkit = nullptr;
};

TEST(FieldkitManagerTest, MakesTheAdsManagerUnderItselfWithItsSceneObjects) {
    FieldkitFixture f;
    EXPECT_EQ(MobileAdsManager::Instance(), nullptr);
    EXPECT_FALSE(f.logs.ContainsText("[SingletonComponent]")) << "no manager is no fault";
    FieldkitManager& fieldkit = f.MakeFieldkit();
    // Needs no frame first: the child exists as soon as MakeFieldkit returns. The assertion also
    // guards the front() call below.
    ASSERT_EQ(fieldkit.Object().Children().size(), 1u);
    SceneObject& child = *fieldkit.Object().Children().front();
    EXPECT_EQ(child.Name(), "MobileAdsManager");
    auto* manager = child.GetComponent<MobileAdsManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(MobileAdsManager::Exists());
    EXPECT_EQ(manager->consentPopup, f.popup);
    EXPECT_EQ(manager->loadingObj, f.loading);

    // A second one, as a scene loaded again would bring, leaves the first manager alone.
    f.MakeFieldkit();
    // The fixture's pointer now names the second component, while the local reference still names
    // the first.
    EXPECT_TRUE(f.fieldkit->Object().Children().empty());
    EXPECT_EQ(MobileAdsManager::Instance(), manager);
}

TEST(FieldkitManagerTest, TheConsentChoicesAndRemoveAdsReachTheManager) {
    FieldkitFixture f;
    f.Settings().consentSetting = ConsentSetting::RequireAll;
    FieldkitManager& fieldkit = f.MakeFieldkit();
    f.Frame();
    // Answers the start-up's web request by hand; the frame after it brings up the consent popup.
    f.web.Succeed("ok");
    f.Frame();
    ASSERT_TRUE(f.popup->ActiveSelf());
    // 3 is not a valid choice and must leave the status Unknown, whereas 1 is taken as
    // Personalized.
    fieldkit.SetConsentStatus(3);
    EXPECT_EQ(MobileAdsManager::Instance()->ConsentStatus(), ConsentType::Unknown);
    fieldkit.SetConsentStatus(1);
    EXPECT_EQ(MobileAdsManager::Instance()->ConsentStatus(), ConsentType::Personalized);
    // Holds without another frame, so the accepted choice completes the initialization within the
    // call.
    EXPECT_TRUE(MobileAdsManager::Instance()->IsInitialized());
    fieldkit.RemoveAds();
    EXPECT_TRUE(MobileAdsManager::Instance()->AdsRemoved());
}

// One row gives the two addresses, whether the platform manages to open one, and the expected
// outcome. An empty warning means that the log is not checked.
struct PolicyCase {
    const char* name;
    const char* sceneUrl;
    const char* settingsUrl;
    bool opens;
    const char* opened; // empty: nothing is handed to the platform
    const char* warning;
};

class PrivacyPolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(PrivacyPolicyTest, OpensThePolicyThroughThePlatform) {
    const PolicyCase& c = GetParam();
    // Declared before the fixture so that it outlives the scene, which keeps a pointer to it.
    Testing::RecordingBackend platform;
    platform.opens = c.opens;
    FieldkitFixture f;
    f.ui.scene.SetService<IPlatformBackend>(&platform);
    // Set after the fixture is built, because its constructor resets the settings.
    f.Settings().privacyPolicyUrl = c.settingsUrl;
    FieldkitManager& fieldkit = f.MakeFieldkit();
    // Assigned after activation, so the handler has to read it at the time of the call.
    fieldkit.privacyPolicyUrl = c.sceneUrl;
    fieldkit.OpenPrivacyPolicy();
    if (*c.opened == '\0') {
        EXPECT_TRUE(platform.openedUrls.empty());
    } else {
        // Compares the whole list, so opening a second address or the same one twice fails too.
        EXPECT_EQ(platform.openedUrls, std::vector<std::string>{c.opened});
    }
    if (*c.warning != '\0') {
        EXPECT_TRUE(f.logs.Contains(LogLevel::Warning, c.warning)) << c.warning;
    }
}

// The scene's address wins when both are set, and the settings' one is used when the scene's is
// empty. In NotOpened the address is still recorded, because the platform was asked and refused,
// and the warning quotes it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PrivacyPolicyTest,
    ::testing::Values(
        PolicyCase{"FromTheSettings", "", "https://policy.test/", true, "https://policy.test/", ""},
        PolicyCase{"TheScenesFirst", "https://scene.test/", "https://policy.test/", true,
                   "https://scene.test/", ""},
        PolicyCase{"None", "", "", true, "", "[FieldkitManager] This build has no privacy policy"},
        PolicyCase{"NotOpened", "", "https://policy.test/", false, "https://policy.test/",
                   "[FieldkitManager] Could not open the privacy policy \"https://policy.test/\""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tovan::Fieldkit
