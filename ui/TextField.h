// A one-line text field. A press gives it the event system's text focus; while it has it, typed
// text goes in at the end (control characters and malformed bytes are dropped) and the erase key
// takes the last character off, and a caret shows after the text. A press anywhere else ends the
// typing. A placeholder shows while the field is empty. It reads only the event system, so text
// typed on a desktop keyboard, a phone's keyboard or a script arrives the same way.
#pragma once

#include "platform/pointer/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

#include <cstddef>
#include <string>

namespace Tovan {

class UIText;

class TextField : public Cloneable<TextField>, public IPointerClickHandler {
public:
    // Scene settings: where the text shows, what shows while it is empty (may be null), and the
    // longest text taken, in characters.
    UIText* textElement = nullptr;
    UIText* placeholderElement = nullptr;
    std::size_t maxLength = 40;

    TextField() = default;
    // A copy keeps the settings and the text; it has no listeners and no focus.
    TextField(const TextField& other);

    // Raised with the new text after it changed, by typing or by SetText.
    Signal<const std::string&> OnValueChanged;

    const std::string& Text() const { return text; }
    // Replaces the text (cut to maxLength characters); nothing when it is the same.
    void SetText(const std::string& value);
    // Takes the text focus, as a press on the field does.
    void Focus();
    bool IsFocused() const;

    void OnPointerClick(PointerEventData& event) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    // Takes the frame's typed text and erase presses while focused, and keeps the caret shown.
    void OnUpdate() override;

private:
    void Show();

    std::string text;
    bool caretShown = false;
};

} // namespace Tovan
