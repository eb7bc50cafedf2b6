// Draws the home screens headless over the built-in catalogue in a portrait and a landscape window,
// tapping through them as a player would: the category list, a library with locked, started and
// finished pictures, my works with and without works. Checks the shots where the layout is fixed.
// With HUESET_SCREENSHOT_DIR set, the shots are kept there for looking at.
#include "app/GameLook.h"
#include "app/HomeScreensBuilder.h"
#include "game/CurrencyAmountText.h"
#include "game/GameController.h"
#include "game/TextureControllerComponent.h"
#include "picture/CatalogueManifest.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"
#include "screens/GameScreen.h"
#include "screens/MainScreen.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"
#include "ui/ScreenManager.h"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using B = HomeScreensBuilder;

// Paints the first `colours` palette colours of a picture, as if the player had.
void Paint(PictureInformation& picture, int colours) {
    picture.InitProgress();
    for (int y = 0; y < picture.YCells(); ++y) {
        for (int x = 0; x < picture.XCells(); ++x) {
            int number = picture.ColorNumbers()[y][x];
            if (number >= 0 && number < colours) {
                picture.Progress()[y][x] = -1;
                picture.ColorsLeft()[number] -= 1;
            }
        }
    }
    picture.SetReloadGrayscale(true);
}

// How far each channel of a shot may be from the colour the screen drew.
constexpr int kTolerance = 3;

void ExpectColor(const Texture& image, float x, float yFromTop, Color expected, const char* what) {
    Tovan::Testing::ExpectPixelColor(image, x, yFromTop, expected, kTolerance, what);
}

class HomeScreensScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    int width = GetParam().first;
    int height = GetParam().second;
    // Design units to pixels: the canvas maps its 1080-unit short side onto the window's.
    float scale = static_cast<float>(std::min(width, height)) / 1080.0f;
    Tovan::Testing::HeadlessRun run{fmt::format("home-screens-{}x{}", width, height), width, height};

    // Runs before the run's folder goes with the fixture.
    void TearDown() override { run.KeepShots(fmt::format("{}x{}", width, height)); }

    // A script tap at a point given in design units from the window's top-left corner.
    std::string Tap(Vector2 design) const {
        return fmt::format("tap {} {}\nwait 0.6\n", design.x * scale, design.y * scale);
    }
    // The centre of tab `index` of three, in design units.
    Vector2 TabCentre(int index) const {
        float canvasWidth = static_cast<float>(width) / scale;
        float canvasHeight = static_cast<float>(height) / scale;
        return {canvasWidth * (static_cast<float>(index) + 0.5f) / 3, canvasHeight - B::kTabBarHeight / 2};
    }

    // Runs the home screens over the built-in catalogue; `played` gives the player some history
    // first. `damage`, when given, may change the picture files before the catalogue is built, and
    // `prepare` the game after the history. Returns whether the run went through.
    bool Run(const std::string& script, bool played,
             const std::function<void(std::vector<CategoryInfo>&)>& damage = nullptr,
             const std::function<void(GameController&)>& prepare = nullptr) {
        std::unique_ptr<Application> app = run.Open(script + "quit\n");
        if (!app) {
            ADD_FAILURE() << "the headless window could not open";
            return false;
        }
        Scene& scene = app->GetScene();
        scene.CreateObject("texture_controller").AddComponent<TextureControllerComponent>();
        std::optional<CatalogueManifest> manifest =
            CatalogueManifest::Load(CatalogueManifest::PicturesFolderIn(HUESET_SOURCE_ASSETS));
        if (!manifest) {
            ADD_FAILURE() << "the built-in catalogue could not be read";
            return false;
        }
        SceneObject& controllerObject = scene.CreateObject("game_controller");
        controllerObject.SetActive(false);
        auto* game = controllerObject.AddComponent<GameController>();
        game->categoryInfos =
            manifest->LoadCategoryInfos(CatalogueManifest::PicturesFolderIn(HUESET_SOURCE_ASSETS));
        game->enableMagnifyingGlass = false;
        if (damage) {
            damage(game->categoryInfos);
        }
        controllerObject.SetActive(true);
        if (played) {
            GiveHistory(*game);
        }
        if (prepare) {
            prepare(*game);
        }

        SceneObject& root = scene.CreateObject("canvas");
        auto* canvas = root.AddComponent<Canvas>();
        canvas->scaleMode = Canvas::ScaleMode::ShorterSide;
        B::HomeScreens home = B().BuildMainScreen(root);
        EXPECT_NE(home.coinAmountText->Object().GetComponent<CurrencyAmountText>(), nullptr);
        SceneObject& gameObject = root.CreateChild(GameScreen::GameScreenId);
        gameObject.Rect().SetAnchors({0, 0}, {1, 1});
        auto* gameScreen = gameObject.AddComponent<GameScreen>();
        auto* screens = scene.CreateObject("screen_manager").AddComponent<ScreenManager>();
        screens->mainScreenId = MainScreen::MainScreenId;
        screens->screens = {home.mainScreen, gameScreen};
        if (app->Run() != 0) {
            ADD_FAILURE() << "the run failed or a screenshot could not be written";
            return false;
        }
        return true;
    }

    // Animals in every state: two finished, two started, the locked ones as their files say (the
    // fourth, the hamster, costs 100), and my works holding what was played, newest first.
    static void GiveHistory(GameController& game) {
        const auto& pictures = game.CategoryInfos().at(1).PictureInfos;
        auto play = [&game](PictureInformation& picture) { game.Catalogue().AddPlayedPicture(picture); };
        pictures[0]->SetCompleted(true);
        play(*pictures[0]);
        Paint(*pictures[1], 2);
        play(*pictures[1]);
        pictures[2]->SetCompleted(true);
        play(*pictures[2]);
        Paint(*pictures[5], 3);
        play(*pictures[5]);
    }

    float CanvasWidth() const { return static_cast<float>(width) / scale; }
    // The side of a picture card: square, widened from its least size so that five columns in
    // landscape and three in portrait fill the row between the screen's margins.
    float CellSide() const {
        int columns = width > height ? 5 : 3;
        float room = CanvasWidth() - 2 * GameLook::kScreenMargin;
        return (room - static_cast<float>(columns - 1) * GameLook::kCardGap) / static_cast<float>(columns);
    }
    // The top-left corner of picture cell `index` of a grid showing its top, in design units.
    Vector2 CellTopLeft(int index) const {
        int columns = width > height ? 5 : 3;
        float step = CellSide() + GameLook::kCardGap;
        return {GameLook::kScreenMargin + static_cast<float>(index % columns) * step,
                B::kPictureListTop + 12 + static_cast<float>(index / columns) * step};
    }
    void ExpectPictureColor(const Texture& image, int index, Vector2 inCell, Color expected,
                            const char* what) {
        Vector2 p = (CellTopLeft(index) + inCell) * scale;
        ExpectColor(image, p.x, p.y, expected, what);
    }

    TexturePtr Shot(const char* name) {
        TexturePtr shot = run.Screenshot(name);
        if (!shot) {
            return nullptr;
        }
        EXPECT_EQ(shot->Width(), width);
        EXPECT_EQ(shot->Height(), height);
        return shot;
    }

    // What every home shot shares: the paper background, the white tab bar, the coin chip left of
    // the promotion and settings buttons, and the promotion button's white face.
    void ExpectFrame(const Texture& image) {
        ExpectColor(image, 6 * scale, 6 * scale, GameLook::kPaper, "background, top left");
        ExpectColor(image, 6 * scale, static_cast<float>(height) - 6 * scale, GameLook::kCard,
                    "tab bar, bottom left");
        // Below the amount, right of the coin.
        ExpectColor(image,
                    static_cast<float>(width) -
                        (GameLook::kScreenMargin + 88 + GameLook::kHeaderGap + 88 + 22 + 86) * scale,
                    (B::kHeaderHeight / 2 + 36) * scale, GameLook::kChip, "coin chip");
        Vector2 promotion = B::PromotionButtonCentre(static_cast<float>(width) / scale);
        ExpectColor(image, (promotion.x - 30) * scale, promotion.y * scale, GameLook::kCard,
                    "promotion button's face");
    }

    // A full first row of picture cards meets the screen's margins on both sides: card just inside
    // each margin, paper just outside, half way down the row; and no card is smaller than built.
    void ExpectGridOnTheMargins(const Texture& image, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_GE(CellSide(), B::kPictureCell);
        float middle = (B::kPictureListTop + 12 + CellSide() / 2) * scale;
        float left = GameLook::kScreenMargin;
        float right = CanvasWidth() - GameLook::kScreenMargin;
        ExpectColor(image, (left + 6) * scale, middle, GameLook::kCard, "the first card's left edge");
        ExpectColor(image, (left - 12) * scale, middle, GameLook::kPaper, "the left margin");
        ExpectColor(image, (right - 6) * scale, middle, GameLook::kCard, "the last card's right edge");
        ExpectColor(image, (right + 12) * scale, middle, GameLook::kPaper, "the right margin");
    }
};

