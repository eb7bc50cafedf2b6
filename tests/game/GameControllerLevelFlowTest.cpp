// The level flow: which popup a chosen picture opens, what each answer does, unlocking for coins,
// the count of level starts with no ads manager and with one, and what starting and clearing a
// level leaves.
#include "ads/AdMobNetworkHandler.h"
#include "game/GameController.h"
#include "game/LevelPopupData.h"
#include "platform/core/Log.h"
#include "render/GridLines.h"
#include "tests/ads/MobileAdsFixture.h"
#include "tests/game/GameTestScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Tovan::Hueset {
namespace {

using Testing::CorrectCells;
using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::GridPicture;
using Testing::RecordingPopup;

// A 3 x 2 picture of two colours (columns 0 and 1 are colour 0, column 2 colour 1), locked for
// `price` coins when the price is above 0.
std::string FlowPicture(const std::string& id, int price = 0, int award = 5) {
    // The picture text always comes back with an unlocked line "False,0"; a price is patched in
    // afterwards.
    std::string text = GridPicture(
        id, 3, 2, 2, [](int x, int) { return x < 2 ? 0 : 1; }, award);
    if (price > 0) {
        // The 9 is the length of "\nFalse,0\n" with both line breaks, so the whole lock line is
        // swapped and its neighbours stay intact. A price of 40 gives "\nTrue,40\n". If the line
        // were missing, find would return npos and replace would throw, so a changed file format
        // shows up at once.
        text.replace(text.find("\nFalse,0\n"), 9, "\nTrue," + std::to_string(price) + "\n");
    }
    return text;
}

// Every test begins with a fresh scene from SetUp. Tests that loop over cases call Start again for
// each one, which replaces the whole scene, so picture references must be fetched again with Find
// after each Start.
class GameControllerLevelFlowTest : public ::testing::Test {
public:
    // Read while a scene is being configured, so a new value takes effect only at the next Start.
    int startingCurrency = 100;
    std::unique_ptr<GameTestScene> s;

    void SetUp() override { Start(); }
    void Start() {
        GameTestOptions options;
        options.withScreens = true;
        options.configure = [this](GameController& game) {
            game.startingCurrency = startingCurrency;
            CategoryInfo category{"all", "All", {}, {}};
            // The four file names, without their extension, are the ids that Find takes. The last
            // text is cut short on purpose, to have a picture that does not parse.
            category.pictureFiles = {{"plain.csv", FlowPicture("plain")},
                                     {"second.csv", FlowPicture("second")},
                                     {"locked.csv", FlowPicture("locked", 40)},
                                     {"broken.csv", "1\nbroken\nFalse,0\nTrue,5\n3,2\n0,0\n"}};
            game.categoryInfos = {category};
        };
        // The old scene has to be gone before the new one is built. Assigning alone would
        // construct the second scene while the first is still alive, because the right-hand side
        // is evaluated first.
        s.reset();
        s = std::make_unique<GameTestScene>(options);
    }
    GameController& Game() { return *s->game; }
    // The result is dereferenced unchecked, so the id must be one of the configured pictures. The
    // reference is to the game's own record, which lets tests compare its address with the active
    // picture.
    PictureInformation& Find(const std::string& id) { return *Game().Catalogue().FindPicture(id); }
    std::string Screen() const { return s->screens->CurrentScreenId(); }
    // Chooses a picture as a list row would, then lets the popup open (or the level lay out).
    void Select(PictureInformation& picture) {
        Game().PictureSelected(picture);
        s->Frames(2);
    }
    // Starts a picture and paints its first cell right, so that it has progress; back on "main".
    void Started(PictureInformation& picture) {
        // This works only for a picture that opens without a popup, meaning a fresh one. The tap
        // counts as right because colour 0 is selected when a level starts and cell (0, 0) is
        // colour 0. Going back leaves the picture active, although the screen is "main" again.
        Select(picture);
        s->TapCell(0, 0);
        s->screens->Back();
        s->Frame();
    }
    // Ids come in the order the game keeps them, which the tests below expect to be newest first.
    std::vector<std::string> PlayedIds() {
        std::vector<std::string> ids;
        for (PictureInformation* picture : Game().PlayedPictureInfos()) {
            ids.push_back(picture->Id());
        }
        return ids;
    }
    static int Openings(const RecordingPopup& popup) { return static_cast<int>(popup.shown.size()); }
    // The popups of the flow, by how often each has been opened.
    std::vector<int> PopupOpenings() const {
        // The expected vectors in the tests use this same order: completed, locked, continue, not
        // enough coins.
        return {Openings(*s->completedLevel), Openings(*s->levelLocked), Openings(*s->continueLevel),
                Openings(*s->notEnoughCoins)};
    }
};

// The base case: with no lock, no progress and no completion there is nothing to ask, so choosing
// the picture leads straight to the level.
TEST_F(GameControllerLevelFlowTest, AFreshPictureStartsAtOnceOnTheGameScreen) {
    EXPECT_EQ(Screen(), "main");
    EXPECT_EQ(Game().ActivePictureInfo(), nullptr);
    PictureInformation& plain = Find("plain");
    Select(plain);
    EXPECT_EQ(PopupOpenings(), (std::vector<int>{0, 0, 0, 0}));
    // Compares addresses, so the game must be playing the catalogue's record itself and not a copy
    // of it.
    EXPECT_EQ(Game().ActivePictureInfo(), &plain);
    EXPECT_EQ(Screen(), "game");
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"plain"}));
    // Set up: textures, palette, colour 0 and, one frame later, the laid-out area that takes taps.
    EXPECT_NE(Game().ColoredTexture(), nullptr);
    // One palette entry for each of the picture's two colours.
    EXPECT_EQ(s->palette->Items().size(), 2u);
    EXPECT_EQ(Game().SelectedColorIndex(), 0);
    // 3 + 2 + 2 grid lines, one on every cell boundary.
    EXPECT_EQ(Game().GridLineMesh()->LineCount(), 7);
    // Column 1 is colour 0, the colour already selected, so this tap paints the cell correctly
    // without choosing a colour first.
    s->TapCell(1, 1);
    EXPECT_EQ(CorrectCells(plain), 1);
}

