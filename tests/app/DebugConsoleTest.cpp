// The debug console as the game builds it, driven by real pointer events: its tabs and a console
// item's panel, the log list (newest first, cheap with thousands of lines), the clear and close
// buttons, the F12 key, and a console switched off, which shows nothing and hears nothing.
#include "app/DebugConsoleBuilder.h"
#include "debug/GameDebugManager.h"
#include "platform/headless/PressTarget.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>
#include <string>

namespace Tovan::Hueset {
namespace {

using Fieldkit::DebugConsoleItem;
using Fieldkit::DebugLogRow;
using Fieldkit::GameDebugManager;

// A console item with one button that counts its presses.
class PingConsoleItem : public Cloneable<PingConsoleItem, DebugConsoleItem> {
public:
    int initialized = 0;
    int pings = 0;

    std::string GetTabName() const override { return "Ping"; }
    void Initialize() override {
        ++initialized;
        SceneObject& button = Object().CreateChild("ping");
        button.Rect().SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
        button.AddComponent<UIImage>();
        button.AddComponent<UIButton>()->onClick.Connect([this] { ++pings; });
    }
};

class DebugConsoleTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;

    Testing::UITestScene ui{kWidth, kHeight};
    // A button of the game beneath the console, covering the whole window.
    SceneObject& gameButton = ui.Box("game_button", kWidth / 2.0f, kHeight / 2.0f, kWidth, kHeight);
    int gamePresses = 0;

    GameDebugManager& Build(bool enableDebugging) {
        gameButton.AddComponent<UIButton>()->onClick.Connect([this] { ++gamePresses; });
        GameDebugManager& console = DebugConsoleBuilder::Build(ui.scene, enableDebugging);
        console.canvas->GetComponent<Canvas>()->SetScreenSize(kWidth, kHeight);
        SceneObject& itemObject = console.debugConsoleItemContainer->CreateChild("ping_item");
        itemObject.Rect().SetAnchors({0, 0}, {1, 1});
        item = itemObject.AddComponent<PingConsoleItem>();
        console.debugConsoleItems.push_back(item);
        ui.Frame();
        return console;
    }

    void Tap(const std::string& name) {
        SceneObject* target = PressTarget::Find(ui.scene, name);
        ASSERT_NE(target, nullptr) << name << " is not there to tap";
        Vector2 at = PressTarget::Centre(*target);
        ui.Down(0, at);
        ui.Up(0, at);
        ui.Frame();
    }
    void PressF12() {
        ui.Send({InputEvent{InputEventType::DebugConsoleKey}});
        ui.Frame();
    }
    // The shown row highest in the window.
    static DebugLogRow* TopRow(Scene& scene) {
        DebugLogRow* top = nullptr;
        for (DebugLogRow* row : scene.FindObjectsOfType<DebugLogRow>()) {
            if (top == nullptr || row->Rect().WorldCorners()[1].y > top->Rect().WorldCorners()[1].y) {
                top = row;
            }
        }
        return top;
    }
    static int ShownRows(Scene& scene) {
        int shown = 0;
        for (DebugLogRow* row : scene.FindObjectsOfType<DebugLogRow>()) {
            shown += row->Object().ActiveInHierarchy() ? 1 : 0;
        }
        return shown;
    }