TEST_P(HomeScreensScreenshotTest, CategoriesAndAnEmptyMyWorks) {
    std::string script =
        "wait 0.6\nscreenshot categories.png\n" + Tap(TabCentre(2)) + "screenshot my_works_empty.png\n";
    ASSERT_TRUE(Run(script, false));
    TexturePtr categories = Shot("categories.png");
    ASSERT_TRUE(categories);
    ExpectFrame(*categories);
    // The first category card, just inside its left end, below its name: the cards start at the
    // screen's margin, under the title, in either orientation; the paper shows left of them.
    float cardsLeft = GameLook::kScreenMargin;
    ExpectColor(*categories, (cardsLeft + 20) * scale, (B::kHeaderHeight + 12 + 200) * scale, GameLook::kCard,
                "first category card");
    ExpectColor(*categories, (cardsLeft - 12) * scale, (B::kHeaderHeight + 12 + 120) * scale,
                GameLook::kPaper, "left of the first category card");

    TexturePtr empty = Shot("my_works_empty.png");
    ASSERT_TRUE(empty);
    ExpectFrame(*empty);
    float middle = static_cast<float>(width) / 2;
    float columnTop = (B::kHeaderHeight +
                       (static_cast<float>(height) / scale - B::kHeaderHeight - B::kTabBarHeight) / 2 - 310) *
                      scale;
    ExpectColor(*empty, middle, columnTop + 40 * scale, GameLook::kAccentPale, "the empty state's halo");
    ExpectColor(*empty, middle - 220 * scale, columnTop + 546 * scale, GameLook::kAccent,
                "the browse button");
}

TEST_P(HomeScreensScreenshotTest, ALibraryWithEveryMarkAndMyWorks) {
    // Animals, the second category, has locked pictures.
    Vector2 animals = B::CategoryRowCentre(1, static_cast<float>(width) / scale);
    std::string script = "wait 0.6\n" + Tap(animals) + "screenshot library.png\n" + Tap(TabCentre(2)) +
                         "screenshot my_works.png\n";
    ASSERT_TRUE(Run(script, true));
    TexturePtr library = Shot("library.png");
    ASSERT_TRUE(library);
    ExpectFrame(*library);
    // Badges hang in the cards' top-right corners; sampled below their glyphs.
    Vector2 badge{CellSide() - 36, 36 + 24};
    ExpectPictureColor(*library, 0, badge, GameLook::kCompleted, "the first picture's completed badge");
    ExpectPictureColor(*library, 1, badge, GameLook::kAccent, "the second picture's continue badge");
    ExpectPictureColor(*library, 3, {6, CellSide() / 2},
                       Color::Lerp(GameLook::kCard, Color::White(), GameLook::kLockVeil.a),
                       "the veil over the locked fourth picture");
    ExpectPictureColor(*library, 3, {CellSide() / 2 - 80, CellSide() - 48 - 20},
                       Color::Lerp(GameLook::kCard, GameLook::kLockPill, GameLook::kLockPill.a),
                       "the locked fourth picture's price");
    ExpectPictureColor(*library, 4, {6, CellSide() / 2}, GameLook::kCard, "the open fifth picture's card");
    ExpectGridOnTheMargins(*library, "library");
    TexturePtr myWorks = Shot("my_works.png");
    ASSERT_TRUE(myWorks);
    ExpectFrame(*myWorks);
    // My works starts at the left margin too, with cards as wide as the library's.
    ExpectPictureColor(*myWorks, 0, {6, CellSide() / 2}, GameLook::kCard, "my works' first card");
    ExpectColor(*myWorks, (GameLook::kScreenMargin - 12) * scale, (CellTopLeft(0).y + CellSide() / 2) * scale,
                GameLook::kPaper, "left of my works' first card");
    ExpectPictureColor(*myWorks, 0, {CellSide() - 36, 36 + 24}, GameLook::kAccent,
                       "the newest work's continue badge, in its widened card's corner");
}

