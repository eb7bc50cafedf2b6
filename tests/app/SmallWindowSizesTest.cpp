// Plays the real game in the smallest window it is made for, 360 x 640, and walks what each screen
// and popup shows once a script of taps has brought it up: the home screens, the create tab and its
// image picker, the settings, the quit question, the promotion panel, the game screen with its
// power-ups, helpers and reward button, the level popups and the permission notice, the rate
// prompt and the ads consent question. Every control that takes a tap must be at least 40 pixels
// on its shorter side and every text at least 11 pixels high, the least a finger and an eye can
// work with.
#include "app/GameScene.h"
#include "app/GameScreenBuilder.h"
#include "app/HomeScreensBuilder.h"
#include "game/PictureAreaLayout.h"
#include "persistence/Utils.h"
#include "platform/core/SaveRecord.h"
#include "platform/files/FileSystem.h"
#include "platform/net/WebRequest.h"
#include "platform/pointer/PointerHandlers.h"
#include "platform/render/ImageCodec.h"
#include "platform/runtime/Application.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIText.h"
#include "tests/app/ForgetSettings.h"
#include "tests/platform/HeadlessRun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>

namespace Tovan::Hueset {
namespace {

using B = HomeScreensBuilder;

constexpr int kWidth = 360;
constexpr int kHeight = 640;
// Design units to pixels: the canvas maps its 1080-unit short side onto the window's.
constexpr float kScale = kWidth / 1080.0f;
constexpr Vector2 kCanvas{1080, 1920};
constexpr float kLeastTouchTarget = 40;
constexpr float kLeastFontSize = 11;

// A tap at a point in design units from the canvas's top-left corner, and time for what it opens.
std::string Tap(Vector2 design) {
    return fmt::format("tap {} {}\nwait 0.8\n", design.x * kScale, design.y * kScale);
}

// The path of names from the scene's root down to the object, to tell the player's screens apart.
std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* node = object.Parent(); node != nullptr; node = node->Parent()) {
        path = node->Name() + "/" + path;
    }
    return path;
}

struct ScreenRect {
    float left, bottom, right, top;
};

ScreenRect OnScreen(const SceneObject& object) {
    std::array<Vector2, 4> corners = object.Rect().WorldCorners();
    ScreenRect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (Vector2 c : corners) {
        r.left = std::min(r.left, c.x);
        r.right = std::max(r.right, c.x);
        r.bottom = std::min(r.bottom, c.y);
        r.top = std::max(r.top, c.y);
    }
    return r;
}

// Whether any of it lies in the window: list rows scrolled out of view are not being shown.
bool InWindow(const ScreenRect& r) {
    return r.right > 0 && r.left < static_cast<float>(kWidth) && r.top > 0 &&
           r.bottom < static_cast<float>(kHeight);
}

bool TakesTaps(const SceneObject& object) {
    bool target = false;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        target = target || graphic->raycastTarget;
    }
    // A click, or a press and release as a toggle takes them.
    return target && (!object.GetComponents<IPointerClickHandler>().empty() ||
                      !object.GetComponents<IPointerUpHandler>().empty());
}

// Every shortfall under the object, one line each.
void Walk(const SceneObject& object, std::vector<std::string>& faults) {
    // The testers' console is no part of the game, and the picture's numbers grow and shrink with
    // its zoom, appearing only once they are large enough.
    if (!object.ActiveInHierarchy() || object.Name() == "debug_console" ||
        object.Name() == "picture_content") {
        return;
    }
    // A screen that is not shown is faded out whole.
    if (auto* group = object.GetComponent<GroupAlpha>(); group != nullptr && group->Alpha() == 0) {
        return;
    }
    ScreenRect r = OnScreen(object);
    if (InWindow(r)) {
        float shorter = std::min(r.right - r.left, r.top - r.bottom);
        if (TakesTaps(object) && shorter < kLeastTouchTarget - 0.01f) {
            faults.push_back(fmt::format("touch target {} is {:.1f} px", PathOf(object), shorter));
        }
        if (auto* text = object.GetComponent<UIText>(); text != nullptr && !text->Text().empty()) {
            float size = text->FontSize() * object.Rect().LocalToWorld().ScaleY();
            if (size < kLeastFontSize - 0.01f) {
                faults.push_back(fmt::format("text {} (\"{}\") is {:.1f} px", PathOf(object),
                                             text->Text().substr(0, 24), size));
            }
        }
    }
    for (const auto& child : object.Children()) {
        Walk(*child, faults);
    }
}

