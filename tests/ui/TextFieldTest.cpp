// The one-line text field through real presses and typed text: a press gives it the focus, text
// and erases go in only while it has it, a press elsewhere ends it, the length is capped in
// characters, and what is not printable text is dropped.
#include "ui/TextField.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan {
namespace {

using Testing::UITestScene;

class TextFieldTest : public ::testing::Test {
protected:
    TextFieldTest() {
        SceneObject& object = ui.Box("field", 200, 300, 300, 60);
        field = object.AddComponent<TextField>();
        field->textElement = object.CreateChild("text").AddComponent<UIText>();
        field->placeholderElement = object.CreateChild("placeholder").AddComponent<UIText>();
        field->maxLength = 5;
        field->OnValueChanged.Connect([this](const std::string& text) { changes.push_back(text); });
        ui.Box("elsewhere", 200, 100, 300, 60);
        ui.Frame();
    }
    void Tap(Vector2 p) {
        ui.Down(0, p);
        ui.Up(0, p);
        ui.Frame();
    }
    void Type(const std::string& text) {
        InputEvent event{InputEventType::TextInput};
        event.text = text;
        ui.Send({event});
        ui.Frame();
    }
    void Erase(int times) {
        ui.Send(std::vector<InputEvent>(static_cast<size_t>(times), InputEvent{InputEventType::EraseKey}));
        ui.Frame();
    }

    UITestScene ui;
    TextField* field = nullptr;
    std::vector<std::string> changes;
};

TEST_F(TextFieldTest, TakesTypingOnlyWhileItHasTheFocus) {
    Type("ignored");
    EXPECT_EQ(field->Text(), "") << "no focus yet";
    EXPECT_TRUE(field->placeholderElement->Object().ActiveSelf());

    Tap({200, 300});
    EXPECT_TRUE(field->IsFocused());
    Type("cat");
    EXPECT_EQ(field->Text(), "cat");
    EXPECT_EQ(field->textElement->Text(), "cat|") << "a caret while typing";
    EXPECT_FALSE(field->placeholderElement->Object().ActiveSelf());
    Erase(2);
    EXPECT_EQ(field->Text(), "c");

    Tap({200, 100});
    EXPECT_FALSE(field->IsFocused()) << "a press elsewhere ends the typing";
    Type("x");
    EXPECT_EQ(field->Text(), "c");
    EXPECT_EQ(field->textElement->Text(), "c");
    EXPECT_EQ(changes, (std::vector<std::string>{"cat", "c"}));
}

TEST_F(TextFieldTest, KeepsPrintableCharactersUpToItsLength) {
    field->Focus();
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"caf\xC3\xA9s!", "caf\xC3\xA9s"}, // five characters, six bytes: the sixth character is cut
        {"a\tb\nc\x7F", "abc"},            // control characters are dropped
        {"\xFF"
         "ok\xC3",
         "ok"}, // so are malformed bytes
    };
    for (const Case& c : cases) {
        field->SetText("");
        Type(c.typed);
        EXPECT_EQ(field->Text(), c.expected) << c.typed;
    }
    field->SetText("\xC3\xA9t\xC3\xA9");
    Erase(1);
    EXPECT_EQ(field->Text(), "\xC3\xA9t") << "an erase takes a whole character";
}

TEST_F(TextFieldTest, AnEraseAfterTextInTheSameFrameTakesThatText) {
    field->Focus();
    Type("ab");
    InputEvent typed{InputEventType::TextInput};
    typed.text = "cd";
    ui.Send({InputEvent{InputEventType::EraseKey}, typed, InputEvent{InputEventType::EraseKey}});
    ui.Frame();
    EXPECT_EQ(field->Text(), "ac");
}

} // namespace
} // namespace Tovan