TEST_P(HomeScreensScreenshotTest, APictureWhoseFileIsRefusedSaysItCannotBeOpened) {
    Vector2 animals = B::CategoryRowCentre(1, static_cast<float>(width) / scale);
    std::string script = "wait 0.6\n" + Tap(animals) + "screenshot library_refused.png\n" +
                         Tap(TabCentre(2)) + "screenshot my_works_refused.png\n";
    // The fifth animal keeps only its first grid row, as a cut-off download would leave it, and
    // was played before, so my works lists it first.
    auto cutOff = [](std::vector<CategoryInfo>& categories) {
        std::string& text = categories.at(1).pictureFiles.at(4).text;
        std::size_t end = 0;
        for (int line = 0; line < 6; ++line) {
            end = text.find('\n', end) + 1;
        }
        text.resize(end);
    };
    auto played = [](GameController& game) {
        game.Catalogue().AddPlayedPicture(*game.CategoryInfos().at(1).PictureInfos.at(4));
    };
    ASSERT_TRUE(Run(script, true, cutOff, played));

    // Where the picture would be, the refused card's pale tile, with no badge over its corner.
    Vector2 tile{40, CellSide() / 2};
    Vector2 corner{CellSide() - 36, 36 + 24};
    TexturePtr library = Shot("library_refused.png");
    ASSERT_TRUE(library);
    ExpectFrame(*library);
    ExpectPictureColor(*library, 4, tile, GameLook::kInset, "the refused fifth picture's tile");
    // The tile reaches under where a badge's disc would be.
    ExpectPictureColor(*library, 4, corner, GameLook::kInset, "no mark on the refused picture");
    ExpectPictureColor(*library, 0, corner, GameLook::kCompleted, "the first picture's completed badge");
    TexturePtr myWorks = Shot("my_works_refused.png");
    ASSERT_TRUE(myWorks);
    ExpectFrame(*myWorks);
    ExpectPictureColor(*myWorks, 0, tile, GameLook::kInset, "the refused picture, newest in my works");
}

TEST_P(HomeScreensScreenshotTest, ALongCategoryNameInTheLibraryTitleStopsBeforeTheCoinChip) {
    // Too long for the title bar even in landscape: set smaller, then cut with an ellipsis.
    auto rename = [](std::vector<CategoryInfo>& categories) {
        categories.at(1).displayName = "Wonderful wild animals from every corner of the world and the sea";
    };
    Vector2 animals = B::CategoryRowCentre(1, CanvasWidth());
    ASSERT_TRUE(Run("wait 0.6\n" + Tap(animals) + "screenshot library_long_name.png\n", false, rename));
    TexturePtr shot = Shot("library_long_name.png");
    ASSERT_TRUE(shot);
    ExpectFrame(*shot);
    // Design units: the coin chip's left end, and the title's left end right of the back button.
    float chipLeft = CanvasWidth() - (GameLook::kScreenMargin + 2 * 88 + GameLook::kHeaderGap + 22 + 236);
    float titleLeft = GameLook::kScreenMargin + 88 + GameLook::kCardGap;
    auto inkIn = [&](float fromX, float toX) {
        int ink = 0;
        for (float y = B::kHeaderHeight / 2 - 30; y <= B::kHeaderHeight / 2 + 30; y += 2) {
            for (float x = fromX; x <= toX; x += 2) {
                Color32 pixel = Tovan::Testing::PixelFromTop(*shot, x * scale, y * scale);
                ink += Tovan::Testing::NearColor(pixel, GameLook::kPaper, 24) ? 0 : 1;
            }
        }
        return ink;
    };
    EXPECT_GT(inkIn(titleLeft, titleLeft + 120), 0) << "the title starts where a short one does";
    EXPECT_EQ(inkIn(chipLeft - GameLook::kCardGap + 4, chipLeft - 4), 0)
        << "the title keeps a card gap clear of the coin chip";
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, HomeScreensScreenshotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}), [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace Tovan::Hueset
