// Plays the real game scene through the real frame loop, headless, with scripts of taps and drags
// whose positions come from the screens' layout: from the home screen's categories to the library,
// a picture painted by a hold-and-drag, the wand and taps until it is finished, another one left
// half done, and a restart that brings both back.
#include "app/GameScene.h"

#include "app/GameLook.h"
#include "app/GameScreenBuilder.h"
#include "app/HomeScreensBuilder.h"
#include "app/LevelPopupBuilder.h"
#include "app/QuitPopupBuilder.h"
#include "app/SettingsPopupBuilder.h"
#include "game/GameController.h"
#include "game/PowerUpHint.h"
#include "platform/core/JSONNode.h"
#include "platform/files/FileSystem.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Clocks.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIText.h"
#include "render/PictureScrollArea.h"
#include "screens/LibraryScreen.h"
#include "screens/PictureListItem.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace Tovan::Hueset {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
// Design units to screen pixels in the portrait window.
constexpr float kScale = kWidth / 1080.0f;

// Three fixture pictures, bottom row first: "tiny" (4 x 4, three colours, two blank cells, 7
// coins), "pair" (2 x 2, two colours) and "vault" (locked for 50 coins).
const char* kTinyRows[] = {"0011", "0011", "2222", ".22."};

std::string PictureFile(const std::string& id, const std::vector<std::string>& rows,
                        const std::vector<std::string>& colours, const std::string& lock, int award) {
    std::ostringstream text;
    text << "1\n"
         << id << "\n"
         << lock << "\nTrue," << award << "\n"
         << rows.front().size() << "," << rows.size() << "\n";
    for (const std::string& row : rows) {
        for (size_t x = 0; x < row.size(); ++x) {
            text << (x > 0 ? "," : "") << (row[x] == '.' ? std::string("-1") : std::string(1, row[x]));
        }
        text << "\n";
    }
    for (const std::string& colour : colours) {
        text << colour << "\n";
    }
    return text.str();
}

// Where a script taps, in screen pixels from the top-left corner.
struct Point {
    float x;
    float y;
};

