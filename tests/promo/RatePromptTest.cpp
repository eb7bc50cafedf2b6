// The rate-this-app prompt over several runs of the game sharing one save folder: what it counts,
// when it offers itself, and what each answer (pressed on its popup) does then and later.
#include "promo/RatePrompt.h"

#include "app/RatePromptBuilder.h"
#include "persistence/Utilities.h"
#include "platform/core/JSONNode.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/runtime/IPlatformBackend.h"
#include "tests/platform/UITestScene.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TempFolder.h"
#include "ui/PopupManager.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tovan {
namespace {

using Testing::TempFolder;
using namespace std::chrono_literals;

// Plays successive launches of the game as separate GameRun objects that share one save folder,
// one hand-moved clock and one recording backend. A test launches runs, reports events and
// advances the clock until the prompt may show, then answers its popup and looks at the prompt's
// state. Ending a run and launching another shows what was kept in the file. Only one run may be
// alive at a time, and settings must be changed before the launch that is to use them.
constexpr const char* kStoreUrl = "https://store.example/apps/hueset";

using Testing::RecordingBackend;

// One run of the game: a scene with the prompt's popup, the popup manager and the prompt.
struct GameRun {
    Testing::UITestScene ui{1080, 1920};
    // These three point at components living in the scene of ui, so they are valid only as long as
    // this run is.
    PopupManager* popups = nullptr;
    Popup* popup = nullptr;
    RatePrompt* prompt = nullptr;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ui.Frame();
        }
    }
    // Presses the named answer on the open popup once its zoom has finished.
    void Press(const char* answer) {
        Frames(30);
        SceneObject* button = popup->Object().FindInHierarchy(answer);
        // A failed assertion here leaves Press but not the calling test, which goes on to its own
        // checks.
        ASSERT_NE(button, nullptr) << answer;
        auto corners = button->Rect().WorldCorners();
        Vector2 centre = (corners[0] + corners[2]) / 2;
        ui.Send({{InputEventType::PointerDown, kPrimaryPointerId, centre},
                 {InputEventType::PointerUp, kPrimaryPointerId, centre}});
        // Gives the popup time to finish closing, so that callers can expect it to be Hidden.
        Frames(30);
    }
};

class RatePromptTest : public ::testing::Test {
protected:
    RatePromptTest() { settings.storeUrl = kStoreUrl; }

    // Starts a run on the shared folder and clock; the run before it must have ended.
    std::unique_ptr<GameRun> Launch() {
        auto run = std::make_unique<GameRun>();
        Scene& scene = run->ui.scene;
        scene.SetService<DataPaths>(&paths);
        scene.SetService<IPlatformBackend>(&backend);
        // The clock is shared with the fixture, so advancing it moves the time of a running game
        // as well as the time between two runs.
        scene.SetWallClock(clock);
        run->popup = &RatePromptBuilder::Build(run->ui.Root());
        SceneObject& managerObject = run->ui.Root().CreateChild("popup_manager");
        // Kept inactive while the component is added, so that the manager starts with its popup
        // list already filled in.
        managerObject.SetActive(false);
        run->popups = managerObject.AddComponent<PopupManager>();
        // The id has to match the popupId in the prompt's settings, which the fixture leaves at
        // its default; with another id the prompt finds no popup.
        run->popups->popupInfos = {{"rate_prompt_popup", run->popup}};
        managerObject.SetActive(true);
        // Its file is read when it is created, so the settings come first.
        SceneObject& promptObject = run->ui.Root().CreateChild("rate_prompt");
        promptObject.SetActive(false);
        run->prompt = promptObject.AddComponent<RatePrompt>();
        // Takes the fixture's settings as they are at this moment, so a test must change them
        // before it launches.
        run->prompt->settings = settings;
        promptObject.SetActive(true);
        run->Frames(1);
        return run;
    }
    // Launches `launches` runs, the last of which is returned still going.
    std::unique_ptr<GameRun> LaunchTimes(int launches) {
        std::unique_ptr<GameRun> run;
        for (int i = 0; i < launches; ++i) {
            // Ends the old run first. The assignment alone would build the new run while the old
            // one was still alive on the same save file.
            run.reset();
            run = Launch();
        }
        return run;
    }
    static void Report(GameRun& run, int events) {
        for (int i = 0; i < events; ++i) {
            run.prompt->ReportCustomEvent();
        }
    }
    // A run on which every default condition holds: three launches, two days, three events.
    std::unique_ptr<GameRun> ReadyToAsk() {
        std::unique_ptr<GameRun> run = LaunchTimes(3);
        clock->Advance(48h);
        Report(*run, 3);
        return run;
    }

