// Draws the house ads headless in a portrait and a landscape window: the full-screen ad once its
// close control has appeared, with the creative's picture, and a banner along the bottom edge
// over the screens. With HUESET_SCREENSHOT_DIR set, the shots are kept there for looking at.
#include "ads/HouseAdView.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "app/GameLook.h"
#include "app/HouseAdBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"
#include "ui/UIBuilder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Tovan::Fieldkit {
namespace {

using namespace Hueset;
using B = HouseAdBuilder;
// How far a channel of a shot may lie from the expected colour before a check fails.
constexpr int kTolerance = 3;
// Creative() paints with this colour and both tests look for it, so finding it in a shot shows the
// picture itself was drawn.
constexpr Color kSky = Color::FromBytes(110, 170, 235);

void ExpectColor(const Texture& image, float x, float yFromTop, Color expected, const char* what) {
    Tovan::Testing::ExpectPixelColor(image, x, yFromTop, expected, kTolerance, what);
}

// The bottom 16 of the 64 rows are green and the rest sky, so the middle of the picture (row 32)
// is sky, where both tests sample. Point filtering keeps the two bands from blending.
HouseAdCreative Creative() {
    auto picture = std::make_shared<Texture>(64, 64, FilterMode::Point);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            picture->SetPixel(x, y, y < 16 ? Color::FromBytes(72, 150, 90) : kSky);
        }
    }
    return {"Try Animals", "Forty pictures waiting for your colours", picture};
}

class HouseAdScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    // Members initialise in the order they are declared: scale and run both read width and height,
    // so these two must stay above them.
    int width = GetParam().first;
    int height = GetParam().second;
    // The canvas keeps its 1080-unit shorter side.
    float scale = static_cast<float>(std::min(width, height)) / 1080.0f;
    Tovan::Testing::HeadlessRun run{fmt::format("house-ad-{}x{}", width, height), width, height};

    void TearDown() override { run.KeepShots(fmt::format("house-ad-{}x{}", width, height)); }

    // Call this before building an ad: the paper background goes in first, and the ad added to the
    // returned object is drawn over it. The scene owns the object.
    SceneObject& Screens(Scene& scene) {
        SceneObject& screens = scene.CreateObject("screens");
        auto* canvas = screens.AddComponent<Canvas>();
        canvas->scaleMode = Canvas::ScaleMode::ShorterSide;
        SceneObject& background = screens.CreateChild("background");
        UIBuilder::Stretch(background);
        background.AddComponent<UIImage>()->SetColor(GameLook::kPaper);
        return screens;
    }
};

TEST_P(HouseAdScreenshotTest, TheFullScreenAdShowsItsCreativeAndItsCloseControlAppearsLater) {
    LocalAdNetworkConfig config;
    config.latency = std::chrono::milliseconds(0);
    // The early shot is taken after three frames, well inside this half second, and the later one
    // after a further full second. A change to the delay has to keep it between those two moments.
    config.closeControlDelaySeconds = 0.5f;
    LocalAdNetwork network(config);
    LocalFullScreenAd ad(network, LocalFullScreenAd::Kind::Interstitial, Creative(), true);
    // Open only prepares the script; it plays in Run(), so the scene is built in between.
    std::unique_ptr<Application> app =
        run.Open("frames 3\nscreenshot early.png\nwait 1\nscreenshot ad.png\nquit\n");
    ASSERT_TRUE(app);
    SceneObject& screens = Screens(app->GetScene());
    HouseAdView& view = B::BuildFullScreen(screens, ad.Creative());
    // The ad is shown before the view is given it, the same order as in the view's own test.
    ad.Show();
    view.SetAd(&ad);
    ASSERT_EQ(app->Run(), 0);

    TexturePtr early = run.Screenshot("early.png");
    TexturePtr shot = run.Screenshot("ad.png");
    ASSERT_TRUE(early && shot);
    const float w = static_cast<float>(width);
    // The control's centre is 40 units plus half its size in from the right and top edges. The
    // further 40 units down, about 27 pixels at a scale of 2/3, move the sample off the cross and
    // onto the plain face.
    const float h = static_cast<float>(height);
    // The close control's face, below its cross: not there at first, there after the delay.
    const Vector2 close{w - (40 + B::kCloseSize / 2) * scale, (40 + B::kCloseSize / 2 + 40) * scale};
    ExpectColor(*early, close.x, close.y, GameLook::kPaper, "no close control at first");
    ExpectColor(*shot, close.x, close.y, GameLook::kSecondary, "the close control");
    ExpectColor(*shot, 4, h - 4, GameLook::kPaper, "the backdrop");
    // The card is centred in the window, so its top is half its height above the middle, turned
    // from canvas units into pixels.
    const float cardTop = h / 2 - B::kCardHeight / 2 * scale;
    ExpectColor(*shot, w / 2, cardTop + 20 * scale, GameLook::kCard, "the card");
    ExpectColor(*shot, w / 2, cardTop + (130 + B::kPictureSize / 2) * scale, kSky, "the creative's picture");
    EXPECT_TRUE(ad.CloseControlVisible());
}

TEST_P(HouseAdScreenshotTest, TheBannerRunsAlongTheBottomEdgeAtItsHeight) {
    LocalAdNetworkConfig config;
    config.screenWidthPixels = width;
    // Density follows the canvas scale, so the banner keeps its proportion to the screen: a
    // shorter side of 720 gives 2/3 * 2.625 = 1.75.
    config.density = scale * 2.625f;
    LocalAdNetwork network(config);
    // This view is used only to ask the network's banner height; the banner in the shot comes from
    // BuildBanner.
    LocalBannerView measure(network, "banner", BannerSize::Banner, BannerPosition::Bottom);
    const float pixels = measure.GetHeightInPixels();
    std::unique_ptr<Application> app = run.Open("frames 3\nscreenshot banner.png\nquit\n");
    ASSERT_TRUE(app);
    SceneObject& screens = Screens(app->GetScene());
    // The height is measured in pixels but the builder lays out in canvas units: at a scale of
    // 2/3, 90 pixels would be passed as 135.
    B::BuildBanner(screens, Creative(), pixels / scale, BannerPosition::Bottom);
    ASSERT_EQ(app->Run(), 0);

    TexturePtr shot = run.Screenshot("banner.png");
    ASSERT_TRUE(shot);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Six pixels from the right edge, so a banner that stopped short of the full width would fail
    // here.
    ExpectColor(*shot, w - 6, h - pixels / 2, GameLook::kCard, "the banner");
    ExpectColor(*shot, w - 6, h - pixels - 8, GameLook::kPaper, "the screen above the banner");
    // The sample lies 24 units plus 0.36 of the banner's height from the left, halfway up the
    // banner. For a banner 135 units high that is 72.6 units, or about 48 pixels.
    ExpectColor(*shot, (24 + pixels / scale * 0.36f) * scale, h - pixels / 2, kSky, "the banner's picture");
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, HouseAdScreenshotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}), [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // plain "720x1280" form.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace Tovan::Fieldkit