std::string At(Point p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// The centre of cell (x, y) of a picture of `columns` x `rows` as its level opens: the picture is
// centred in the area between the top bar and the bottom panel at its starting scale.
Point Cell(int x, int y, int columns, int rows) {
    float areaHeight = 1920 - GameScreenBuilder::kTopBarHeight - GameScreenBuilder::kPanelHeight;
    PictureStartLayout layout =
        PictureAreaLayout::StartLayout(1080, areaHeight, columns, rows, GameScene::kPictureArea);
    float cell = GameScene::kPictureArea.maxCellSize * layout.scale;
    float centreY = GameScreenBuilder::kTopBarHeight + areaHeight / 2;
    float px = 540 + (static_cast<float>(x) + 0.5f - static_cast<float>(columns) / 2) * cell;
    float py = centreY - (static_cast<float>(y) + 0.5f - static_cast<float>(rows) / 2) * cell;
    return {px * kScale, py * kScale};
}

Point TinyCell(int x, int y) {
    return Cell(x, y, 4, 4);
}

Point Swatch(int index) {
    Vector2 c = GameScreenBuilder::SwatchCentre(index);
    return {c.x * kScale, (1920 - c.y) * kScale};
}

// A picture's card in the library, and the category row that opens the library.
Point Card(int index) {
    Vector2 c = HomeScreensBuilder::PictureCellCentre(index, 1080);
    return {c.x * kScale, c.y * kScale};
}
Point CategoryRow(int index) {
    Vector2 c = HomeScreensBuilder::CategoryRowCentre(index, 1080);
    return {c.x * kScale, c.y * kScale};
}

// From the categories, where the game starts, to the library of the fixtures' one category.
std::string OpenLibrary() {
    return "tap " + At(CategoryRow(0)) + "\nwait 0.6\n";
}

Point FromPanelTop(Vector2 offset) {
    return {(540 + offset.x) * kScale, (1920 - GameScreenBuilder::kPanelHeight + offset.y) * kScale};
}

Point BackButton() {
    return {GameScreenBuilder::kBackButton.x * kScale, GameScreenBuilder::kBackButton.y * kScale};
}

// The level popups are 1080 units wide panels centred on the screen; these buttons are laid out
// by the popup builder from each panel's top.
Point PopupButton(float panelHeight, float fromPanelTop) {
    return {540 * kScale, (960 - panelHeight / 2 + fromPanelTop) * kScale};
}
const Point kLevelCompleteContinue = PopupButton(1336, 1240);
const Point kLockedUnlock = PopupButton(1245, 1055);

Color32 PixelFromTop(const Texture& image, Point p) {
    return Testing::PixelFromTop(image, p.x, p.y);
}

void ExpectColor(const Texture& image, Point p, Color expected, const char* what) {
    Testing::ExpectPixelColor(image, p.x, p.y, expected, 3, what);
}

constexpr Color kTinyRed{0.9f, 0.3f, 0.3f, 1};

class GameSceneTest : public ::testing::Test {
protected:
    // One folder per test and process, holding the fixture assets and the player's data.
    Testing::HeadlessRun run{"game-" + Testing::HeadlessRun::CurrentTestName(), kWidth, kHeight};
    std::filesystem::path assets = run.folder / "assets";
    std::filesystem::path data = run.dataFolder;

    void SetUp() override {
        run.assetsFolder = assets;
        std::filesystem::create_directories(assets / "pictures");
        FileSystem::WriteText(assets / "pictures" / "catalogue.json",
                              R"({"categories": [{"id": "tests", "displayName": "Tests",)"
                              R"( "pictureFiles": ["tiny.csv", "pair.csv", "vault.csv"]}]})");
        FileSystem::WriteText(assets / "pictures" / "tiny.csv",
                              PictureFile("tiny", {std::begin(kTinyRows), std::end(kTinyRows)},
                                          {"0.9,0.3,0.3", "0.2,0.4,0.9", "0.95,0.8,0.2"}, "False,0", 7));
        FileSystem::WriteText(
            assets / "pictures" / "pair.csv",
            PictureFile("pair", {"01", "10"}, {"0.3,0.7,0.4", "0.5,0.3,0.7"}, "False,0", 5));
        FileSystem::WriteText(assets / "pictures" / "vault.csv",
                              PictureFile("vault", {"00", "00"}, {"0.6,0.6,0.2"}, "True,50", 5));
    }

    // A window of another size for the runs that follow.
    void SetWindow(int width, int height) {
        run.options.width = width;
        run.options.height = height;
    }

    // Runs the game on the fixture assets with `script`; `inspect` sees the scene after the script
    // has ended and before the game shuts down (and saves).
    void Play(const std::string& script, const std::function<void(Application&)>& inspect = {},
              const std::string& pictureId = {}, std::shared_ptr<IWallClock> wallClock = {}) {
        std::unique_ptr<Application> app = run.Open(script);
        ASSERT_TRUE(app);
        if (wallClock) {
            app->GetScene().SetWallClock(wallClock);
        }
        GameSceneOptions game;
        game.pictureId = pictureId;
        GameScene::Build(app->GetScene(), game);
        ASSERT_EQ(app->Run(), 0) << "a screenshot could not be written";
        if (inspect) {
            inspect(*app);
        }
    }

    JSONNode SavedGame() const {
        std::optional<std::string> text = FileSystem::ReadText(data / "SaveFiles" / "game.json");
        EXPECT_TRUE(text.has_value());
        return JSONNode::Parse(text.value_or("{}"));
    }

    TexturePtr Screenshot(const char* name) const { return run.Screenshot(name); }

    static PictureListItem* CardRow(int index) {
        // The library is a tab of the home group, not a screen of the manager's own.
        auto* screen = ScreenManager::Instance()->GetScene().FindObjectOfType<LibraryScreen>();
        return screen != nullptr && screen->ListHandler() != nullptr
                   ? screen->ListHandler()->GetListItem<PictureListItem>(index)
                   : nullptr;
    }
};

// Half of "pair": colour 1 right on (0, 0), then wrong on (1, 0); then back to the list.
std::string HalfPlayPair() {
    auto pair = [](int x, int y) { return At(Cell(x, y, 2, 2)); };
    return "tap " + At(Card(1)) + "\nwait 0.6\n" + "tap " + pair(0, 0) + "\nframes 2\n" + "tap " +
           pair(1, 0) + "\nframes 2\n" + "tap " + At(BackButton()) + "\nwait 0.6\n";
}

// The whole of "tiny": colour 1 by holding on a cell and dragging through the other three, colour
// 2 by the wand on one of its cells, colour 3 by tapping each of its six cells.
std::string PlayTiny() {
    std::string s = "tap " + At(Card(0)) + "\nwait 0.6\nscreenshot tiny-start.png\nframes 1\n";
    s += "down 0 " + At(TinyCell(0, 0)) + "\nwait 0.4\n";
    for (Point p : {TinyCell(1, 0), TinyCell(1, 1), TinyCell(0, 1)}) {
        s += "move 0 " + At(p) + "\nframes 1\n";
    }
    s += "screenshot tiny-drag.png\nframes 1\nup 0 " + At(TinyCell(0, 1)) + "\nframes 2\n";
    s += "tap " + At(Swatch(1)) + "\nframes 2\n";
    s += "tap " + At(FromPanelTop(GameScreenBuilder::kWandFromPanelTop)) + "\nframes 2\n";
    s += "tap " + At(TinyCell(3, 1)) + "\nframes 2\n";
    s += "tap " + At(Swatch(2)) + "\nframes 2\n";
    for (Point p :
         {TinyCell(0, 2), TinyCell(1, 2), TinyCell(2, 2), TinyCell(3, 2), TinyCell(1, 3), TinyCell(2, 3)}) {
        s += "tap " + At(p) + "\nframes 2\n";
    }
    // The finished picture is revealed for a second before its popup comes.
    s += "wait 1.6\nscreenshot tiny-complete.png\nframes 1\n";
    s += "tap " + At(kLevelCompleteContinue) + "\nwait 0.8\nscreenshot list.png\n";
    return s;
}

TEST_F(GameSceneTest, APictureIsPlayedToTheEndAndARestartBringsBackBothPlayedPictures) {
    Play("frames 3\n" + OpenLibrary() + HalfPlayPair() + PlayTiny() + "quit\n", [](Application&) {
        GameController* game = GameController::Instance();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), "main") << "continue leads back home";
        EXPECT_EQ(game->CurrencyAmount(), 100 - 10 + 7) << "the wand cost 10, the picture paid 7";
        // Back on the list, the cards show what was just played.
        PictureListItem* tinyCard = CardRow(0);
        PictureListItem* pairCard = CardRow(1);
        ASSERT_TRUE(tinyCard && pairCard);
        EXPECT_TRUE(tinyCard->completedIcon->ActiveSelf());
        EXPECT_TRUE(pairCard->continueIcon->ActiveSelf());
    });

    // While dragging, the first stroke's cells show their colour and the glass is up.
    TexturePtr drag = Screenshot("tiny-drag.png");
    ASSERT_TRUE(drag);
    ExpectColor(*drag, TinyCell(1, 0), kTinyRed, "a cell the drag went through");
    ExpectColor(*drag, TinyCell(0, 0), kTinyRed, "the cell held before the drag");
    // The glass hangs above the finger, off the picture, showing the red cell under the finger.
    Point finger = TinyCell(0, 1);
    ExpectColor(*drag, {finger.x, finger.y - GameScreenBuilder::kGlassOffset * kScale}, kTinyRed,
                "the magnifying glass over the finger's cell");
    TexturePtr complete = Screenshot("tiny-complete.png");
    ASSERT_TRUE(complete);
    Color32 corner = PixelFromTop(*complete, {4, 4});
    EXPECT_LT(corner.r, 150) << "the completion popup dims the screen";

    // The save written at shutdown: "tiny" first (played last), finished and paid; "pair" with its
    // right and its wrong cell.
    JSONNode saved = SavedGame();
    EXPECT_EQ(saved["currency_amount"].AsInt(), 97);
    const JSONNode& infos = saved["picture_infos"];
    ASSERT_EQ(infos.Count(), 2);
    EXPECT_EQ(infos[0]["id"].AsString(), "tiny");
    EXPECT_TRUE(infos[0]["completed"].AsBool());
    EXPECT_FALSE(infos[0]["has_progress"].AsBool());
    EXPECT_EQ(infos[1]["id"].AsString(), "pair");
    EXPECT_FALSE(infos[1]["completed"].AsBool());
    ASSERT_TRUE(infos[1]["has_progress"].AsBool());
    EXPECT_EQ(infos[1]["progress"][0][0].AsInt(), -1) << "painted right";
    EXPECT_EQ(infos[1]["progress"][0][1].AsInt(), 0) << "painted with colour 0 over a 1";
    EXPECT_EQ(infos[1]["progress"][1][0].AsInt(), 1) << "not painted";

    // A restart: the same state, shown on the cards; "pair" asks to be continued.
    Play("frames 3\n" + OpenLibrary() + "screenshot restored.png\nframes 1\ntap " + At(Card(1)) +
             "\nwait 0.6\nquit\n",
         [](Application&) {
             GameController* game = GameController::Instance();
             ASSERT_NE(game, nullptr);
             EXPECT_EQ(game->CurrencyAmount(), 97);
             ASSERT_EQ(game->PlayedPictureInfos().size(), 2u);
             PictureInformation& tiny = *game->PlayedPictureInfos()[0];
             PictureInformation& pair = *game->PlayedPictureInfos()[1];
             EXPECT_EQ(tiny.Id(), "tiny");
             EXPECT_TRUE(tiny.Completed());
             EXPECT_EQ(pair.Id(), "pair");
             ASSERT_TRUE(pair.HasProgress());
             EXPECT_EQ(pair.Progress()[0][1], 0);
             PictureListItem* tinyCard = CardRow(0);
             PictureListItem* pairCard = CardRow(1);
             PictureListItem* vaultCard = CardRow(2);
             ASSERT_TRUE(tinyCard && pairCard && vaultCard);
             EXPECT_TRUE(tinyCard->completedIcon->ActiveSelf());
             EXPECT_FALSE(tinyCard->continueIcon->ActiveSelf());
             EXPECT_TRUE(pairCard->continueIcon->ActiveSelf());
             EXPECT_FALSE(pairCard->completedIcon->ActiveSelf());
             EXPECT_TRUE(vaultCard->lockedIndicator->ActiveSelf());
             PopupManager* popups = PopupManager::Instance();
             ASSERT_EQ(popups->ActivePopups().size(), 1u);
             EXPECT_EQ(popups->ActivePopups().front(), popups->GetPopupById("continue_level_popup"));
         });
}

