// Presses on list rows: the callback with index and data, the warning without one, the error for a
// row without a button, and clones that answer for themselves.
#include "ui/ClickableListItem.h"

#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>
#include <string>

namespace Tovan {
namespace {

class ClickableListItemTest : public ::testing::Test {
protected:
    Testing::UITestScene ui;
    SceneObject& row = ui.Box("row", 100, 100, 80, 40);
    UIButton* button = row.AddComponent<UIButton>();
    ClickableListItem* item = row.AddComponent<ClickableListItem>();

    void Tap(Vector2 p) {
        ui.Down(0, p);
        ui.Up(0, p);
    }
};

TEST_F(ClickableListItemTest, PressHandsIndexAndDataToTheCallback) {
    int index = -1;
    std::string data;
    item->Index = 4;
    item->Data = std::string("cat");
    item->OnListItemClicked = [&](int i, const std::any& d) {
        index = i;
        data = std::any_cast<std::string>(d);
    };
    Tap({100, 100});
    EXPECT_EQ(index, 4);
    EXPECT_EQ(data, "cat");
    EXPECT_EQ(item->Button(), button);
}

TEST_F(ClickableListItemTest, PressWithoutCallbackWarnsWithTheObjectsName) {
    LogCapture log;
    Tap({100, 100});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[ClickableListItem] OnListItemClicked has not been set on object row"));
}

TEST_F(ClickableListItemTest, RowWithoutAButtonLogsAnErrorWhenFirstEnabledAndIsNotClickable) {
    LogCapture log;
    SceneObject& plain = ui.Box("plain", 300, 300, 80, 40);
    auto* plainItem = plain.AddComponent<ClickableListItem>();
    bool called = false;
    plainItem->OnListItemClicked = [&](int, const std::any&) { called = true; };
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ClickableListItem]"));
    EXPECT_EQ(plainItem->Button(), nullptr);
    Tap({300, 300});
    EXPECT_FALSE(called);
    // Only the first enabling reports it.
    log.Clear();
    plain.SetActive(false);
    plain.SetActive(true);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "[ClickableListItem]"));
}

TEST_F(ClickableListItemTest, CloneAnswersThroughItsOwnButtonOnce) {
    int originalCalls = 0;
    item->OnListItemClicked = [&](int, const std::any&) { ++originalCalls; };
    SceneObject& copy = row.Clone(&ui.Root(), "copy");
    copy.Rect().SetAnchoredPosition({300, 100});
    auto* copyItem = copy.GetComponent<ClickableListItem>();
    ASSERT_NE(copyItem, nullptr);
    // The copy carries no callback of the original and finds its own button.
    EXPECT_FALSE(copyItem->OnListItemClicked);
    EXPECT_EQ(copyItem->Button(), copy.GetComponent<UIButton>());
    int copyCalls = 0;
    copyItem->OnListItemClicked = [&](int, const std::any&) { ++copyCalls; };
    // Switching off and on again does not connect a second time.
    copy.SetActive(false);
    copy.SetActive(true);
    Tap({300, 100});
    EXPECT_EQ(copyCalls, 1);
    EXPECT_EQ(originalCalls, 0);
}

} // namespace
} // namespace Tovan
