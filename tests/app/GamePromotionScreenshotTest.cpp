// Draws the promotion overlay headless in a portrait and a landscape window: as the game ships it,
// opened by a tap on the home screen's button (no other games yet, so the list says so), and with
// two games from a settings file. Checks that the panel fits the window over the dimmed screens,
// and the banners, the download and rate buttons where they are laid out.
// With HUESET_SCREENSHOT_DIR set, the shots are kept there for looking at.
#include "app/GameLook.h"
#include "app/GamePromotionBuilder.h"
#include "app/GameScene.h"
#include "app/HomeScreensBuilder.h"
#include "app/LevelPopupBuilder.h"
#include "app/PopupPanelParts.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "promo/GamePromotionCanvas.h"
#include "promo/GamePromotionManager.h"
#include "promo/GamePromotionSettings.h"
#include "tests/app/ForgetSettings.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"
#include "ui/SingletonAsset.h"

#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using B = GamePromotionBuilder;
constexpr int kTolerance = 3;
// Between the panel's parts: the gap between two filled buttons a button step apart.
constexpr float kGap = PopupPanelParts::kButtonStep - PopupPanelParts::kButtonHeight;

void ExpectColor(const Texture& image, float x, float yFromTop, Color expected, const char* what) {
    Tovan::Testing::ExpectPixelColor(image, x, yFromTop, expected, kTolerance, what);
}

// A banner of a made-up game: a sky of `sky` over a band of `ground`, with a round sun.
TexturePtr MakeBanner(Color sky, Color ground) {
    constexpr int width = 480;
    constexpr int height = 200;
    auto banner = std::make_shared<Texture>(width, height, FilterMode::Point);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool sun = std::hypot(x - 380.0f, y - 130.0f) < 34;
            banner->SetPixel(x, y, y < 60 ? ground : sun ? Color::FromBytes(255, 214, 102) : sky);
        }
    }
    return banner;
}

class GamePromotionScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    int width = GetParam().first;
    int height = GetParam().second;
    // The popups' canvas keeps its 1080 x 1400 design whole in the window.
    float scale = std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1400.0f);
    Tovan::Testing::HeadlessRun run{fmt::format("promotion-{}x{}", width, height), width, height};

    // The shipped store address decides which links show.
    Testing::ForgottenSettings settings;
    void TearDown() override { run.KeepShots(fmt::format("{}x{}", width, height)); }

    // Screen pixels of a place in the panel, in design units from its top-left corner.
    // The panel's height in the shot: it fits what it holds.
    float panelHeight = B::kPanelHeight;
    bool hasGames = true;
    float ListHeight() const { return hasGames ? 2 * B::kRowHeight + 24 : B::kNoGamesHeight; }
    Vector2 InPanel(float x, float y) const {
        return {static_cast<float>(width) / 2 + (x - LevelPopupBuilder::kPanelWidth / 2) * scale,
                static_cast<float>(height) / 2 + (y - panelHeight / 2) * scale};
    }
    void ExpectPanel(const Texture& shot, Color dimmedScreen) {
        ExpectColor(shot, 4, 4, Tovan::Testing::SeenThrough(GameLook::kDim, dimmedScreen),
                    "dimmed, top left");
        Vector2 top = InPanel(LevelPopupBuilder::kPanelWidth / 2, 14);
        ExpectColor(shot, top.x, top.y, GameLook::kCard, "the panel's top inside the window");
        Vector2 bottom = InPanel(LevelPopupBuilder::kPanelWidth / 2, panelHeight - 14);
        ExpectColor(shot, bottom.x, bottom.y, GameLook::kCard, "the panel's bottom inside the window");
        Vector2 rate = InPanel(190, B::kListTop + ListHeight() + kGap + 56);
        ExpectColor(shot, rate.x, rate.y, GameLook::kPrimary, "the rate button");
    }
};