// Checks the precedence between states: completed wins over locked and over started, and a picture
// that is both never opens two popups.
TEST_F(GameControllerLevelFlowTest, TheStateOfAChosenPictureDecidesItsPopup) {
    struct Case {
        const char* name;
        // Runs after Start, so each case shapes a scene that no earlier case has touched.
        std::function<void(GameControllerLevelFlowTest&)> prepare;
        const char* pictureId;
        std::vector<int> openings; // completed, locked, continue, not enough coins
    };
    const Case cases[] = {
        {"completed, and locked in its file",
         [](auto& t) { t.Find("locked").SetCompleted(true); },
         "locked",
         {1, 0, 0, 0}},
        {"locked", [](auto&) {}, "locked", {0, 1, 0, 0}},
        {"started", [](auto& t) { t.Started(t.Find("plain")); }, "plain", {0, 0, 1, 0}},
        {"completed and started again",
         [](auto& t) {
             // Progress has to come first. On a picture already marked completed, the Select
             // inside Started would open the completed popup instead of starting the level.
             t.Started(t.Find("plain"));
             t.Find("plain").SetCompleted(true);
         },
         "plain",
         {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        c.prepare(*this);
        // Null for the cases that never started a level, and "plain" for the two that did; either
        // way Select must not change it.
        PictureInformation* before = Game().ActivePictureInfo();
        Select(Find(c.pictureId));
        EXPECT_EQ(PopupOpenings(), c.openings);
        // Asking is not starting: the level on screen stays as it was.
        EXPECT_EQ(Game().ActivePictureInfo(), before);
        EXPECT_EQ(Screen(), "main");
        // Reads the popup under test off the expected counts. The last branch means the continue
        // popup, because no case here expects the coins notice.
        RecordingPopup* shown = c.openings[0] == 1   ? s->completedLevel
                                : c.openings[1] == 1 ? s->levelLocked
                                                     : s->continueLevel;
        // Stops the test before front() is called on an empty list.
        ASSERT_EQ(shown->shown.size(), 1u);
        const PopupData& data = shown->shown.front();
        if (shown == s->levelLocked) {
            // The pointer form of any_cast gives null on a wrong type instead of throwing, so a
            // popup handed the wrong data fails the assertion cleanly.
            const auto* locked = std::any_cast<LevelLockedPopupData>(&data);
            ASSERT_NE(locked, nullptr);
            EXPECT_NE(locked->thumbnail, nullptr);
            EXPECT_EQ(locked->unlockAmount, 40);
        } else {
            const auto* picture = std::any_cast<LevelPicturePopupData>(&data);
            ASSERT_NE(picture, nullptr);
            EXPECT_NE(picture->picture, nullptr);
        }
    }
}

// Each answer is given to a popup opened for "plain" while another level is active, so starting,
// clearing and doing nothing can be told apart.
TEST_F(GameControllerLevelFlowTest, TheContinuePopupsAnswersAreActedOn) {
    struct Case {
        const char* name;
        bool cancelled;
        // Holds any type, as a popup may hand back anything. The cases use this to pass a bare
        // string and an empty value as well as a real answer.
        PopupData answer;
        bool starts;
        // Started paints one cell correctly, so 1 means the progress survived and 0 means it was
        // cleared.
        int correctCellsAfter;
        bool hasProgressAfter;
        // Left null when the answer should be handled, or ignored, without a log line from the
        // game.
        const char* logged = nullptr;
    };
    const Case cases[] = {
        {"continue keeps the progress", false, LevelPopupAnswer{"continue"}, true, 1, true},
        {"restart starts from a fresh grid", false, LevelPopupAnswer{"restart"}, true, 0, false},
        {"delete clears the progress and starts nothing", false, LevelPopupAnswer{"delete"}, false, 0, false},
        {"cancelled does nothing", true, LevelPopupAnswer{"continue"}, false, 1, true},
        {"a bare text instead of an answer does nothing", false, std::string("continue"), false, 1, true,
         "[GameController] Was handed a std::"},
        {"an unknown action does nothing", false, LevelPopupAnswer{"share"}, false, 1, true,
         "[GameController] The level popup answered \"share\""},
        {"no answer does nothing", false, PopupData(), false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        PictureInformation& plain = Find("plain");
        PictureInformation& second = Find("second");
        // Starting "plain" first and "second" after it fixes the played order that is checked at
        // the end: second, then plain.
        Started(plain);
        Started(second); // the level on screen is now another picture
        // Painting has already raised this flag. Lowering it here means that the check at the end
        // sees only what the answer itself did.
        plain.SetReloadGrayscale(false);
        Select(plain);
        ASSERT_EQ(Openings(*s->continueLevel), 1);
        // Capturing starts after the popup is open, so messages from the setup cannot satisfy or
        // spoil the checks below.
        LogCapture log;
        s->continueLevel->Hide(c.cancelled, c.answer);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.ContainsText(c.logged));
        } else {
            EXPECT_FALSE(log.ContainsText("[GameController]"));
        }
        s->Frames(3);
        // With "second" active beforehand, an answer that starts nothing is recognised by "second"
        // still being there.
        EXPECT_EQ(Game().ActivePictureInfo(), c.starts ? &plain : &second);
        EXPECT_EQ(Screen(), c.starts ? "game" : "main");
        EXPECT_EQ(plain.HasProgress(), c.hasProgressAfter);
        EXPECT_EQ(CorrectCells(plain), c.correctCellsAfter);
        // Played pictures keep their places whatever the answer.
        EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"second", "plain"}));
        // Only restart and delete leave zero correct cells, and those are the two answers that
        // change the grid.
        bool progressChanged = c.correctCellsAfter == 0;
        EXPECT_EQ(plain.ReloadGrayscale(), progressChanged) << "a changed grid rebuilds its thumbnail";
    }
}

