// Tests of colour tags in text.
#include "platform/text/RichText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan {
namespace {

constexpr Color32 White{255, 255, 255, 255};
constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
// Alpha 128 is the 0x80 at the end of the tag "#00FF0080" used below.
constexpr Color32 HalfGreen{0, 255, 0, 128};

std::u32string Visible(const std::vector<StyledCharacter>& characters) {
    std::u32string out;
    for (const StyledCharacter& c : characters) {
        out += c.codepoint;
    }
    return out;
}

// The expected colours hold one entry for each visible character, so a tag kept as text counts
// with all its characters: "<b>x</b>" needs 8.
struct TagCase {
    const char* name;
    std::string text;
    std::u32string visible;
    std::vector<Color32> colors;
};

TEST(RichText, AppliesColourTagsAndKeepsAnythingElseAsText) {
    // A closing tag returns to the enclosing colour, not to the base: in the nested case c is red
    // again after the half-green b. A tag that is unknown, malformed or unmatched stays in the
    // text character for character, so nothing the user typed disappears.
    const std::vector<TagCase> cases = {
        {"plain", "ab", U"ab", {White, White}},
        {"one tag", "a<color=#FF0000>b</color>c", U"abc", {White, Red, White}},
        {"nested",
         "<color=#ff0000>a<color=#00FF0080>b</color>c</color>d",
         U"abcd",
         {Red, HalfGreen, Red, White}},
        {"unclosed runs to the end", "<color=#0000FF>xy", U"xy", {Blue, Blue}},
        {"unknown tag", "<b>x</b>", U"<b>x</b>", std::vector<Color32>(8, White)},
        {"malformed colour", "<color=#12>x", U"<color=#12>x", std::vector<Color32>(12, White)},
        {"unmatched close", "</color>x", U"</color>x", std::vector<Color32>(9, White)},
        {"no closing bracket", "<color=#FF0000", U"<color=#FF0000", std::vector<Color32>(14, White)},
        {"lone bracket", "a<b", U"a<b", {White, White, White}},
    };
    // Shared by all cases without being cleared here, so Parse must replace the earlier contents
    // and not append to them.
    std::vector<StyledCharacter> out;
    for (const TagCase& c : cases) {
        RichText::Parse(c.text, Color::White(), true, out);
        EXPECT_EQ(Visible(out), c.visible) << c.name;
        // Fatal on purpose: the loop below indexes the expected colours by the size of the output.
        ASSERT_EQ(out.size(), c.colors.size()) << c.name;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].color, c.colors[i]) << c.name << " character " << i;
        }
    }
}

TEST(RichText, TagsAreTextWhenParsingIsOff) {
    std::vector<StyledCharacter> out;
    RichText::Parse("<color=#FF0000>a</color>", Color::White(), false, out);
    EXPECT_EQ(Visible(out), U"<color=#FF0000>a</color>");
}

TEST(RichText, TagAlphaIsScaledByTheBaseAlpha) {
    std::vector<StyledCharacter> out;
    RichText::Parse("a<color=#FF0000>b", Color(1, 1, 1, 0.5f), true, out);
    ASSERT_EQ(out.size(), 2u);
    // Half of 255 is 127.5, which rounds to 128. The red tag has no alpha of its own and counts as
    // 255, so scaling it by the base gives 128 too, and a faded text fades as a whole.
    EXPECT_EQ(out[0].color.a, 128);
    EXPECT_EQ(out[1].color, (Color32{255, 0, 0, 128}));
}

TEST(RichText, SourceOffsetsPointAtEachCharactersFirstByte) {
    std::vector<StyledCharacter> out;
    // The offsets count bytes of the source, tags included. The first character takes bytes 0 and
    // 1, the opening tag bytes 2 to 16, x is byte 17, the closing tag takes 18 to 25, and the last
    // character starts at 26.
    RichText::Parse("\xC3\xA9<color=#FF0000>x</color>\xC3\xB1", Color::White(), true, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].sourceOffset, 0u);
    EXPECT_EQ(out[1].sourceOffset, 17u);
    EXPECT_EQ(out[2].sourceOffset, 26u);
    EXPECT_EQ(out[2].codepoint, U'\u00F1');
}

TEST(RichText, ParseHexColor) {
    EXPECT_EQ(RichText::ParseHexColor("#1a2B3c"), (Color32{0x1A, 0x2B, 0x3C, 255}));
    EXPECT_EQ(RichText::ParseHexColor("#1A2B3C4D"), (Color32{0x1A, 0x2B, 0x3C, 0x4D}));
    // These cover a missing hash, a digit outside the hexadecimal range, and wrong lengths. Only 6
    // or 8 digits are accepted, and with 6 the alpha is 255.
    for (const char* bad : {"", "#", "1A2B3C", "#1A2B3", "#1A2B3C4", "#GG0000", "#1A2B3C4D5E"}) {
        EXPECT_FALSE(RichText::ParseHexColor(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace Tovan
