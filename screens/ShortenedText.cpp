// Cutting text between characters around an ellipsis, and the measuring that fits it to a label.
#include "screens/ShortenedText.h"

#include "platform/scene/UIRect.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UIText.h"

#include <algorithm>
#include <vector>

namespace Tovan::Hueset {

namespace {

// The ellipsis is one character but three bytes in UTF-8, so lengths here are counted in
// characters, not bytes.
constexpr const char* kEllipsis = "\u2026";

// The byte offset where each character starts.
std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t offset = 0; offset < text.size();) {
        starts.push_back(offset);
        // At least one byte is stepped over, so the loop ends even if the decoder reports a length
        // of 0.
        offset += std::max<uint32_t>(1, Utf8::DecodeAt(text, offset).length);
    }
    return starts;
}

std::string Cut(const std::string& text, const std::vector<size_t>& starts, size_t most,
                ShortenedText::Cut cut) {
    if (starts.size() <= most) {
        return text;
    }
    // One of the `most` places goes to the ellipsis.
    size_t kept = most > 0 ? most - 1 : 0;
    if (cut == ShortenedText::Cut::Start) {
        return kEllipsis + text.substr(starts[starts.size() - kept]);
    }
    if (cut == ShortenedText::Cut::End) {
        // "of …" reads as a gap: the ellipsis follows the last kept word.
        std::string head = text.substr(0, starts[kept]);
        // For a head of spaces only, npos + 1 wraps to 0 and the whole head is erased.
        head.erase(head.find_last_not_of(' ') + 1);
        return head + kEllipsis;
    }
    // The head gets the odd character: "abcdefghij" with `most` 6 keeps 5, tail 2 and head 3,
    // giving "abc…ij".
    size_t tail = kept / 2;
    std::string end = tail > 0 ? text.substr(starts[starts.size() - tail]) : std::string();
    return text.substr(0, starts[kept - tail]) + kEllipsis + end;
}

} // namespace

std::string ShortenedText::Shorten(const std::string& text, size_t most, Cut cut) {
    // Qualified because plain `Cut` names the enum inside this class.
    return Tovan::Hueset::Cut(text, CharacterStarts(text), most, cut);
}

void ShortenedText::Fit(UIText& label, const std::string& text, Cut cut) {
    label.SetText(text);
    float room = label.Rect().Size().x;
    if (room <= 0 || label.PreferredSize().x <= room) {
        return;
    }
    std::vector<size_t> starts = CharacterStarts(text);
    // The whole text was measured above, so the first try is one character shorter. If nothing
    // fits, the two-character cut stays on the label.
    for (size_t most = starts.size() - 1; most > 1; --most) {
        label.SetText(Tovan::Hueset::Cut(text, starts, most, cut));
        if (label.PreferredSize().x <= room) {
            return;
        }
    }
}

void ShortenedText::ShrinkToFit(UIText& label, const std::string& text, float fullFontSize,
                                float smallestFontSize) {
    label.SetFontSize(fullFontSize);
    label.SetText(text);
    float room = label.Rect().Size().x;
    while (label.FontSize() > smallestFontSize && label.PreferredSize().x > room) {
        // The clamp makes the last step shorter when needed: from 15 with a smallest size of 12
        // the sizes are 15, 13, 12.
        label.SetFontSize(std::max(smallestFontSize, label.FontSize() - 2));
    }
    Fit(label, text, Cut::End);
}

} // namespace Tovan::Hueset