    TempFolder folder;
    // The first path is the folder for saved data; the prompt's file ends up in SaveFiles below
    // it. The folder member must stay declared above this one, which reads its path.
    DataPaths paths{folder.path, {}};
    RecordingBackend backend;
    // A fixed start, 480,000 hours or 20,000 days after the clock's epoch, keeps the tests
    // independent of the real date. Time passes only through Advance.
    std::shared_ptr<ManualWallClock> clock =
        std::make_shared<ManualWallClock>(std::chrono::system_clock::time_point(std::chrono::hours(480000)));
    RatePromptSettings settings;
};

TEST_F(RatePromptTest, CountsLaunchesAndCustomEventsInItsOwnScrambledFile) {
    std::unique_ptr<GameRun> run = Launch();
    EXPECT_EQ(run->prompt->LaunchCount(), 1);
    Report(*run, 2);
    EXPECT_EQ(run->prompt->CustomEventCount(), 2);
    // The run is ended before its file is read, so that the file holds whatever the run leaves
    // behind.
    run.reset();

    std::filesystem::path file = folder.path / "SaveFiles" / "rate_prompt.json";
    std::string stored = TempFolder::Read(file);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("launches"), std::string::npos) << "kept scrambled";
    // The same function scrambles and restores, so applying it to the stored text with the same
    // key gives back the JSON.
    JSONNode record = JSONNode::Parse(Utilities::EncryptDecrypt(stored, settings.key));
    EXPECT_EQ(record["launches"].AsInt(), 1);
    EXPECT_EQ(record["custom_events"].AsInt(), 2);

    run = Launch();
    EXPECT_EQ(run->prompt->LaunchCount(), 2);
    EXPECT_EQ(run->prompt->CustomEventCount(), 2);
}

TEST_F(RatePromptTest, OffersItselfOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* what;
        int launches;
        std::chrono::hours sinceFirstLaunch;
        int events;
        bool hasStoreLink;
        bool offered;
    };
    // The first row meets the limits exactly, which shows that they are inclusive: 3 launches, 48
    // hours, 3 events. Each of the next four rows spoils a single condition, so a refusal can be
    // traced to that one.
    const Case cases[] = {
        {"every condition just met", 3, 48h, 3, true, true},
        {"one launch short", 2, 48h, 3, true, false},
        {"an hour short of two days", 3, 47h, 3, true, false},
        {"one event short", 3, 48h, 2, true, false},
        {"no store link", 3, 48h, 3, false, false},
        {"well past every condition", 10, 24h * 30, 12, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case starts the counts from nothing; in a shared one the launches of
        // earlier cases would add up. It is declared before the run, so the run ends while its
        // folder still exists.
        TempFolder caseFolder;
        paths = DataPaths(caseFolder.path, {});
        settings.storeUrl = c.hasStoreLink ? kStoreUrl : "";
        std::unique_ptr<GameRun> run = LaunchTimes(c.launches);
        clock->Advance(c.sinceFirstLaunch);
        Report(*run, c.events);
        EXPECT_EQ(run->prompt->ConditionsMet(), c.offered);
        EXPECT_EQ(run->prompt->ShowIfConditionsMet(), c.offered);
        EXPECT_EQ(run->popup->CurrentState(), c.offered ? Popup::State::Showing : Popup::State::Hidden);
        EXPECT_EQ(run->popups->ActivePopups().size(), c.offered ? 1u : 0u);
    }
}