// Deleting or replaying removes the painting but not the completed mark, and the award cannot be
// earned a second time.
TEST_F(GameControllerLevelFlowTest, ACompletedPictureCanBePlayedAgainOrDeletedAndStaysCompleted) {
    for (const char* action : {"restart", "delete"}) {
        SCOPED_TRACE(action);
        Start();
        PictureInformation& plain = Find("plain");
        Select(plain);
        Game().CompleteActiveLevel();
        s->CloseCompletionPopup();
        int coins = Game().CurrencyAmount();
        // 100 coins at the start plus the award of 5 that FlowPicture gives by default makes 105.
        ASSERT_EQ(coins, startingCurrency + 5);
        // Makes "second" the active level, so that after a delete it is visible that "plain" was
        // not started.
        Started(Find("second"));

        Select(plain);
        ASSERT_EQ(Openings(*s->completedLevel), 1);
        s->completedLevel->Hide(false, LevelPopupAnswer{action});
        s->Frames(3);
        EXPECT_TRUE(plain.Completed());
        EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"second", "plain"}));
        bool restart = std::string(action) == "restart";
        // Restart makes "plain" active again; delete leaves "second" where it was.
        EXPECT_EQ(Game().ActivePictureInfo(), restart ? &plain : &Find("second"));
        EXPECT_FALSE(plain.HasProgress()) << "a restart paints on a fresh grid";
        // Only for restart: after a delete the active level is "second", and completing that would
        // test a different picture's award.
        if (restart) {
            // Finishing it again pays nothing more.
            Game().CompleteActiveLevel();
            EXPECT_EQ(Game().CurrencyAmount(), coins);
        }
    }
}

