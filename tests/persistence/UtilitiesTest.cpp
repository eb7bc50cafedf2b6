// The save record's text form (compact, ordered, escaped, identical to the old files where nothing
// needed escaping) and the XOR scramble with its surrogate rule.
#include "persistence/Utilities.h"

#include "platform/core/JSONNode.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

namespace Tovan {
namespace {

// How many UTF-16 code units a UTF-8 text takes: what "the same number of characters" means for
// a scrambled file.
std::size_t Utf16Length(const std::string& text) {
    std::size_t units = 0;
    // The bytes must be unsigned: as signed chars, those from 0x80 up would be negative and c >=
    // 0xF0 would never hold.
    for (unsigned char c : text) {
        // Continuation bytes (10xxxxxx) are skipped, so each character counts once, at its first
        // byte. From 0xF0 up that byte opens a four-byte character, which needs a surrogate pair:
        // "ê" (C3 AA) counts 1 and "🎨" (F0 9F 8E A8) counts 2. The text must be valid UTF-8.
        if ((c & 0xC0) != 0x80) {
            units += c >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

TEST(UtilitiesTest, RecordsAreWrittenCompactInKeyOrder) {
    SaveRecord sound = SaveRecord::object();
    sound["is_music_on"] = true;
    sound["is_sound_effects_on"] = false;

    // The keys are added out of alphabetical order, so a writer that sorted them would fail.
    SaveRecord ordered = SaveRecord::object();
    ordered["c"] = 1;
    ordered["a"] = 2;
    ordered["b"] = 3;

    SaveRecord nested = SaveRecord::object();
    nested["coins"] = -40;
    nested["played"] = SaveRecord::array();
    // Indexing creates the missing objects on the way. The inner pairs start with numbers, so they
    // become lists, [[0,-1],[2,1]]; a pair starting with a text, as in {{"name", ...}}, becomes a
    // key and its value.
    nested["pictures"]["p_1"]["progress"] = {{0, -1}, {2, 1}};
    nested["pictures"]["p_1"]["id"] = "p_1";

    struct Case {
        const char* name;
        SaveRecord record;
        std::string text;
    };
    const Case cases[] = {
        {"empty record", SaveRecord::object(), "{}"},
        {"sound switches", sound, R"({"is_music_on":true,"is_sound_effects_on":false})"},
        {"keys keep the order they were added in", ordered, R"({"c":1,"a":2,"b":3})"},
        {"lists, nesting and negative integers", nested,
         R"({"coins":-40,"played":[],"pictures":{"p_1":{"progress":[[0,-1],[2,1]],"id":"p_1"}}})"},
        {"non-ASCII text stays as it is", SaveRecord{{"name", "Tête à tête ☃"}},
         R"({"name":"Tête à tête ☃"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::ConvertToJsonString(c.record, false), c.text) << c.name;
    }
    EXPECT_EQ(Utilities::ConvertToJsonString(sound, false).size(), 48u);
}

TEST(UtilitiesTest, TextsThatNeedEscapingReadBackUnchanged) {
    // The text with a zero byte is given its length, 3 + 1 + 4 = 8, because a plain literal would
    // be cut off at the zero.
    const std::string awkward[] = {
        "say \"hi\"", R"(C:\pictures\new)", "tab\there", "line\nbreak", std::string("nul\0byte", 8), "\x1F",
    };
    for (const std::string& text : awkward) {
        SaveRecord record = SaveRecord::object();
        // The same text serves as key and as value, since both have to be escaped.
        record[text] = text;
        std::string json = Utilities::ConvertToJsonString(record, false);
        JSONNode node = JSONNode::Parse(json);
        ASSERT_EQ(node.Count(), 1) << json;
        EXPECT_EQ(node.Entries()[0].first, text) << json;
        EXPECT_EQ(node[text].AsString(), text) << json;
    }
}

TEST(UtilitiesTest, TextsOfTheOldUnescapedWriterReadBackTheSame) {
    // Written by the old writer, byte for byte, and a hand-edited copy with spaces and line breaks.
    const std::string legacy =
        R"({"coins":120,"played":["p_12","custom_3"],"pictures":{"p_12":{"completed":false,"progress":[[3,-1],[-1,0]]}},"is_music_on":true})";
    const std::string handEdited =
        "{ \"coins\" : 120 ,\n \"played\" : [ \"p_12\", \"custom_3\" ],\n"
        "\"pictures\":{\"p_12\":{\"completed\":false,\"progress\":[[3,-1],[-1,0]]}},\r\n"
        "\t\"is_music_on\": true }\n";
    for (const std::string& text : {legacy, handEdited}) {
        JSONNode node = JSONNode::Parse(text);
        EXPECT_EQ(node["coins"].AsInt(), 120);
        EXPECT_EQ(node["played"].Count(), 2);
        EXPECT_EQ(node["played"][1].AsString(), "custom_3");
        EXPECT_FALSE(node["pictures"]["p_12"]["completed"].AsBool());
        EXPECT_EQ(node["pictures"]["p_12"]["progress"][0][1].AsInt(), -1);
        EXPECT_TRUE(node["is_music_on"].AsBool());
        // Writing what was read gives the old text again: nothing there needed escaping.
        EXPECT_EQ(Utilities::ConvertToJsonString(*node.Value(), false), legacy);
    }
}

TEST(UtilitiesTest, ValuesThatCannotBeReadBackAreRefused) {
    struct Case {
        const char* name;
        SaveRecord record;
    };
    // JSON has no spelling for NaN or infinity, and a null is refused at whatever depth it sits,
    // as in [[1,2],[3,null]]. Throwing stops such a record before it becomes text.
    const Case cases[] = {
        {"null record", SaveRecord()},
        {"null value", SaveRecord{{"coins", 3}, {"id", nullptr}}},
        {"null deep in a list", SaveRecord{{"rows", {{1, 2}, {3, nullptr}}}}},
        {"not a number", SaveRecord{{"scale", std::numeric_limits<double>::quiet_NaN()}}},
        {"infinity", SaveRecord{{"scale", std::numeric_limits<double>::infinity()}}},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(Utilities::ConvertToJsonString(c.record, false), std::invalid_argument) << c.name;
    }
}

TEST(UtilitiesTest, QuoteEscapesMakeTheTextFitInsideAnotherJsonText) {
    SaveRecord record{{"id", R"(a"b\c)"}};
    std::string inner = Utilities::ConvertToJsonString(record, true);
    // The text is escaped twice, once as a JSON value and once for the text around it. The quote
    // in a"b goes from \" to \\\", and the single backslash from two to four. Parsing the outer
    // text removes one layer.
    EXPECT_EQ(inner, R"({\"id\":\"a\\\"b\\\\c\"})");
    JSONNode outer = JSONNode::Parse("{\"payload\":\"" + inner + "\"}");
    EXPECT_EQ(outer["payload"].AsString(), Utilities::ConvertToJsonString(record, false));
}

TEST(UtilitiesTest, ScrambleKeepsTheLengthAndUndoesItself) {
    const std::string plain = R"({"id":"Tête ☃ 🎨","coins":7})";
    // These keys all lie below 0x400, so they change only the low ten bits of a UTF-16 unit. The
    // bit that tells a high surrogate from a low one stays put, and the pair for "🎨" remains a
    // pair.
    for (std::uint16_t key :
         {std::uint16_t{0x0001}, std::uint16_t{0x0179}, std::uint16_t{0x0253}, std::uint16_t{0x03FF}}) {
        std::string scrambled = Utilities::EncryptDecrypt(plain, key);
        EXPECT_NE(scrambled, plain) << key;
        // Length is compared in UTF-16 units because the byte count can change: with key 0x0179,
        // "{" (0x7B) becomes 0x102, which takes two bytes in UTF-8.
        EXPECT_EQ(Utf16Length(scrambled), Utf16Length(plain)) << key;
        EXPECT_EQ(Utilities::EncryptDecrypt(scrambled, key), plain) << key;
    }
}

TEST(UtilitiesTest, SafeKeysKeepEveryCharacterWhole) {
    // Every character of the Unicode range, outside the surrogates, in one text.
    std::string every;
    // Below 0x10000 the loop visits each value from 1; above that it takes one in 97, which keeps
    // the text short while still varying the low bits of the pairs.
    for (char32_t c = 1; c <= 0x10FFFF; c += (c < 0x10000 ? 1 : 97)) {
        // Surrogate values are not characters and have no valid UTF-8 form, so including them
        // would make the text itself broken.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        if (c < 0x80) {
            every += static_cast<char>(c);
        } else if (c < 0x800) {
            // The top bits go into the first byte and six bits into each one after it: U+00EA
            // gives C3 AA. The longer forms below work alike, U+2603 giving E2 98 83.
            every += static_cast<char>(0xC0 | (c >> 6));
            every += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            every += static_cast<char>(0xE0 | (c >> 12));
            every += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            every += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            every += static_cast<char>(0xF0 | (c >> 18));
            every += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            every += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            every += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    for (std::uint16_t key : {std::uint16_t{0x0179}, std::uint16_t{0x0253}, std::uint16_t{0x03FF}}) {
        // Ties the key check to the round trip. The top six bits of a unit stay as they are under
        // these keys, so no character can move into the range 0xD800 to 0xDFFF.
        ASSERT_TRUE(Utilities::IsSafeScrambleKey(key));
        EXPECT_EQ(Utilities::EncryptDecrypt(Utilities::EncryptDecrypt(every, key), key), every) << key;
    }
}

TEST(UtilitiesTest, UnsafeKeysAndBrokenTextFailInsteadOfLosingCharacters) {
    // This is the first value past 0x03FF, the largest key used in the round trips above.
    EXPECT_FALSE(Utilities::IsSafeScrambleKey(0x0400));
    EXPECT_FALSE(Utilities::IsSafeScrambleKey(0xD800));
    // Any ASCII character XOR 0xD800 is a lone surrogate.
    EXPECT_THROW(Utilities::EncryptDecrypt("{}", 0xD800), std::invalid_argument);
    // A key in 0x400..0x7FF turns a high surrogate into a low one, so a pair breaks.
    EXPECT_THROW(Utilities::EncryptDecrypt("🎨", 0x0400), std::invalid_argument);
    // The key is a safe one, so the failure comes from the text: C3 announces a second byte, but a
    // space follows.
    EXPECT_THROW(Utilities::EncryptDecrypt("ok \xC3 broken", 0x0179), std::invalid_argument);
    // These bytes are U+FFFD, the character decoders often put in place of broken input. A real
    // one in the text must pass through and not be taken for an error.
    EXPECT_EQ(Utilities::EncryptDecrypt(Utilities::EncryptDecrypt("\xEF\xBF\xBD", 0x0179), 0x0179),
              "\xEF\xBF\xBD");
}

} // namespace
} // namespace Tovan