TEST_F(GameSceneTest, FromTheCategoriesToAPictureAndBackItsCardShowsTheContinueMarkAndThePaint) {
    // "pair" is 2 x 2; its bottom-left cell (colour 0) is painted, the rest left as it was.
    Point pairCard = Card(1);
    auto quadrant = [&](float dx, float dy) {
        // The thumbnail is a square of 252 units centred on the card: a quarter of it each way.
        // Its lower cells are sampled half that far down, above the estimate pill along its foot.
        return Point{pairCard.x + dx * 63 * kScale, pairCard.y + dy * 63 * kScale};
    };
    Play("frames 3\nscreenshot home.png\nframes 1\n" + OpenLibrary() + "screenshot library-before.png\n" +
             "tap " + At(pairCard) + "\nwait 0.6\ntap " + At(Cell(0, 0, 2, 2)) + "\nframes 2\ntap " +
             At(BackButton()) + "\nwait 0.8\nscreenshot library-after.png\nquit\n",
         [](Application&) {
             EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), "main");
             PictureListItem* card = CardRow(1);
             ASSERT_NE(card, nullptr);
             EXPECT_TRUE(card->continueIcon->ActiveSelf());
             EXPECT_FALSE(card->completedIcon->ActiveSelf());
         });
    TexturePtr home = Screenshot("home.png");
    TexturePtr before = Screenshot("library-before.png");
    TexturePtr after = Screenshot("library-after.png");
    ASSERT_TRUE(home && before && after);
    ExpectColor(*home, {6, 6}, GameLook::kPaper, "the home screen is up first");
    Color green{0.3f, 0.7f, 0.4f, 1};
    ExpectColor(*after, quadrant(-1, 0.5f), green, "the painted cell in the new thumbnail");
    Color32 unpainted = PixelFromTop(*before, quadrant(-1, 0.5f));
    EXPECT_NEAR(unpainted.r, unpainted.g, 12) << "before, the same cell was grey";
    Color32 untouched = PixelFromTop(*after, quadrant(-1, -1));
    EXPECT_NEAR(untouched.r, untouched.g, 12) << "a cell not painted stays grey";
}