// What a run needs besides the shipped assets and an empty data folder.
enum class Setup {
    None,
    // The fixture pictures below in place of the shipped ones.
    Fixtures,
    // The same, with a file where the pictures folder would be, so that a picture cannot be saved.
    FixturesWithoutPicturesFolder,
    // The rate prompt's counters past every condition, so that it offers itself on the library.
    RatePromptDue,
    // The ads layer's start-up checks answered at once: inside the area where consent is asked,
    // or outside it, where the ads start straight away.
    AdsInTheArea,
    AdsOutsideTheArea,
    // A pictures folder with a subfolder and a photo, for the image picker to open.
    PicturesFolder,
};

// A screen as a script reaches it, and an object that shows once it is there: the run waits for
// it (up to ten seconds, for the ads layer's answers) and fails when it never comes.
struct Screen {
    const char* name;
    std::string script;
    const char* shown;
    Setup setup = Setup::None;
};

// Answers every request of the ads layer at once with the region check's answer; the connection
// probe only looks at the success.
class AnsweringWebClient final : public IWebClient {
public:
    explicit AnsweringWebClient(bool inTheArea)
        : body(fmt::format(R"({{"is_request_in_eea_or_unknown": {}}})", inTheArea)) {}

    std::unique_ptr<WebRequest> Get(const std::string&, std::chrono::milliseconds) override {
        return std::make_unique<Answered>(WebResponse{true, 200, body, {}});
    }

private:
    class Answered final : public WebRequest {
    public:
        explicit Answered(WebResponse response) : response(std::move(response)) {}
        bool IsDone() const override { return true; }
        const WebResponse& Response() const override { return response; }

    private:
        WebResponse response;
    };

    std::string body;
};

// The fixtures' one category, bottom row first: "pair" (two cells of two colours), "vault"
// (locked for more coins than a new player has) and "broken" (a file that cannot be read).
void PutFixturePictures(const std::filesystem::path& assets) {
    std::filesystem::path pictures = assets / "pictures";
    std::filesystem::create_directories(pictures);
    FileSystem::WriteText(pictures / "catalogue.json",
                          R"({"categories": [{"id": "tests", "displayName": "Tests",)"
                          R"( "pictureFiles": ["pair.csv", "vault.csv", "broken.csv"]}]})");
    FileSystem::WriteText(pictures / "pair.csv",
                          "1\npair\nFalse,0\nTrue,5\n2,1\n0,1\n0.3,0.7,0.4\n0.5,0.3,0.7\n");
    FileSystem::WriteText(pictures / "vault.csv", "1\nvault\nTrue,500\nTrue,5\n2,1\n0,0\n0.6,0.6,0.2\n");
    FileSystem::WriteText(pictures / "broken.csv", "not a picture\n");
}

// A tap on cell `x` of "pair" as its level opens: the picture is centred in the area between the
// top bar and the panel at its starting scale.
std::string TapPairCell(int x) {
    using G = GameScreenBuilder;
    constexpr float areaHeight = kCanvas.y - G::kTopBarHeight - G::kPanelHeight;
    PictureStartLayout layout =
        PictureAreaLayout::StartLayout(kCanvas.x, areaHeight, 2, 1, GameScene::kPictureArea);
    float cell = GameScene::kPictureArea.maxCellSize * layout.scale;
    return Tap({kCanvas.x / 2 + (static_cast<float>(x) - 0.5f) * cell, G::kTopBarHeight + areaHeight / 2});
}

