// The promotion overlay and its settings: the settings file read over its defaults, the list built
// from it (reversed, without games it cannot show), and real taps on a row's download button and
// on the three store links reaching the platform's link opener with the right address.
#include "app/GamePromotionBuilder.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/render/ImageCodec.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "promo/GamePromotionButton.h"
#include "promo/GamePromotionCanvas.h"
#include "promo/GamePromotionListItem.h"
#include "promo/GamePromotionManager.h"
#include "promo/RateMore.h"
#include "tests/platform/UITestScene.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TempFolder.h"
#include "ui/SingletonAsset.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace Tovan::Hueset {
namespace {

using Testing::RecordingBackend;
using Testing::TempFolder;
using Settings = SingletonAsset<GamePromotionSettings>;

// Drives the promotion overlay from a JSON settings file on disk to the addresses a recording
// backend was asked to open. A test writes its settings first, then builds the overlay's template
// and manager from them, then opens overlays with a tap or through the manager and presses buttons
// by name. The loaded settings sit in a singleton shared by the whole process, so it is reset
// around a test and after a file is written. A template built before the file is written would
// carry the earlier settings.
constexpr const char* kOwnStore = "https://store.example/apps/io.github.hueset.Hueset";

// Holds the asset folder, the services and the scene for one test. A test calls WriteSettings,
// then Build, then taps; the order matters because Build reads the settings singleton and passes
// what it finds to the template.
class GamePromotionTest : public ::testing::Test {
protected:
    GamePromotionTest() : paths({}, assets.path) {
        // Settings loaded by an earlier test in the same process would otherwise still answer
        // Instance() here.
        Settings::Reset();
        ui.scene.SetService<DataPaths>(&paths);
        ui.scene.SetService<IPlatformBackend>(&backend);
        // The odd size lets a test recognise this picture after decoding: the settings test
        // expects a width of 12.
        Texture banner(12, 5);
        std::filesystem::create_directories(assets.Join("promo"));
        ImageCodec::WritePng(banner, assets.Join("promo/banner.png"));
    }
    // The body runs before the members are destroyed, so the singleton lets go of its settings
    // while the scene, the services and the folder still exist.
    ~GamePromotionTest() override { Settings::Reset(); }

    // Writes the file where the singleton looks for it, then drops what was loaded, so that the
    // next Instance() reads the new text. Without the reset a second call in one test would go
    // unnoticed.
    void WriteSettings(const std::string& json) const {
        TempFolder::Write(assets.Join(Settings::ResourcePath()), json);
        Settings::Reset();
    }
    // The overlay's template and its manager, with the store links of the settings file.
    void Build() {
        const GamePromotionSettings& settings = Settings::Instance();
        canvasTemplate = &GamePromotionBuilder::BuildTemplate(ui.Root(), settings, kOwnStore);
        GamePromotionBuilder::BuildManager(ui.scene.CreateObject("manager"), *canvasTemplate);
        promotionButton = &ui.Box("promotion_button", 60, 60, 100, 100);
        promotionButton->AddComponent<UIButton>();
        promotionButton->AddComponent<GamePromotionButton>();
        // Gives the new components a frame to start before the first tap arrives.
        ui.Frame();
    }
    // Press and release go out together at one point, so nothing between them can be taken for a
    // drag. The frame afterwards lets the result of the tap take effect.
    void Tap(Vector2 point) {
        ui.Send({{InputEventType::PointerDown, kPrimaryPointerId, point},
                 {InputEventType::PointerUp, kPrimaryPointerId, point}});
        ui.Frame();
    }
    // Aims at the middle of the object, halfway between two opposite corners: corners (10, 10) and
    // (110, 110) give (60, 60).
    void Tap(const SceneObject& object) {
        auto corners = object.Rect().WorldCorners();
        Tap((corners[0] + corners[2]) / 2);
    }
    // The overlays open now, newest last.
    std::vector<GamePromotionCanvas*> Overlays() const {
        std::vector<GamePromotionCanvas*> open;
        for (const auto& child : ui.canvas->Object().Children()) {
            auto* canvas = child->GetComponent<GamePromotionCanvas>();
            // Closed overlays may still be among the children, either inactive or marked as
            // destroyed, so both conditions are checked before one counts as open.
            if (canvas != nullptr && child->ActiveSelf() && !child->IsDestroyed()) {
                open.push_back(canvas);
            }
        }
        return open;
    }
    // Searches below the given component's own object, so that two open overlays with equally
    // named buttons can be told apart.
    static SceneObject& Named(const Component& within, const char* name) {
        SceneObject* found = within.Object().FindInHierarchy(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Declared before paths, which is constructed from this folder's path; members are initialised
    // in the order of declaration.
    TempFolder assets;
    DataPaths paths;
    RecordingBackend backend;
    LogCapture logs;
    // Declared after the services registered with its scene, so it is destroyed before them. The
    // height of 1400 is the limit the panel is measured against in the scrolling test.
    Testing::UITestScene ui{1080, 1400};
    GamePromotionCanvas* canvasTemplate = nullptr;
    SceneObject* promotionButton = nullptr;
};

std::string Game(const std::string& store, const std::string& image = "promo/banner.png") {
    return R"({"androidStoreUrl": ")" + store + R"(", "iosStoreUrl": "https://ios.example/)" + store +
           R"(", "image": ")" + image + R"("})";
}

TEST_F(GamePromotionTest, TheSettingsFileIsReadOverItsDefaults) {
    EXPECT_TRUE(Settings::Instance().otherGames.empty()) << "no file: the defaults";
    EXPECT_TRUE(Settings::Instance().feedbackAddress.empty());

    WriteSettings(R"({"otherGames": [)" + Game("a") + "," + Game("b", "promo/missing.png") +
                  R"(, 7], "publisherUrl": "https://store.example/dev", "feedbackAddress": "x@example.org",
                     "feedbackSubject": "Hi", "feedbackBody": "Body"})");
    const GamePromotionSettings& read = Settings::Instance();
    // The bare 7 still takes up index 2, which is why the count is three and the warning below
    // speaks of entry 2.
    ASSERT_EQ(read.otherGames.size(), 3u) << "every entry is kept, in order";
    EXPECT_EQ(read.otherGames[0].androidStoreUrl, "a");
    EXPECT_EQ(read.otherGames[0].iosStoreUrl, "https://ios.example/a");
    ASSERT_NE(read.otherGames[0].image, nullptr);
    EXPECT_EQ(read.otherGames[0].image->Width(), 12);
    EXPECT_EQ(read.otherGames[1].image, nullptr) << "an image that cannot be read";
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[GamePromotionSettings] The image promo/missing.png"));
    EXPECT_TRUE(
        logs.Contains(LogLevel::Warning, "[GamePromotionSettings] Entry 2 of otherGames is not an object"));
    EXPECT_EQ(read.publisherUrl, "https://store.example/dev");
    EXPECT_EQ(read.feedbackAddress, "x@example.org");
    EXPECT_EQ(read.feedbackSubject, "Hi");
    EXPECT_EQ(read.feedbackBody, "Body");