TEST_F(GameSceneTest, TheSettingsButtonOpensTheTogglesAndTheChoiceIsSaved) {
    Vector2 settings = HomeScreensBuilder::SettingsButtonCentre(1080);
    // The music toggle's "off" half, from the popup panel's top-left on the popup canvas.
    float panelTop = 960 - SettingsPopupBuilder::kPanelHeight / 2;
    float panelLeft = 540 - LevelPopupBuilder::kPanelWidth / 2;
    Point musicOff{(panelLeft + SettingsPopupBuilder::kToggleX - SettingsPopupBuilder::kTrackWidth / 4) *
                       kScale,
                   (panelTop + SettingsPopupBuilder::kMusicRowY) * kScale};
    Play("frames 3\ntap " + At({settings.x * kScale, settings.y * kScale}) +
             "\nwait 0.6\nscreenshot settings.png\nframes 1\ntap " + At(musicOff) + "\nwait 0.5\nquit\n",
         [](Application&) {
             PopupManager* popups = PopupManager::Instance();
             ASSERT_EQ(popups->ActivePopups().size(), 1u);
             EXPECT_EQ(popups->ActivePopups().front(),
                       popups->GetPopupById(SettingsPopupBuilder::SettingsPopupId));
         });
    std::optional<std::string> saved = FileSystem::ReadText(data / "SaveFiles" / "sound_manager.json");
    ASSERT_TRUE(saved.has_value());
    JSONNode record = JSONNode::Parse(*saved);
    EXPECT_FALSE(record["is_music_on"].AsBool());
    EXPECT_TRUE(record["is_sound_effects_on"].AsBool());
}