TEST_P(GamePromotionScreenshotTest, AsShippedTheHomeButtonOpensTheLinksAndSaysThereAreNoOtherGames) {
    // The home screen's canvas keeps its 1080-unit short side.
    float homeScale = static_cast<float>(std::min(width, height)) / 1080.0f;
    Vector2 button =
        HomeScreensBuilder::PromotionButtonCentre(static_cast<float>(width) / homeScale) * homeScale;
    std::unique_ptr<Application> app = run.Open(
        fmt::format("frames 5\ntap {} {}\nwait 0.5\nscreenshot shipped.png\nkey back\nframes 2\nscreenshot "
                    "closed.png\nquit\n",
                    button.x, button.y));
    ASSERT_TRUE(app);
    // Two games fewer, the note in their place, and no feedback button: the build has no address.
    hasGames = false;
    panelHeight =
        B::kPanelHeight - 2 * (B::kRowHeight + 24) + 24 + B::kNoGamesHeight - PopupPanelParts::kButtonStep;
    GameScene::Build(app->GetScene(), GameSceneOptions{});
    ASSERT_EQ(app->Run(), 0);
    TexturePtr shot = run.Screenshot("shipped.png");
    ASSERT_TRUE(shot);
    ExpectPanel(*shot, GameLook::kPaper);
    Vector2 list = InPanel(LevelPopupBuilder::kPanelWidth / 2, B::kListTop + 30);
    ExpectColor(*shot, list.x, list.y, GameLook::kInset, "the no-games note's inset");
    // The back key closes the panel, as it closes a popup, and leaves the game on its home screen.
    TexturePtr closed = run.Screenshot("closed.png");
    ASSERT_TRUE(closed);
    ExpectColor(*closed, 4, 4, GameLook::kPaper, "the home screen, no longer dimmed");
}

TEST_P(GamePromotionScreenshotTest, TwoGamesShowTheirBannersAndDownloadButtons) {
    std::filesystem::path assets = run.folder / "assets";
    std::filesystem::create_directories(assets / "promo");
    ASSERT_TRUE(
        ImageCodec::WritePng(*MakeBanner(Color::FromBytes(110, 170, 235), Color::FromBytes(72, 150, 90)),
                             assets / "promo/meadow.png"));
    ASSERT_TRUE(
        ImageCodec::WritePng(*MakeBanner(Color::FromBytes(60, 50, 110), Color::FromBytes(230, 200, 150)),
                             assets / "promo/desert.png"));
    Tovan::Testing::TempFolder::Write(assets / SingletonAsset<GamePromotionSettings>::ResourcePath(), R"({
        "otherGames": [
            {"androidStoreUrl": "https://store.example/desert", "image": "promo/desert.png"},
            {"androidStoreUrl": "https://store.example/meadow", "image": "promo/meadow.png"}],
        "publisherUrl": "https://store.example/publisher", "feedbackAddress": "team@example.org"})");
    run.assetsFolder = assets;
    SingletonAsset<GamePromotionSettings>::Reset();

    std::unique_ptr<Application> app = run.Open("wait 0.5\nscreenshot games.png\nquit\n");
    ASSERT_TRUE(app);
    Scene& scene = app->GetScene();
    SceneObject& screens = scene.CreateObject("screens");
    screens.AddComponent<Canvas>();
    SceneObject& background = screens.CreateChild("background");
    background.Rect().SetAnchors({0, 0}, {1, 1});
    background.AddComponent<UIImage>()->SetColor(GameLook::kPaper);
    SceneObject& popups = scene.CreateObject("popup_canvas");
    auto* canvas = popups.AddComponent<Canvas>();
    canvas->referenceResolution = {GameLook::kDesignWidth, GameLook::kPopupDesignHeight};
    canvas->sortingOrder = 1;
    GamePromotionBuilder::BuildManager(scene.CreateObject("manager"),
                                       B::BuildTemplate(popups,
                                                        SingletonAsset<GamePromotionSettings>::Instance(),
                                                        "https://store.example/own"));
    GamePromotionCanvas* shown = GamePromotionManager::Show();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(app->Run(), 0);

    TexturePtr shot = run.Screenshot("games.png");
    ASSERT_TRUE(shot);
    ExpectPanel(*shot, GameLook::kPaper);
    // The last game of the file comes first: the meadow's sky, then the desert's.
    Vector2 firstSky = InPanel(80, B::kListTop + 40);
    ExpectColor(*shot, firstSky.x, firstSky.y, Color::FromBytes(110, 170, 235), "the first banner");
    Vector2 secondSky = InPanel(80, B::kListTop + B::kRowHeight + 24 + 40);
    ExpectColor(*shot, secondSky.x, secondSky.y, Color::FromBytes(60, 50, 110), "the second banner");
    Vector2 download = InPanel(60 + 760 - 24 - 200, B::kListTop + B::kRowHeight / 2);
    ExpectColor(*shot, download.x, download.y, GameLook::kPrimary, "the first download button");

    // The three links stack one button step apart, as on every other popup.
    auto centreY = [](const UIButton* button) { return button->Object().Rect().WorldPosition().y; };
    EXPECT_NEAR(centreY(shown->rateButton) - centreY(shown->moreButton), PopupPanelParts::kButtonStep * scale,
                0.5f);
    EXPECT_NEAR(centreY(shown->moreButton) - centreY(shown->feedbackButton),
                PopupPanelParts::kButtonStep * scale, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, GamePromotionScreenshotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}), [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace Tovan::Hueset