TEST_F(RatePromptTest, RateNowOpensTheStorePageAndNeverAsksAgain) {
    std::unique_ptr<GameRun> run = ReadyToAsk();
    ASSERT_TRUE(run->prompt->ShowIfConditionsMet());
    EXPECT_FALSE(run->prompt->ShowIfConditionsMet()) << "not twice while it is open";
    run->Press("rate_now");
    EXPECT_EQ(backend.openedUrls, std::vector<std::string>{kStoreUrl});
    EXPECT_TRUE(run->prompt->HasRated());
    EXPECT_EQ(run->popup->CurrentState(), Popup::State::Hidden);
    // More events than the default asks for, so the refusal comes from the answer already given
    // and not from a missing condition.
    Report(*run, 5);
    EXPECT_FALSE(run->prompt->ShowIfConditionsMet());

    run.reset();
    clock->Advance(24h * 100);
    run = Launch();
    Report(*run, 10);
    EXPECT_TRUE(run->prompt->HasRated());
    EXPECT_FALSE(run->prompt->ShowIfConditionsMet());
    // Still the one address opened in the first run: the later launch has not opened the page
    // again.
    EXPECT_EQ(backend.openedUrls.size(), 1u);
}

TEST_F(RatePromptTest, LaterAsksAgainAfterTheReminderDaysAndEvents) {
    std::unique_ptr<GameRun> run = ReadyToAsk();
    ASSERT_TRUE(run->prompt->ShowIfConditionsMet());
    run->Press("later");
    EXPECT_TRUE(run->prompt->IsPostponed());
    // The answer sets the three events back to zero, so the reminder counts its own events from
    // here.
    EXPECT_EQ(run->prompt->CustomEventCount(), 0);
    EXPECT_TRUE(backend.openedUrls.empty());
    // Meets the reminder's event count at once, so that the days are all that holds the prompt
    // back below.
    Report(*run, 3);
    EXPECT_FALSE(run->prompt->ShowIfConditionsMet()) << "the reminder's days have not passed";

    // The postponement outlives the run.
    run.reset();
    // One second short of the reminder's three days, counted from the answer. The second added
    // further down completes 72 hours, and the prompt shows at exactly that point.
    clock->Advance(72h - 1s);
    run = Launch();
    EXPECT_TRUE(run->prompt->IsPostponed());
    EXPECT_EQ(run->prompt->CustomEventCount(), 3);
    EXPECT_FALSE(run->prompt->ShowIfConditionsMet());
    clock->Advance(1s);
    EXPECT_TRUE(run->prompt->ShowIfConditionsMet());
}

TEST_F(RatePromptTest, LaterNeedsTheReminderEventsToo) {
    std::unique_ptr<GameRun> run = ReadyToAsk();
    ASSERT_TRUE(run->prompt->ShowIfConditionsMet());
    run->Press("later");
    // Ten days are well past the reminder's three, so only the events can decide: two are too few,
    // the third is enough.
    clock->Advance(24h * 10);
    Report(*run, 2);
    EXPECT_FALSE(run->prompt->ShowIfConditionsMet());
    Report(*run, 1);
    EXPECT_TRUE(run->prompt->ShowIfConditionsMet());
}