TEST_F(GameSceneTest, ALockedPictureIsBoughtThroughItsPopupAndOpensAtOnce) {
    Play("frames 3\n" + OpenLibrary() + "tap " + At(Card(2)) +
             "\nwait 0.6\nscreenshot locked.png\nframes 1\ntap " + At(kLockedUnlock) +
             "\nwait 0.8\nscreenshot bought.png\nquit\n",
         [](Application&) {
             GameController* game = GameController::Instance();
             EXPECT_EQ(game->CurrencyAmount(), 50);
             ASSERT_NE(game->ActivePictureInfo(), nullptr);
             EXPECT_EQ(game->ActivePictureInfo()->Id(), "vault");
             EXPECT_FALSE(game->ActivePictureInfo()->IsLocked());
             EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), "game");
         });
    JSONNode saved = SavedGame();
    EXPECT_EQ(saved["currency_amount"].AsInt(), 50);
    EXPECT_TRUE(saved["picture_infos"][0]["unlocked"].AsBool());
}

TEST_F(GameSceneTest, ThePictureOptionOpensOnePictureAndTheWheelZoomsOnlyTheGameScreen) {
    Play(
        "frames 3\nwait 0.6\nframes 1\nwheel 360 550 4\nframes 2\nquit\n",
        [](Application&) {
            GameController* game = GameController::Instance();
            ASSERT_NE(game->ActivePictureInfo(), nullptr);
            EXPECT_EQ(game->ActivePictureInfo()->Id(), "tiny");
            EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), "game");
            EXPECT_GT(game->pictureScrollArea->CurrentZoom(), 1.0f);
        },
        "tiny");
    // On the list the wheel scrolls the list and leaves the picture behind it alone.
    Play(
        "frames 3\nwait 0.6\nframes 1\ntap " + At(BackButton()) +
            "\nwait 0.6\nwheel 360 550 4\nframes 2\nquit\n",
        [](Application&) {
            GameController* game = GameController::Instance();
            EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), "main");
            EXPECT_FLOAT_EQ(game->pictureScrollArea->CurrentZoom(), 1.0f);
        },
        "tiny");
}

