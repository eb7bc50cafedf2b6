// The streaming save record writer: its text is the tree's converted text for every kind of value
// and every awkward text, and every misuse throws instead of leaving broken JSON behind.
#include "platform/core/SaveRecordWriter.h"

#include "platform/core/SaveRecord.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tovan {
namespace {

// What the save manager has always written for a tree record.
std::string TreeText(const SaveRecord& record) {
    // An indent of -1 puts everything on one line, false leaves non-ASCII characters as UTF-8, and
    // the replace handler writes U+FFFD for invalid bytes where the default handler would throw.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Each case describes one record twice, as calls on the writer and as a tree, and the two texts
// must be equal byte for byte.
TEST(SaveRecordWriter, WritesWhatTheTreeOfTheSameRecordConvertsTo) {
    // Declared before the cases because a writing lambda keeps a reference to it and runs only in
    // the loop below.
    const std::vector<int> row = {0, -1, 11, INT_MAX, INT_MIN};
    struct Case {
        const char* name;
        std::function<void(SaveRecordWriter&)> write;
        SaveRecord tree;
    };
    const Case cases[] = {
        {"empty object",
         [](SaveRecordWriter& w) {
             w.BeginObject();
             w.EndObject();
         },
         SaveRecord::object()},
        {"empty array",
         [](SaveRecordWriter& w) {
             w.BeginArray();
             w.EndArray();
         },
         SaveRecord::array()},
        {"empty integer list", [](SaveRecordWriter& w) { w.Ints({}); }, SaveRecord::array()},
        {"a lone root integer", [](SaveRecordWriter& w) { w.Int(-7); }, SaveRecord(-7)},
        {"64-bit extremes",
         [](SaveRecordWriter& w) {
             w.BeginArray();
             w.Int(std::numeric_limits<std::int64_t>::min());
             w.Int(std::numeric_limits<std::int64_t>::max());
             w.Int(0);
             w.EndArray();
         },
         SaveRecord{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 0}},
        {"keys in the order written, with booleans and nesting",
         [&row](SaveRecordWriter& w) {
             w.BeginObject();
             w.Key("c");
             w.Bool(true);
             w.Key("a");
             w.BeginArray();
             // Ints writes a whole array as a single value, so inside an open array it becomes a
             // nested one, and an empty list becomes [] rather than nothing.
             w.Ints(row);
             w.Ints({});
             w.BeginObject();
             w.EndObject();
             w.Bool(false);
             w.EndArray();
             w.Key("b");
             w.String("p_1");
             w.EndObject();
         },
         [&row] {
             // This lambda is called on the spot, because keys added one by one need statements,
             // which an initializer cannot hold.
             SaveRecord tree = SaveRecord::object();
             tree["c"] = true;
             // The library reads a braced list as an object only when every element is a pair
             // starting with a string; these are not, so it becomes an array.
             tree["a"] = {row, SaveRecord::array(), SaveRecord::object(), false};
             tree["b"] = "p_1";
             return tree;
         }()},
    };
    for (const Case& c : cases) {
        SaveRecordWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.Take(), TreeText(c.tree)) << c.name;
    }
}

TEST(SaveRecordWriter, EscapesKeysAndTextsAsTheTreeDoes) {
    // The text with a zero byte is given its length, 8, since a plain literal would end at the
    // zero. The later entries are invalid UTF-8: a continuation byte alone, two bytes of a
    // three-byte character, a slash encoded in two bytes, and a bad byte right before quotes that
    // still need escaping.
    const std::string texts[] = {
        "",
        "plain_id_07",
        R"(say "hi")",
        R"(C:\pictures\new)",
        "/slash/",
        "\b\t\n\f\r",
        std::string("nul\0byte", 8),
        "\x01\x1F",
        "del\x7F",
        "Tête à tête ☃ 😀",
        "lone continuation \x80 byte",
        "cut short \xE2\x98",
        "overlong \xC0\xAF slash",
        "a\xFF\"b\"",
    };
    for (const std::string& text : texts) {
        SaveRecordWriter writer;
        writer.BeginObject();
        // The same text is used as key and as value, so that escaping is checked in both places.
        writer.Key(text);
        writer.String(text);
        writer.EndObject();
        SaveRecord tree = SaveRecord::object();
        tree[text] = text;
        EXPECT_EQ(writer.Take(), TreeText(tree)) << testing::PrintToString(text);
    }
}

// A case passes whether the wrong call itself throws or the Take after it. Some mistakes can show
// only at Take: with nothing written or a container left open, no single call was wrong.
TEST(SaveRecordWriter, MisuseThrowsInsteadOfWritingBrokenText) {
    struct Case {
        const char* name;
        std::function<void(SaveRecordWriter&)> write;
    };
    // The cases cover the rules of the call order: exactly one root value, a key before each value
    // in an object and nowhere else, and every container closed by its own kind of End.
    const Case cases[] = {
        {"nothing written", [](SaveRecordWriter&) {}},
        {"a second root value",
         [](SaveRecordWriter& w) {
             w.Int(1);
             w.Int(2);
         }},
        {"a key at the root", [](SaveRecordWriter& w) { w.Key("a"); }},
        {"a key in an array",
         [](SaveRecordWriter& w) {
             w.BeginArray();
             w.Key("a");
         }},
        {"a value in an object without a key",
         [](SaveRecordWriter& w) {
             w.BeginObject();
             w.Bool(true);
         }},
        {"two keys in a row",
         [](SaveRecordWriter& w) {
             w.BeginObject();
             w.Key("a");
             w.Key("b");
         }},
        {"a key without its value",
         [](SaveRecordWriter& w) {
             w.BeginObject();
             w.Key("a");
             w.EndObject();
         }},
        {"an object closed as an array",
         [](SaveRecordWriter& w) {
             w.BeginObject();
             w.EndArray();
         }},
        {"an array closed as an object",
         [](SaveRecordWriter& w) {
             w.BeginArray();
             w.EndObject();
         }},
        {"a close with nothing open", [](SaveRecordWriter& w) { w.EndArray(); }},
        {"an object left open",
         [](SaveRecordWriter& w) {
             w.BeginObject();
             w.Key("a");
             w.Int(1);
         }},
        {"an array left open inside an object",
         [](SaveRecordWriter& w) {
             w.BeginObject();
             w.Key("a");
             w.BeginArray();
             w.Int(1);
         }},
    };
    for (const Case& c : cases) {
        SaveRecordWriter writer;
        // Take belongs inside the checked block, as it is what refuses an unfinished record.
        EXPECT_THROW(
            {
                c.write(writer);
                writer.Take();
            },
            std::logic_error)
            << c.name;
    }
}

// Take hands over the text and returns the writer to its starting state. The second Take therefore
// throws as for a writer never used, and that failure does no harm: the boolean after it is
// accepted as a new root value, with nothing left of "[1,2]" before it.
TEST(SaveRecordWriter, TakingTheTextEmptiesTheWriterForTheNextRecord) {
    SaveRecordWriter writer;
    // Reserving room does not count as content and leaves no trace in the text.
    writer.Reserve(64);
    writer.Ints(std::vector<int>{1, 2});
    EXPECT_EQ(writer.Take(), "[1,2]");
    EXPECT_THROW(writer.Take(), std::logic_error);
    writer.Bool(false);
    EXPECT_EQ(writer.Take(), "false");
}

} // namespace
} // namespace Tovan