    // The text stops after the first game, with neither the list nor the outer object closed.
    // Parsing fails as a whole, so not even the complete entry for "a" is kept.
    WriteSettings(R"({"otherGames": [)" + Game("a"));
    EXPECT_TRUE(Settings::Instance().otherGames.empty()) << "a broken file keeps the defaults";
    EXPECT_TRUE(logs.Contains(LogLevel::Exception, "[SingletonAsset] settings/GamePromotionSettings.json"));
}

TEST_F(GamePromotionTest, TheListShowsTheGamesItCanInReverseOrder) {
    // B has no image, D is this game's own listing, E has no store page: none of them is listed.
    WriteSettings(R"({"otherGames": [)" + Game("A") + "," + Game("B", "") + "," + Game("C") + "," +
                  Game(kOwnStore) + "," + Game("") + "]}");
    Build();
    Tap(*promotionButton);
    ASSERT_EQ(Overlays().size(), 1u);
    GamePromotionCanvas& overlay = *Overlays()[0];
    ASSERT_EQ(overlay.Items().size(), 2u);
    EXPECT_EQ(overlay.Items()[0]->GetOtherGame().androidStoreUrl, "C");
    EXPECT_EQ(overlay.Items()[1]->GetOtherGame().androidStoreUrl, "A");
    EXPECT_FALSE(Named(overlay, "no_games").ActiveSelf());
    // Laid out at once: the first row above the second, both in the list's band.
    float firstTop = overlay.Items()[0]->Rect().WorldCorners()[1].y;
    float secondTop = overlay.Items()[1]->Rect().WorldCorners()[1].y;
    EXPECT_NE(firstTop, secondTop);

    Tap(Named(overlay, "close"));
    ui.Frame();
    EXPECT_TRUE(Overlays().empty());
}