TEST_F(GameSceneTest, AnArmedPowerUpSaysTapACellAndTheBackKeyDisarmsItBeforeLeavingThePicture) {
    std::string armBomb = "frames 3\nwait 0.6\nframes 1\ntap " +
                          At(FromPanelTop(GameScreenBuilder::kBombFromPanelTop)) + "\nframes 2\n";
    struct Case {
        const char* name;
        std::string keys;
        PowerUp armed;
        const char* screen;
    };
    const Case cases[] = {
        {"armed", "", PowerUp::Bomb, "game"},
        {"one back key disarms and stays", "key back\nframes 2\n", PowerUp::None, "game"},
        {"a second one leaves the picture", "key back\nframes 2\nkey back\nwait 0.6\n", PowerUp::None,
         "main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(
            armBomb + c.keys + "quit\n",
            [&](Application& app) {
                EXPECT_EQ(GameController::Instance()->SelectedPowerUp(), c.armed);
                EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), c.screen);
                auto* follower = app.GetScene().FindObjectOfType<PowerUpHint>();
                ASSERT_NE(follower, nullptr);
                SceneObject* hint = follower->hint;
                EXPECT_EQ(hint->ActiveInHierarchy(), c.armed != PowerUp::None);
                if (c.armed != PowerUp::None) {
                    EXPECT_EQ(hint->GetComponentInChildren<UIText>()->Text(),
                              GameScreenBuilder::kPowerUpHintText);
                }
            },
            "tiny");
    }
}

TEST_F(GameSceneTest, TheBackKeyOnTheHomeScreenAsksBeforeQuitting) {
    struct Case {
        const char* name;
        std::string answer;
        bool asking;
        bool quits;
    };
    const Case cases[] = {
        {"asked", "", true, false},
        {"Stay", "press stay\nwait 0.6\n", false, false},
        {"the back key again", "key back\nwait 0.6\n", false, false},
        {"Quit", "press quit\nwait 0.6\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frames after the answer count only while the game runs: quitting ends the run first.
        Play("frames 3\nkey back\nwait 0.6\nscreenshot asked.png\n" + c.answer + "frames 30\nquit\n",
             [&](Application& app) {
                 Popup* question = PopupManager::Instance()->GetPopupById(QuitPopupBuilder::QuitPopupId);
                 ASSERT_NE(question, nullptr);
                 EXPECT_EQ(question->CurrentState() == Popup::State::Shown, c.asking);
                 EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), "main");
                 EXPECT_EQ(app.GetScene().FrameCount() < 60, c.quits);
             });
        TexturePtr asked = Screenshot("asked.png");
        ASSERT_TRUE(asked);
        // The question's white panel in the middle of the window (between its title and its first
        // button), over the dimmed home screen.
        float panelTop = 640 - QuitPopupBuilder::kPanelHeight / 2 * kScale;
        ExpectColor(*asked, {360, panelTop + 210 * kScale}, GameLook::kCard, "the question's panel");
        EXPECT_LT(PixelFromTop(*asked, {20, 20}).r, 160) << "the home screen dimmed around it";
    }
}