// The price is 40. The cases lie on both sides of it, at exactly 40 and at 39, and one declines
// with enough coins.
TEST_F(GameControllerLevelFlowTest, UnlockingPaysThePriceOnlyWhenTheCoinsCoverIt) {
    struct Case {
        int coins;
        bool cancelled;
        bool unlocks;
        int notEnoughCoins;
        int coinsAfter;
    };
    const Case cases[] = {
        {100, false, true, 0, 60},
        {40, false, true, 0, 0}, // exactly the price
        {39, false, false, 1, 39},
        {100, true, false, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + (c.cancelled ? " cancelled" : ""));
        // Must be set before Start, which passes it on to the new game.
        startingCurrency = c.coins;
        Start();
        PictureInformation& locked = Find("locked");
        Select(locked);
        ASSERT_EQ(Openings(*s->levelLocked), 1);
        // No answer data is needed here: closing the popup without cancelling is the consent to
        // pay.
        s->levelLocked->Hide(c.cancelled);
        s->Frames(3);
        EXPECT_EQ(locked.IsLocked(), !c.unlocks);
        EXPECT_EQ(Game().CurrencyAmount(), c.coinsAfter);
        EXPECT_EQ(Openings(*s->notEnoughCoins), c.notEnoughCoins);
        // Nothing was started earlier in this scene, so a refused unlock leaves no active picture.
        // A paid one goes on to start the level without a further choice.
        EXPECT_EQ(Game().ActivePictureInfo(), c.unlocks ? &locked : nullptr);
        EXPECT_EQ(Screen(), c.unlocks ? "game" : "main");
        if (c.notEnoughCoins == 1) {
            const auto* data = std::any_cast<NotEnoughCoinsPopupData>(&s->notEnoughCoins->shown.front());
            ASSERT_NE(data, nullptr) << "the notice is told how many coins are missing";
            // With 39 coins against a price of 40, the notice reports 1 missing.
            EXPECT_EQ(data->missing, 40 - c.coins);
        }
    }
}

// Calls UnlockLevel directly, without the popup in front of it, to show that the method checks the
// balance itself: 10 coins do not cover 40.
TEST_F(GameControllerLevelFlowTest, UnlockLevelAloneDoesNothingWithoutTheCoins) {
    startingCurrency = 10;
    Start();
    Game().UnlockLevel(Find("locked"));
    EXPECT_TRUE(Find("locked").IsLocked());
    EXPECT_EQ(Game().CurrencyAmount(), 10);
}

TEST_F(GameControllerLevelFlowTest, ANegativePriceInADamagedFileUnlocksWithoutPayingThePlayer) {
    // FlowPicture ignores prices that are not above 0, so the text is first made with a price of 1
    // and its lock line then swapped. The 8 is the length of "\nTrue,1\n" with its line breaks.
    std::string text = FlowPicture("damaged", 1);
    text.replace(text.find("\nTrue,1\n"), 8, "\nTrue,-30\n");
    PictureInformation damaged(text);
    ASSERT_TRUE(damaged.LoadPictureFile());
    // Confirms that the negative price survives loading, so the guard being tested is the one in
    // UnlockLevel.
    ASSERT_EQ(damaged.UnlockAmount(), -30);
    Game().UnlockLevel(damaged);
    EXPECT_FALSE(damaged.IsLocked());
    // Plainly subtracting -30 would raise the balance from 100 to 130; it has to stay at 100.
    EXPECT_EQ(Game().CurrencyAmount(), startingCurrency);
}

// Without an ads manager the count still runs and wraps, but no start is held back.
TEST_F(GameControllerLevelFlowTest, EveryThirdLevelStartIsWhereAnAdWouldBeAndEveryStartStillStarts) {
    PictureInformation& plain = Find("plain");
    PictureInformation& second = Find("second");
    // The count after each start: the third sets it back to 0 rather than to 3, and the cycle
    // begins again.
    const int expected[] = {1, 2, 0, 1, 2, 0, 1};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i + 1);
        // Alternating between two pictures makes every start change the active picture, so a start
        // that failed would be noticed.
        PictureInformation& picture = i % 2 == 0 ? plain : second;
        Game().OnPictureItemClicked(picture);
        s->Frame();
        EXPECT_EQ(Game().NumLevelsPlayed(), expected[i]);
        EXPECT_EQ(Game().ActivePictureInfo(), &picture) << "no ads manager: the level starts at once";
    }
}