TEST_F(RatePromptTest, NeverIsKeptAcrossRunsAndStopsTheCounting) {
    std::unique_ptr<GameRun> run = ReadyToAsk();
    ASSERT_TRUE(run->prompt->ShowIfConditionsMet());
    run->Press("never");
    EXPECT_TRUE(run->prompt->HasDeclined());
    EXPECT_TRUE(backend.openedUrls.empty());
    run.reset();
    clock->Advance(24h * 365);
    run = Launch();
    // Read after the relaunch and compared with itself later, so the test does not depend on what
    // the answer does to the count.
    int counted = run->prompt->CustomEventCount();
    Report(*run, 20);
    EXPECT_TRUE(run->prompt->HasDeclined());
    EXPECT_EQ(run->prompt->CustomEventCount(), counted);
    EXPECT_FALSE(run->prompt->ShowIfConditionsMet());
}

TEST_F(RatePromptTest, ClosingWithTheBackKeyCountsAsLater) {
    std::unique_ptr<GameRun> run = ReadyToAsk();
    ASSERT_TRUE(run->prompt->ShowIfConditionsMet());
    run->Frames(30);
    // What the screen manager does with the back key while a popup is open.
    EXPECT_TRUE(run->popups->CloseActivePopup());
    // Checked with no frame in between: closing the popup records the postponement straight away.
    EXPECT_TRUE(run->prompt->IsPostponed());
    EXPECT_FALSE(run->prompt->HasDeclined());
    EXPECT_FALSE(run->prompt->HasRated());
}

TEST_F(RatePromptTest, StorePageThatCannotBeOpenedAsksAgainLater) {
    backend.opens = false;
    std::unique_ptr<GameRun> run = ReadyToAsk();
    ASSERT_TRUE(run->prompt->ShowIfConditionsMet());
    // Created after the setup, so that it captures the messages of the press and not those of the
    // launches.
    LogCapture log;
    run->Press("rate_now");
    // The backend records the address even when it refuses to open it, so this proves the attempt;
    // the answer is then treated as a postponement instead of a rating.
    EXPECT_EQ(backend.openedUrls, std::vector<std::string>{kStoreUrl});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[RatePrompt] Could not open the store page"));
    EXPECT_FALSE(run->prompt->HasRated());
    EXPECT_TRUE(run->prompt->IsPostponed());
}

TEST_F(RatePromptTest, WithoutItsPopupItSaysSoAndShowsNothing) {
    // Set before ReadyToAsk because the runs take over the settings when launched. Every other
    // condition then holds, so the missing popup is the sole reason for the refusal.
    settings.popupId = "missing_popup";
    std::unique_ptr<GameRun> run = ReadyToAsk();
    LogCapture log;
    EXPECT_FALSE(run->prompt->ShowIfConditionsMet());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[RatePrompt] There is no popup \"missing_popup\""));
    EXPECT_EQ(run->popup->CurrentState(), Popup::State::Hidden);
}

TEST(RatePromptSettingsTest, FileValuesReplaceTheDefaultsAndBadOnesAreRefused) {
    RatePromptSettings settings;
    LogCapture log;
    // One value of each kind: 5 is taken over, -2 is raised to 0, the text "four" leaves the
    // default in place, and the key 60000 is refused with an error in favour of the default key. A
    // field the file does not mention, such as daysBeforeReminding, keeps its default.
    settings.Load(JSONNode::Parse(R"({"customEventsBeforeAsking": 5, "daysBeforeAsking": -2,
        "storeUrl": "https://store.example/hueset", "launchesBeforeAsking": "four", "key": 60000})"));
    EXPECT_EQ(settings.customEventsBeforeAsking, 5);
    EXPECT_EQ(settings.daysBeforeAsking, 0);
    EXPECT_EQ(settings.launchesBeforeAsking, RatePromptSettings{}.launchesBeforeAsking);
    EXPECT_EQ(settings.storeUrl, "https://store.example/hueset");
    EXPECT_EQ(settings.daysBeforeReminding, RatePromptSettings{}.daysBeforeReminding);
    EXPECT_EQ(settings.key, Fieldkit::Utils::DefaultKey);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[RatePromptSettings] The scramble key 60000"));
}

} // namespace
} // namespace Tovan