    PingConsoleItem* item = nullptr;
};

TEST_F(DebugConsoleTest, TabsAreMadeBeforeTheFirstFrameAndSwitchThePanelsWhenTapped) {
    GameDebugManager& console = Build(true);
    ASSERT_EQ(console.TabItems().size(), 2u);
    EXPECT_EQ(console.TabItems()[0]->tabText->Text(), "Logs");
    EXPECT_EQ(console.TabItems()[1]->tabText->Text(), "Ping");
    EXPECT_EQ(item->initialized, 1);
    EXPECT_TRUE(console.TabItems()[0]->IsSelected);
    EXPECT_FALSE(console.debugConsoleItemContainer->ActiveSelf());
    EXPECT_TRUE(console.logPanel->ActiveSelf());

    Tap("tab_Ping");
    EXPECT_EQ(console.SelectedTab(), 1);
    EXPECT_TRUE(console.TabItems()[1]->IsSelected);
    EXPECT_FALSE(console.TabItems()[0]->IsSelected);
    EXPECT_TRUE(item->Object().ActiveInHierarchy());
    EXPECT_FALSE(console.logPanel->ActiveSelf());
    Tap("ping_item/ping");
    EXPECT_EQ(item->pings, 1);
    // The selected tab again changes nothing.
    Tap("tab_Ping");
    EXPECT_EQ(console.SelectedTab(), 1);
    EXPECT_TRUE(item->Object().ActiveInHierarchy());

    Tap("tab_Logs");
    EXPECT_EQ(console.SelectedTab(), 0);
    EXPECT_FALSE(console.debugConsoleItemContainer->ActiveSelf());
    EXPECT_TRUE(console.logPanel->ActiveSelf());
    EXPECT_EQ(item->initialized, 1);
    // Nothing went through to the game beneath.
    EXPECT_EQ(gamePresses, 0);
}

TEST_F(DebugConsoleTest, TheLogListShowsTheNewestLineFirstAndOnlyTheRowsInView) {
    GameDebugManager& console = Build(true);
    for (std::size_t i = 0; i < GameDebugManager::kMaxLogLines; ++i) {
        GameDebugManager::Log("Test", "line " + std::to_string(i));
    }
    ui.Frame();
    DebugLogRow* top = TopRow(ui.scene);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text->Text(), "[Test] line " + std::to_string(GameDebugManager::kMaxLogLines - 1));
    // A 1280-pixel window shows a few dozen rows, whatever the length of the log.
    EXPECT_GT(ShownRows(ui.scene), 10);
    EXPECT_LT(ShownRows(ui.scene), 80);

    Tap(DebugConsoleBuilder::kClearButtonName);
    EXPECT_EQ(console.LogText(), "");
    EXPECT_EQ(ShownRows(ui.scene), 0);
}

TEST_F(DebugConsoleTest, CloseHidesTheOverlayAndF12ShowsAndHidesIt) {
    GameDebugManager& console = Build(true);
    EXPECT_TRUE(console.OverlayVisible());
    Tap(DebugConsoleBuilder::kCloseButtonName);
    EXPECT_FALSE(console.OverlayVisible());
    EXPECT_EQ(gamePresses, 0);
    // Hidden, it lets the game have its presses again.
    Vector2 middle{kWidth / 2.0f, kHeight / 2.0f};
    ui.Down(0, middle);
    ui.Up(0, middle);
    EXPECT_EQ(gamePresses, 1);
    PressF12();
    EXPECT_TRUE(console.OverlayVisible());
    PressF12();
    EXPECT_FALSE(console.OverlayVisible());
    // Lines logged while hidden are there when it shows again.
    GameDebugManager::LogWarning("Test", "while hidden");
    PressF12();
    DebugLogRow* top = TopRow(ui.scene);
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->text->Text().find("while hidden"), std::string::npos);
}

TEST_F(DebugConsoleTest, SwitchedOffItShowsNothingAndF12DoesNothing) {
    GameDebugManager& console = Build(false);
    EXPECT_FALSE(console.canvas->ActiveSelf());
    PressF12();
    EXPECT_FALSE(console.canvas->ActiveSelf());
    LogCapture log;
    GameDebugManager::LogError("Test", "dropped");
    EXPECT_FALSE(log.ContainsText("dropped"));
    Vector2 middle{kWidth / 2.0f, kHeight / 2.0f};
    ui.Down(0, middle);
    ui.Up(0, middle);
    EXPECT_EQ(gamePresses, 1);
}

} // namespace
} // namespace Tovan::Hueset
