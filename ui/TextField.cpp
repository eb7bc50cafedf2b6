// Typing into a one-line field through the event system's text focus.
#include "ui/TextField.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/Scene.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UIText.h"

namespace Tovan {

namespace {

// The well-formed, printable characters of `typed`, as many as fit after `kept` characters.
std::string Printable(std::string_view typed, std::size_t room) {
    std::string taken;
    // Dropped characters do not use up room: "a", a tab and "b" with room 2 give "ab". The offset
    // moves on by the decoded length either way, so the cut falls between characters, not inside
    // one.
    for (std::size_t offset = 0; offset < typed.size() && room > 0;) {
        Utf8::Decoded decoded = Utf8::DecodeAt(typed, offset);
        bool control = decoded.codepoint < 0x20 || decoded.codepoint == 0x7F;
        // The decoder reports malformed bytes as the replacement character. One that was really
        // typed has its own three-byte encoding, and comparing the bytes keeps it.
        bool broken = decoded.codepoint == Utf8::Replacement &&
                      typed.substr(offset, decoded.length) != std::string_view("\xEF\xBF\xBD");
        if (!control && !broken) {
            taken.append(typed.substr(offset, decoded.length));
            --room;
        }
        offset += decoded.length;
    }
    return taken;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) {
        offset += Utf8::DecodeAt(text, offset).length;
    }
    return count;
}

// The text without its last character.
void EraseLast(std::string& text) {
    if (text.empty()) {
        return;
    }
    std::size_t end = text.size() - 1;
    // Steps back over UTF-8 continuation bytes, whose top two bits are 10, to the lead byte. For
    // 61 C3 A9 ("aé") it passes A9, stops at C3 and leaves "a".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.erase(end);
}

} // namespace

TextField::TextField(const TextField& other)
    : Cloneable(other), textElement(other.textElement), placeholderElement(other.placeholderElement),
      maxLength(other.maxLength), text(other.text) {}

void TextField::SetText(const std::string& value) {
    // The comparison uses the filtered and cut value, so input that differs only in dropped
    // characters or beyond the limit raises no signal.
    std::string cut = Printable(value, maxLength);
    if (cut == text) {
        return;
    }
    text = std::move(cut);
    Show();
    OnValueChanged.Emit(text);
}

void TextField::Focus() {
    if (EventSystem* events = EventSystem::Find(GetScene())) {
        events->SetTextFocus(&Object());
    }
    // Draws with the old caretShown; the caret itself appears when OnUpdate next sees the focus.
    Show();
}

bool TextField::IsFocused() const {
    EventSystem* events = EventSystem::Find(const_cast<TextField*>(this)->GetScene());
    return events != nullptr && events->TextFocus() == &Object();
}

void TextField::OnPointerClick(PointerEventData& /*event*/) {
    Focus();
}

void TextField::OnEnable() {
    Show();
}

void TextField::OnUpdate() {
    EventSystem* events = EventSystem::Find(GetScene());
    bool focused = events != nullptr && events->TextFocus() == &Object();
    if (focused && (!events->TypedText().empty() || events->ErasePresses() > 0)) {
        std::string edited = text;
        // Erasing comes before typing, whatever the order of keys within the frame. A full field
        // of 40 characters with one erase and "ab" typed keeps 39, has room for 1 and takes only
        // "a".
        for (int i = 0; i < events->ErasePresses(); ++i) {
            EraseLast(edited);
        }
        std::size_t kept = CharacterCount(edited);
        // The comparison guards an unsigned subtraction, which would wrap to a huge room if the
        // text were already longer than maxLength.
        edited += Printable(events->TypedText(), maxLength > kept ? maxLength - kept : 0);
        if (edited != text) {
            text = std::move(edited);
            // Set before Show so the caret is drawn with the new text, which makes the focus check
            // below unnecessary on this path.
            caretShown = focused;
            Show();
            OnValueChanged.Emit(text);
            return;
        }
    }
    if (focused != caretShown) {
        caretShown = focused;
        Show();
    }
}

void TextField::Show() {
    if (textElement != nullptr) {
        // A thin bar after the text while typing goes in.
        textElement->SetText(caretShown ? text + "|" : text);
    }
    if (placeholderElement != nullptr) {
        // The placeholder also gives way to the caret, so a focused empty field shows only the
        // bar.
        placeholderElement->Object().SetActive(text.empty() && !caretShown);
    }
}

void TextField::RemapReferences(const CloneMap& map) {
    textElement = map.Remap(textElement);
    placeholderElement = map.Remap(placeholderElement);
}

} // namespace Tovan