TEST_F(GameSceneTest, AFinishedPictureIsRevealedWholeBeforeItsPopupComes) {
    // "pair" opens with 80-unit cells in the middle of the picture area and zooms to 100-unit
    // cells at most: one notch of the wheel there. Its top-right cell is colour 1 (green).
    Vector2 middle{540, GameScreenBuilder::kTopBarHeight +
                            (1920 - GameScreenBuilder::kTopBarHeight - GameScreenBuilder::kPanelHeight) / 2};
    auto at = [&](Vector2 offset) {
        return At({(middle.x + offset.x) * kScale, (middle.y + offset.y) * kScale});
    };
    std::string script = "frames 3\n" + OpenLibrary() + "tap " + At(Card(1)) + "\nwait 0.6\nwheel " +
                         at({0, 0}) + " 1\nframes 2\n";
    // Colour 1 on (0, 0) and (1, 1), then colour 2 on (1, 0) and (0, 1), at 100 units a cell.
    script += "tap " + at({-50, 50}) + "\nframes 2\ntap " + at({50, -50}) + "\nframes 2\ntap " +
              At(Swatch(1)) + "\nframes 2\ntap " + at({50, 50}) + "\nframes 2\ntap " + at({-50, -50}) +
              "\nframes 1\n";
    script += "screenshot finish-0.png\nwait 0.9\nscreenshot finish-1.png\nwait 0.7\nscreenshot "
              "finish-2.png\nquit\n";
    Play(script, [](Application&) {
        Popup* popup = PopupManager::Instance()->GetPopupById(LevelPopupBuilder::LevelCompletePopupId);
        EXPECT_EQ(popup->CurrentState(), Popup::State::Shown);
        EXPECT_FLOAT_EQ(GameController::Instance()->pictureScrollArea->CurrentZoom(), 1)
            << "the whole picture";
    });
    TexturePtr first = Screenshot("finish-0.png");
    TexturePtr reveal = Screenshot("finish-1.png");
    TexturePtr popup = Screenshot("finish-2.png");
    ASSERT_TRUE(first && reveal && popup);
    // Beyond the opening picture's right edge (80 units from the middle) but inside the zoomed one.
    Point outside{(middle.x + 90) * kScale, (middle.y - 40) * kScale};
    Point corner{20, 20};
    Color32 undimmed = PixelFromTop(*first, corner);
    ExpectColor(*first, outside, Color(0.3f, 0.7f, 0.4f, 1), "the last view, still zoomed in");
    ExpectColor(*reveal, outside, GameLook::kPictureBackdrop, "the whole picture, shown at its opening size");
    EXPECT_EQ(PixelFromTop(*reveal, corner), undimmed) << "no popup during the reveal";
    EXPECT_LT(PixelFromTop(*popup, corner).r, undimmed.r - 40) << "the popup, dimming the screen, comes last";
}

// A headless run's script was written for the picture it names: played on the home screen it
// would tap whatever lies there and pass or fail for the wrong reason.
TEST_F(GameSceneTest, AnUnknownPictureIdStopsAHeadlessRunAndLeavesAWindowedOneOnTheHomeScreen) {
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "windowed");
        LogCapture log;
        std::unique_ptr<Application> app = run.Open("frames 3\nwait 0.6\nquit\n");
        ASSERT_TRUE(app);
        GameSceneOptions game;
        game.pictureId = "tinyy";
        game.headless = headless;
        BuiltGame built = GameScene::Build(app->GetScene(), game);
        EXPECT_EQ(built.ready, !headless);
        EXPECT_TRUE(log.Contains(
            LogLevel::Error, headless ? "[GameScene] No built-in picture has the id tinyy; the headless run "
                                        "stops before its script, which was meant for that picture"
                                      : "[GameScene] No built-in picture has the id tinyy; the game starts "
                                        "on the home screen"));
        if (!headless) {
            ASSERT_EQ(app->Run(), 0);
            EXPECT_EQ(ScreenManager::Instance()->CurrentScreenId(), "main");
            EXPECT_EQ(GameController::Instance()->ActivePictureInfo(), nullptr);
        }
    }
}