std::string TapSwatch(int index) {
    Vector2 c = GameScreenBuilder::SwatchCentre(index);
    return Tap({c.x, kCanvas.y - c.y});
}

std::string Press(const std::string& name) {
    return "press " + name + "\nwait 0.8\n";
}

// The environment variables UseHomeFolder changes, put back as they were when it goes.
class KeptEnvironment {
public:
    KeptEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            values.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~KeptEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (values[i]) {
                setenv(kNames[i], values[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    KeptEnvironment(const KeptEnvironment&) = delete;
    KeptEnvironment& operator=(const KeptEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"HOME", "XDG_PICTURES_DIR", "XDG_CONFIG_HOME"};
    std::vector<std::optional<std::string>> values;
};

// A home folder in the run's scratch folder, where the picker looks and saved pictures go.
std::filesystem::path UseHomeFolder(const Testing::HeadlessRun& run) {
    std::filesystem::path home = run.folder / "home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_CONFIG_HOME");
    return home;
}

void Prepare(Setup setup, Testing::HeadlessRun& run) {
    switch (setup) {
    case Setup::Fixtures:
    case Setup::FixturesWithoutPicturesFolder: {
        run.assetsFolder = run.folder / "assets";
        PutFixturePictures(run.assetsFolder);
        std::filesystem::path home = UseHomeFolder(run);
        if (setup == Setup::FixturesWithoutPicturesFolder) {
            FileSystem::WriteText(home / "Pictures", "not a folder\n");
        }
        break;
    }
    case Setup::RatePromptDue: {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        std::int64_t tenDaysAgo = std::chrono::duration_cast<std::chrono::seconds>(now).count() - 10 * 86400;
        ASSERT_TRUE(Fieldkit::Utils::SaveToFile(SaveRecord{{"first_launch", tenDaysAgo},
                                                           {"postponed_at", 0},
                                                           {"launches", 5},
                                                           {"custom_events", 5},
                                                           {"rated", false},
                                                           {"declined", false}},
                                                (run.dataFolder / "SaveFiles").string(), "rate_prompt"));
        break;
    }
    case Setup::PicturesFolder: {
        std::filesystem::path pictures = UseHomeFolder(run) / "Pictures";
        std::filesystem::create_directories(pictures / "Holidays");
        Texture photo(64, 48);
        ASSERT_TRUE(ImageCodec::WritePng(photo, pictures / "a photo with a long name.png"));
        break;
    }
    default:
        break;
    }
}

class SmallWindowSizesTest : public ::testing::TestWithParam<Screen> {};

TEST_P(SmallWindowSizesTest, TouchTargetsAndTextsAreLargeEnough) {
    KeptEnvironment environment;
    Testing::ForgottenSettings settings;
    Testing::HeadlessRun run{fmt::format("small-window-{}", GetParam().name), kWidth, kHeight};
    Prepare(GetParam().setup, run);
    // The shot is for looking at: HUESET_SCREENSHOT_DIR keeps it.
    std::unique_ptr<Application> app =
        run.Open(fmt::format("wait 0.8\n{}await 10 {}\nwait 0.8\nscreenshot {}.png\nquit\n",
                             GetParam().script, GetParam().shown, GetParam().name));
    ASSERT_TRUE(app);
    std::optional<AnsweringWebClient> web;
    if (GetParam().setup == Setup::AdsInTheArea || GetParam().setup == Setup::AdsOutsideTheArea) {
        web.emplace(GetParam().setup == Setup::AdsInTheArea);
        app->GetScene().SetService<IWebClient>(&*web);
    }
    GameScene::Build(app->GetScene());
    ASSERT_EQ(app->Run(), 0);
    std::vector<std::string> faults;
    for (const auto& root : app->GetScene().Roots()) {
        Walk(*root, faults);
    }
    for (const std::string& fault : faults) {
        ADD_FAILURE() << fault;
    }
    run.KeepShots("small-window");
}

// The fixtures' library, and "pair" opened from it.
const std::string kFixtureLibrary = Tap(B::CategoryRowCentre(0, kCanvas.x));
const std::string kPair = kFixtureLibrary + Tap(B::PictureCellCentre(0, kCanvas.x));
// "pair" painted to the end, and its popup once the finished picture has been revealed.
const std::string kPairFinished = kPair + TapPairCell(0) + TapSwatch(1) + TapPairCell(1) + "wait 2\n";
const std::string kAnimalsPicture =
    Tap(B::CategoryRowCentre(1, kCanvas.x)) + Tap(B::PictureCellCentre(0, kCanvas.x));
const std::string kLockedCard = kFixtureLibrary + Tap(B::PictureCellCentre(1, kCanvas.x));

INSTANTIATE_TEST_SUITE_P(
    Screens, SmallWindowSizesTest,
    ::testing::Values(
        Screen{"categories", "", "category_list_item"},
        Screen{"library", Tap(B::CategoryRowCentre(0, kCanvas.x)), "picture_list_item"},
        Screen{"my_works", Tap(B::TabCentre(2, kCanvas, 4)), "browse_button"},
        Screen{"create", Tap(B::TabCentre(3, kCanvas, 4)), "gallery_button"},
        Screen{"quit_question", "key back\nwait 0.8\n", "quit_popup/panel/stay"},
        Screen{"promotion", Tap(B::PromotionButtonCentre(kCanvas.x)), "rate_button"},
        Screen{"settings", Tap(B::SettingsButtonCentre(kCanvas.x)), "settings_popup/panel/done"},
        Screen{"game", kAnimalsPicture, "game/panel/bomb_button"},
        // A locked card and one whose file is refused; then, with a wrong cell painted, the helpers'
        // two buttons.
        Screen{"fixture_library", kFixtureLibrary, "picture_list_item/refused", Setup::Fixtures},
        Screen{"player_helpers", kPair + TapSwatch(1) + TapPairCell(0), "clear_wrong_button",
               Setup::Fixtures},
        Screen{"level_locked", kLockedCard, "level_locked_popup/panel/unlock", Setup::Fixtures},
        Screen{"not_enough_coins", kLockedCard + Press("unlock"), "not_enough_coins/panel/ok",
               Setup::Fixtures},
        Screen{"level_complete", kPairFinished, "level_complete_popup/panel/continue", Setup::Fixtures},
        Screen{"picture_saved",
               kPairFinished + Press("level_complete_popup/panel/picture_actions/save_to_device_button"),
               "level_complete_popup/panel/notification/text", Setup::Fixtures},
        Screen{"permissions",
               kPairFinished + Press("level_complete_popup/panel/picture_actions/save_to_device_button"),
               "permissions_popup/panel/ok", Setup::FixturesWithoutPicturesFolder},
        Screen{"completed_level",
               kPairFinished + Press("level_complete_popup/panel/continue") +
                   Tap(B::PictureCellCentre(0, kCanvas.x)),
               "completed_level_popup/panel/play_again", Setup::Fixtures},
        Screen{"continue_level",
               kPair + TapPairCell(0) + Press("back_button") + Tap(B::PictureCellCentre(0, kCanvas.x)),
               "continue_level_popup/panel/restart", Setup::Fixtures},
        Screen{"rate_prompt", Tap(B::CategoryRowCentre(0, kCanvas.x)), "rate_prompt_popup/panel/later",
               Setup::RatePromptDue},
        Screen{"ads_consent", "", "ads_consent_popup/panel/consent_personalised", Setup::AdsInTheArea},
        Screen{"reward_button", kAnimalsPicture, "reward_button", Setup::AdsOutsideTheArea},
        Screen{"image_picker", Tap(B::TabCentre(3, kCanvas, 4)) + Press("gallery_button"),
               "image_picker_list_item", Setup::PicturesFolder}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tovan::Hueset