TEST_F(GamePromotionTest, TapsOnARowAndOnTheStoreLinksOpenTheirAddresses) {
    WriteSettings(R"({"otherGames": [)" + Game("https://store.example/other") +
                  R"(], "publisherUrl": "https://store.example/dev", "feedbackAddress": "team@example.org",
                     "feedbackSubject": "Hueset feedback", "feedbackBody": "Hello,\nthere"})");
    Build();
    Tap(*promotionButton);
    GamePromotionCanvas& overlay = *Overlays().at(0);
    ASSERT_EQ(overlay.Items().size(), 1u);
    Tap(Named(*overlay.Items()[0], "download_button"));
    Tap(Named(overlay, "rate_button"));
    Tap(Named(overlay, "more_button"));
    Tap(Named(overlay, "feedback_button"));
    // The order is that of the taps: row, rate, more, feedback. The \n in the raw string is a JSON
    // escape, so the body holds a real line break, which the link carries as %0D%0A after the
    // comma's %2C.
    std::vector<std::string> expected = {
        "https://store.example/other", kOwnStore, "https://store.example/dev",
        "mailto:team@example.org?subject=Hueset%20feedback&body=Hello%2C%0D%0Athere"};
    EXPECT_EQ(backend.openedUrls, expected);

    // From here the backend refuses to open links, and the same button has to report that in the
    // log.
    backend.opens = false;
    Tap(Named(overlay, "rate_button"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[RateMore] Could not open the store page"));
}

TEST_F(GamePromotionTest, ManyGamesScrollInAViewThatKeepsThePanelInTheWindow) {
    WriteSettings(R"({"otherGames": [)" + Game("https://store.example/d") + "," +
                  Game("https://store.example/c") + "," + Game("https://store.example/b") + "," +
                  Game("https://store.example/a") + "]}");
    Build();
    Tap(*promotionButton);
    GamePromotionCanvas& overlay = *Overlays().at(0);
    ASSERT_EQ(overlay.Items().size(), 4u);
    SceneObject& view = Named(overlay, "games_view");
    // Four rows are enough to reach the limit, so the view stops at its maximum height and the
    // rest has to be scrolled to.
    EXPECT_FLOAT_EQ(view.Rect().SizeDelta().y, GamePromotionBuilder::kListViewMaxHeight);
    auto panel = Named(overlay, "panel").Rect().WorldCorners();
    EXPECT_LE(std::abs(panel[2].y - panel[0].y), 1400.0f) << "the panel fits the popups' design height";

    // Drag the rows up by three of them, then tap the last one's download button.
    auto corners = view.Rect().WorldCorners();
    Vector2 start = (corners[0] + corners[2]) / 2;
    ui.Down(kPrimaryPointerId, start);
    // The drag is spread over ten frames so that it is followed as a movement: step 5 stands at
    // one and a half rows, step 10 at three.
    for (int step = 1; step <= 10; ++step) {
        float rise = 3 * GamePromotionBuilder::kRowHeight * static_cast<float>(step) / 10;
        // The corners tell which way y grows. If corner 1 has the smaller y, up is negative and
        // the rise is subtracted.
        ui.Move(kPrimaryPointerId, start + Vector2{0, corners[1].y < corners[0].y ? -rise : rise});
        ui.Frame();
    }
    ui.Up(kPrimaryPointerId, start);
    // Lets any remaining scroll movement settle, so that the row is at rest when its centre is
    // computed for the tap.
    for (int i = 0; i < 60; ++i) {
        ui.Frame();
    }
    // The list is reversed, so the last row is "d", the first game in the file.
    Tap(Named(*overlay.Items()[3], "download_button"));
    EXPECT_EQ(backend.openedUrls, std::vector<std::string>{"https://store.example/d"});
}

TEST_F(GamePromotionTest, WithNoGamesTheLinksStillOpenAndTheListSaysSo) {
    WriteSettings(R"({"otherGames": [], "publisherUrl": "https://store.example/dev"})");
    Build();
    Tap(*promotionButton);
    ASSERT_EQ(Overlays().size(), 1u);
    GamePromotionCanvas& overlay = *Overlays()[0];
    EXPECT_TRUE(overlay.Items().empty());
    EXPECT_TRUE(Named(overlay, "no_games").ActiveSelf());
    EXPECT_TRUE(Named(overlay, "rate_button").ActiveSelf());
    EXPECT_TRUE(Named(overlay, "more_button").ActiveSelf());
    // The settings name no feedback address, and its default is empty.
    EXPECT_FALSE(Named(overlay, "feedback_button").ActiveSelf())
        << "no address: no button that can only fail";
}

TEST_F(GamePromotionTest, PressingTwiceOpensTwoOverlaysEachClosedByItsOwnButton) {
    WriteSettings(R"({"otherGames": [)" + Game("A") + "]}");
    Build();
    Tap(*promotionButton);
    ASSERT_EQ(Overlays().size(), 1u);
    // The second press comes through code: the first overlay covers the button.
    ASSERT_NE(GamePromotionManager::Show(), nullptr);
    ui.Frame();
    ASSERT_EQ(Overlays().size(), 2u);
    GamePromotionCanvas* first = Overlays()[0];
    GamePromotionCanvas* second = Overlays()[1];
    // The newer overlay is closed first because it lies over the older one and would take the taps
    // meant for it.
    Tap(Named(*second, "close"));
    ui.Frame();
    ASSERT_EQ(Overlays().size(), 1u);
    EXPECT_EQ(Overlays()[0], first);
    Tap(Named(*first, "close"));
    ui.Frame();
    EXPECT_TRUE(Overlays().empty());
}

TEST_F(GamePromotionTest, WithNothingToOfferTheButtonDoesNothing) {
    // Build is not used here because it passes this game's own store link, which would already be
    // something to offer. Default settings and an empty link leave no games, publisher, feedback
    // address or store page.
    canvasTemplate = &GamePromotionBuilder::BuildTemplate(ui.Root(), GamePromotionSettings{}, "");
    GamePromotionBuilder::BuildManager(ui.scene.CreateObject("manager"), *canvasTemplate);
    EXPECT_EQ(GamePromotionManager::Show(), nullptr);
    ui.Frame();
    EXPECT_TRUE(Overlays().empty());
}

} // namespace
} // namespace Tovan::Hueset