TEST_F(GameSceneTest, InALandscapeWindowThePictureTakesTheFullHeightBesideTheSidePanel) {
    // The short side keeps its 1080 design units: 720 pixels of height make a screen 1920 units
    // wide, which the game screen takes in its landscape arrangement.
    SetWindow(1280, 720);
    constexpr float scale = 720 / 1080.0f;
    const Vector2 screen{1920, 1080};
    ASSERT_TRUE(GameScreenBuilder::IsLandscape(screen));
    Rectangle area = GameScreenBuilder::PictureAreaOnScreen(screen);
    EXPECT_FLOAT_EQ(area.height, 1080) << "nothing over the picture in landscape";
    PictureStartLayout layout =
        PictureAreaLayout::StartLayout(area.width, area.height, 4, 4, GameScene::kPictureArea);
    float cell = GameScene::kPictureArea.maxCellSize * layout.scale;
    auto tinyCell = [&](int x, int y) {
        Vector2 centre = area.Center();
        return Point{(centre.x + (static_cast<float>(x) - 1.5f) * cell) * scale,
                     (centre.y - (static_cast<float>(y) - 1.5f) * cell) * scale};
    };
    Vector2 swatch = GameScreenBuilder::SwatchCentreOnScreen(1, screen);
    Play(
        "frames 3\nwait 0.6\nframes 1\ntap " + At({swatch.x * scale, swatch.y * scale}) + "\nframes 2\ntap " +
            At(tinyCell(2, 0)) + "\nframes 2\nscreenshot landscape.png\nquit\n",
        [](Application&) {
            GameController* game = GameController::Instance();
            ASSERT_NE(game->ActivePictureInfo(), nullptr);
            EXPECT_EQ(game->SelectedColorIndex(), 1);
            EXPECT_EQ(game->ActivePictureInfo()->Progress()[0][2], -1) << "the tapped cell is painted";
        },
        "tiny");
    TexturePtr shot = Screenshot("landscape.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 1280);
    ExpectColor(*shot, tinyCell(2, 0), Color(0.2f, 0.4f, 0.9f, 1), "the painted cell");
}

TEST_F(GameSceneTest, WithoutAReadableCatalogueTheHomeScreenSaysSoAndTheSaveStaysAsItIs) {
    Play("frames 3\n" + OpenLibrary() + HalfPlayPair() + "quit\n");
    const std::optional<std::string> saved = FileSystem::ReadText(data / "SaveFiles" / "game.json");
    ASSERT_TRUE(saved);
    const std::filesystem::path backup = data / "SaveFiles" / "game.json.bak";
    const bool hadBackup = std::filesystem::exists(backup);
    const std::optional<std::string> backupBefore = hadBackup ? FileSystem::ReadText(backup) : std::nullopt;
    std::filesystem::remove(assets / "pictures" / "catalogue.json");
    Play("wait 11\n", [](Application& app) {
        EXPECT_FALSE(GameScene::HasPictures());
        SceneObject* message = app.GetScene().Find("game_canvas")->Find("no_pictures_message/text");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetComponent<UIText>()->Text(), GameScene::kNoPicturesMessage);
    });
    // Neither the timed save nor the shutdown wrote the game, nor rotated it into the backup.
    EXPECT_EQ(FileSystem::ReadText(data / "SaveFiles" / "game.json"), saved);
    EXPECT_EQ(std::filesystem::exists(backup), hadBackup);
    if (hadBackup) {
        EXPECT_EQ(FileSystem::ReadText(backup), backupBefore);
    }
    EXPECT_EQ(SavedGame()["picture_infos"][0]["id"].AsString(), "pair");
}

TEST_F(GameSceneTest, TheGameIsSavedEveryTenSecondsAndWhenTheAppIsPaused) {
    auto clock = std::make_shared<ManualWallClock>(std::chrono::system_clock::now());
    std::filesystem::path file = data / "SaveFiles" / "game.json";
    Play(
        "frames 3\nwait 0.6\nframes 1\ntap " + At(TinyCell(0, 0)) + "\nframes 2\nquit\n",
        [&](Application& app) {
            EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before a save is due";
            clock->Advance(std::chrono::seconds(9));
            app.RunFrame();
            EXPECT_FALSE(std::filesystem::exists(file));
            clock->Advance(std::chrono::seconds(1));
            app.RunFrame();
            ASSERT_TRUE(std::filesystem::exists(file)) << "the timed save";
            EXPECT_EQ(SavedGame()["picture_infos"][0]["progress"][0][0].AsInt(), -1);

            std::filesystem::remove(file);
            GameController::Instance()->AddCurrency(5);
            app.GetScene().Pause(true);
            ASSERT_TRUE(std::filesystem::exists(file)) << "the save on pause (minimised or hidden)";
            EXPECT_EQ(SavedGame()["currency_amount"].AsInt(), 105);
            app.GetScene().Pause(false);
        },
        "tiny", clock);
}

} // namespace
} // namespace Tovan::Hueset