// With a running ads manager the third start waits behind the interstitial, under the loading
// layer, and starts when the player closes the ad.
TEST_F(GameControllerLevelFlowTest, TheThirdStartWaitsBehindTheInterstitialUntilItCloses) {
    // The manager is not handed to the game explicitly; creating it is enough for the third start
    // to be held back.
    Fieldkit::MobileAdsFixture ads;
    Fieldkit::MobileAdsManager& manager = ads.CreateInitialized();
    ASSERT_TRUE(manager.IsInitialized());
    // A precondition: with no ad loaded the third start would go on at once, as the next test
    // shows.
    ASSERT_EQ(manager.InterstitialAdState(), Fieldkit::AdState::Loaded);
    PictureInformation& plain = Find("plain");
    PictureInformation& second = Find("second");

    Game().OnPictureItemClicked(plain);
    Game().OnPictureItemClicked(second);
    ASSERT_EQ(Game().ActivePictureInfo(), &second);
    Game().OnPictureItemClicked(plain);
    // The count returns to 0 when the third start is asked for, not when the ad closes.
    EXPECT_EQ(Game().NumLevelsPlayed(), 0);
    EXPECT_EQ(Game().ActivePictureInfo(), &second) << "the level waits behind the ad";
    EXPECT_TRUE(ads.loading->ActiveSelf());
    // The cast reaches the local network's handler, whose ad object the test can advance and close
    // as a player would.
    auto* handler = dynamic_cast<Fieldkit::AdMobNetworkHandler*>(manager.InterstitialAdHandler());
    ASSERT_NE(handler, nullptr);
    Fieldkit::LocalFullScreenAd* ad = handler->InterstitialAd();
    ASSERT_NE(ad, nullptr);
    ads.Settle();
    ad->Advance(2);
    ad->Close();
    ads.Settle();
    EXPECT_EQ(Game().ActivePictureInfo(), &plain) << "the level starts once the ad has closed";
    EXPECT_FALSE(ads.loading->ActiveSelf());
}

TEST_F(GameControllerLevelFlowTest, WhenTheManagerHasNoAdToShowTheThirdStartGoesOnAtOnce) {
    // A network that fills nothing: the interstitial never loads.
    Fieldkit::MobileAdsFixture ads(Fieldkit::InstantNetwork(0.0));
    Fieldkit::MobileAdsManager& manager = ads.CreateInitialized();
    ASSERT_TRUE(manager.IsInitialized());
    // No interstitial is ready, although the manager itself is initialized.
    ASSERT_EQ(manager.InterstitialAdState(), Fieldkit::AdState::None);
    for (int start = 0; start < 3; ++start) {
        Game().OnPictureItemClicked(Find(start % 2 == 0 ? "plain" : "second"));
    }
    EXPECT_EQ(Game().NumLevelsPlayed(), 0);
    // The starts are plain, second, plain, so the third one ends on "plain" with the count wrapped
    // to 0 and no loading layer left up.
    EXPECT_EQ(Game().ActivePictureInfo(), &Find("plain"));
    EXPECT_FALSE(ads.loading->ActiveSelf());
    ads.Settle();
}

TEST_F(GameControllerLevelFlowTest, WithAnAdAfterEveryLevelTheCountNeverGrows) {
    GameTestOptions options;
    options.withScreens = true;
    options.configure = [](GameController& game) {
        // With a limit of 1 each start reaches it immediately, so the count is back at 0 every
        // time.
        game.numLevelsTillAd = 1;
        game.categoryInfos = {{"all", "All", {{"plain.csv", FlowPicture("plain")}}, {}}};
    };
    // Replaces the scene that SetUp built, since the limit is set through the configure hook of a
    // new one.
    s.reset();
    s = std::make_unique<GameTestScene>(options);
    for (int i = 0; i < 3; ++i) {
        Game().OnPictureItemClicked(Find("plain"));
        EXPECT_EQ(Game().NumLevelsPlayed(), 0);
        EXPECT_EQ(Game().ActivePictureInfo(), &Find("plain"));
    }
}

