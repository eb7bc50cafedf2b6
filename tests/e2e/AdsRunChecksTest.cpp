// Reads back what the game left after its runs with ads: the shots, checked pixel by pixel, and
// the ads save file. Outside the consent area: the banner along the bottom with the screens
// standing above it, the interstitial card covering the home screen at the third level start,
// and the level on screen once it closed; once ads are removed, the settings row says so and a
// restart has no banner but the reward button. Inside the area: the consent popup over the home
// screen, and after a restart the saved choice and no popup.
#include "app/GameLook.h"
#include "persistence/Utils.h"
#include "tests/platform/ScreenshotPixels.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Tovan {
namespace {

using namespace Hueset::GameLook;
using Testing::DecodeScreenshot;
using Testing::NearColor;
using Testing::PixelFromTop;

const std::filesystem::path kShots = HUESET_E2E_SHOTS;
const std::filesystem::path kAdsData = HUESET_E2E_ADS_DATA;
const std::filesystem::path kConsentData = HUESET_E2E_ADS_CONSENT_DATA;
constexpr int kTolerance = 4;

// Places in the 720 x 1280 window. The banner is 90 pixels high at the bottom edge.
constexpr float kBannerTop = 1280 - 90;
// The swatch row stands 90 pixels higher than without a banner (1180).
constexpr float kSwatchRow = 1090;
// Left of the digits, inside the first two swatches' discs.
constexpr float kFirstSwatchX = 81.33f - 30;
constexpr float kSecondSwatchX = 204 - 30;

TexturePtr Shot(const char* name) {
    TexturePtr shot = DecodeScreenshot(kShots / name);
    EXPECT_TRUE(shot) << name;
    return shot;
}

// Whether a row within `from`..`to` (from the top) at `x` shows `color`.
bool ColorInRows(const Texture& shot, float x, float from, float to, Color color) {
    for (float y = from; y <= to; ++y) {
        if (NearColor(PixelFromTop(shot, x, y), color, kTolerance)) {
            return true;
        }
    }
    return false;
}

// A strong red and a strong blue: tiny's first two palette colours.
bool Reddish(Color32 c) {
    return c.r > c.g + 60 && c.r > c.b + 60;
}
bool Bluish(Color32 c) {
    return c.b > c.r + 60 && c.b > c.g + 20;
}

void ExpectBannerAlongTheBottom(const Texture& shot) {
    EXPECT_TRUE(ColorInRows(shot, 700, kBannerTop - 3, kBannerTop + 3, kHairline)) << "the banner's top line";
    EXPECT_TRUE(NearColor(PixelFromTop(shot, 700, 1265), kCard, kTolerance)) << "the banner's strip";
}

TEST(AdsOutsideTheArea, TheGameScreenStandsAboveTheBanner) {
    TexturePtr shot = Shot("ads-game-banner.png");
    ASSERT_TRUE(shot);
    ExpectBannerAlongTheBottom(*shot);
    EXPECT_TRUE(Reddish(PixelFromTop(*shot, kFirstSwatchX, kSwatchRow))) << "the first swatch, moved up";
    EXPECT_TRUE(Bluish(PixelFromTop(*shot, kSecondSwatchX, kSwatchRow))) << "the second swatch, moved up";
    EXPECT_TRUE(NearColor(PixelFromTop(*shot, kSecondSwatchX, 1180), kCard, kTolerance))
        << "where the swatches stand without a banner is the panel";
}

TEST(AdsOutsideTheArea, TheHomeScreensTabBarStandsAboveTheBanner) {
    TexturePtr shot = Shot("ads-home-banner.png");
    ASSERT_TRUE(shot);
    ExpectBannerAlongTheBottom(*shot);
    // The tab bar, 176 units (117 pixels) high, ends where the banner begins.
    EXPECT_TRUE(ColorInRows(*shot, 700, kBannerTop - 117 - 3, kBannerTop - 117 + 3, kHairline))
        << "the tab bar's top line";
}

TEST(AdsOutsideTheArea, TheInterstitialCoversTheHomeScreenUntilItIsClosed) {
    TexturePtr home = Shot("ads-home-banner.png");
    TexturePtr ad = Shot("ads-interstitial.png");
    ASSERT_TRUE(home && ad);
    // The coins' chip in the home screen's header.
    EXPECT_TRUE(NearColor(PixelFromTop(*home, 470, 66), kChip, 12));
    EXPECT_TRUE(NearColor(PixelFromTop(*ad, 470, 66), kPaper, kTolerance)) << "the ad's backdrop hides it";
    // The card, 880 x 1040 units in the middle.
    EXPECT_TRUE(NearColor(PixelFromTop(*ad, 80, 640), kCard, kTolerance));
    EXPECT_TRUE(NearColor(PixelFromTop(*ad, 40, 640), kPaper, kTolerance));
    // The close control is not there yet, and the banner is under the card's backdrop.
    EXPECT_TRUE(NearColor(PixelFromTop(*ad, 656, 64), kPaper, kTolerance));
    EXPECT_TRUE(NearColor(PixelFromTop(*ad, 700, kBannerTop), kPaper, kTolerance));
}

TEST(AdsOutsideTheArea, TheThirdLevelStartsOnceTheInterstitialHasClosed) {
    TexturePtr shot = Shot("ads-level3.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Reddish(PixelFromTop(*shot, kFirstSwatchX, kSwatchRow)));
    ExpectBannerAlongTheBottom(*shot);
}

TEST(AdsRemoved, TheSettingsRowSaysOffAndARestartHasOnlyTheRewardButton) {
    TexturePtr settings = Shot("ads-removed-settings.png");
    TexturePtr restart = Shot("ads-removed-restart.png");
    ASSERT_TRUE(settings && restart);
    // The banner is gone at once, under the popup's dim too: the bottom edge shows the tab bar.
    EXPECT_FALSE(ColorInRows(*settings, 700, kBannerTop - 3, kBannerTop + 3, kHairline));
    // Without the banner the game screen reaches the bottom edge again.
    EXPECT_TRUE(Reddish(PixelFromTop(*restart, kFirstSwatchX, 1180))) << "the first swatch, back in place";
    EXPECT_FALSE(ColorInRows(*restart, 700, kBannerTop - 3, kBannerTop + 3, kHairline)) << "no banner";
    // The reward button: pale violet, left of the coins.
    EXPECT_TRUE(NearColor(PixelFromTop(*restart, 470 - 22, 58), kAccentPale, kTolerance))
        << "the reward button";
    std::optional<JSONNode> save = Fieldkit::Utils::LoadSaveFile((kAdsData / "SaveFiles").string(), "ads");
    ASSERT_TRUE(save) << "no ads save file";
    EXPECT_TRUE((*save)["ads_removed"].AsBool());
}

// The consent popup's panel (1060 units high on the popups' canvas, drawn at 2/3) is centred, so
// its choices sit 760 and 847 pixels down; the checks look left of their labels.
TEST(AdsInsideTheArea, TheConsentPopupAsksOverTheHomeScreen) {
    TexturePtr shot = Shot("ads-consent.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(NearColor(PixelFromTop(*shot, 170, 760), kPrimary, kTolerance)) << "ads picked for me";
    EXPECT_TRUE(NearColor(PixelFromTop(*shot, 170, 847), kSecondary, kTolerance))
        << "the same ads for everyone";
    EXPECT_FALSE(NearColor(PixelFromTop(*shot, 10, 640), kPaper, kTolerance))
        << "the screens behind are dimmed";
}

TEST(AdsInsideTheArea, AfterARestartTheChoiceIsKeptAndNotAskedAgain) {
    TexturePtr shot = Shot("ads-consent-restart.png");
    ASSERT_TRUE(shot);
    EXPECT_FALSE(NearColor(PixelFromTop(*shot, 170, 760), kPrimary, kTolerance)) << "no consent popup";
    ExpectBannerAlongTheBottom(*shot);
    std::optional<JSONNode> save =
        Fieldkit::Utils::LoadSaveFile((kConsentData / "SaveFiles").string(), "ads");
    ASSERT_TRUE(save) << "no ads save file";
    // The same ads for everyone: non-personalised.
    EXPECT_EQ((*save)["consent_status"].AsInt(), 2);
    EXPECT_FALSE((*save)["ads_removed"].AsBool());
}

} // namespace
} // namespace Tovan