TEST_F(GameControllerLevelFlowTest, StartingAgainKeepsThePlayedOrderAndReleasesTheOldTextures) {
    PictureInformation& plain = Find("plain");
    PictureInformation& second = Find("second");
    Game().StartLevel(plain);
    s->Frame();
    // Holding the pointers keeps both textures reachable after the game has moved to the next
    // level, so their state can still be asked.
    TexturePtr plainColored = Game().ColoredTexture();
    TexturePtr plainGrey = Game().GrayscaleTexture();
    Game().StartLevel(second);
    s->Frame();
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"second", "plain"}));
    EXPECT_TRUE(plainColored->IsReleased());
    EXPECT_FALSE(plainGrey->IsReleased()) << "the grey picture belongs to the thumbnail cache";
    Game().StartLevel(plain);
    s->Frame();
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"second", "plain"}))
        << "a replayed picture keeps its place";
    EXPECT_EQ(Game().ActivePictureInfo(), &plain);
}

// Brings the level into a state with a selected power-up, live textures and a filled palette, then
// expects Clear to undo all of it.
TEST_F(GameControllerLevelFlowTest, ClearLeavesNoLevelStateBehind) {
    Game().StartLevel(Find("plain"));
    s->Frame();
    s->Press(s->bomb->Object());
    ASSERT_EQ(Game().SelectedPowerUp(), PowerUp::Bomb);
    // Taken before Clear, because afterwards the game no longer lists the texture to be checked.
    TexturePtr colored = Game().ColoredTexture();
    Game().Clear();
    EXPECT_EQ(Game().SelectedPowerUp(), PowerUp::None);
    EXPECT_FALSE(s->bomb->IsSelected());
    EXPECT_TRUE(Game().GameTextures().empty());
    EXPECT_TRUE(colored->IsReleased());
    EXPECT_TRUE(s->palette->Items().empty());
    EXPECT_FLOAT_EQ(Game().GridLineContainer()->Alpha(), 0);
    EXPECT_EQ(s->content->Rect().LocalScale().x, 1);
    // A second clear, with nothing left to clear, is harmless.
    Game().Clear();
    EXPECT_TRUE(Game().GameTextures().empty());
}

TEST_F(GameControllerLevelFlowTest, APictureWhoseFileDoesNotParseIsNeverStarted) {
    PictureInformation& broken = Find("broken");
    // Tries both ways in: choosing the picture as a player does, and starting it directly. Neither
    // may open a popup, change the screen or touch the count.
    Select(broken);
    Game().StartLevel(broken);
    s->Frame();
    EXPECT_EQ(Game().ActivePictureInfo(), nullptr);
    EXPECT_TRUE(PlayedIds().empty());
    EXPECT_EQ(Game().NumLevelsPlayed(), 0) << "a start that cannot happen is not counted";
    EXPECT_EQ(Screen(), "main");
    EXPECT_EQ(PopupOpenings(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(GameControllerLevelFlowTest, AListsReadOnlyPictureOpensOnlyWhenItIsTheGamesOwn) {
    // A copy of a catalogue record with the same id is not the game's: it is refused and logged.
    PictureInformation plain = Find("plain");
    LogCapture log;
    // The local copy is not const, so the cast is what selects the overload for read-only
    // pictures.
    Game().PictureSelected(static_cast<const PictureInformation&>(plain));
    s->Frames(2);
    EXPECT_EQ(Game().ActivePictureInfo(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GameController] PictureSelected: plain is not one of"));

    const PictureInformation& own = Find("plain");
    Game().PictureSelected(own);
    s->Frames(2);
    // Through a const reference to the catalogue's own record, the same overload starts the level.
    EXPECT_EQ(Game().ActivePictureInfo(), &own);
    EXPECT_EQ(Screen(), "game");
}

TEST_F(GameControllerLevelFlowTest, DeleteLevelProgressClearsOnlyTheProgress) {
    PictureInformation& plain = Find("plain");
    Started(plain);
    // Marked completed by hand, so the picture has both states and the test can show that deleting
    // separates them.
    plain.SetCompleted(true);
    Game().DeleteLevelProgress(plain);
    EXPECT_FALSE(plain.HasProgress());
    EXPECT_TRUE(plain.Completed());
    // Having been played is remembered apart from the progress, so the picture stays in the list.
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"plain"}));
}

} // namespace
} // namespace Tovan::Hueset
