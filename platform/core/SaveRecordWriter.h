// Writes a save record straight to its compact JSON text, for records too large to build as a
// SaveRecord tree at every save: the text is exactly what the tree's conversion would give.
#pragma once

#include "platform/core/SaveRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

class SaveRecordWriter {
public:
    // Containers. Each Begin must be matched by its own End.
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    // The key of the next value; only inside an object, and each key must be followed by a value.
    void Key(std::string_view key);

    // Values: one root value, or one after each key of an object, or any number inside an array.
    void Int(std::int64_t value);
    void Bool(bool value);
    // Escaped exactly as the tree's conversion escapes it: quotes, backslashes and control
    // characters; UTF-8 is kept as it is and an invalid byte becomes U+FFFD.
    void String(std::string_view text);
    // A whole list of integers in one call, "[1,-1,3]"; the way to write long rows of numbers.
    void Ints(std::span<const int> values);
    // A whole record built as a tree, written as the tree's conversion writes it; for records kept
    // as they were read. Throws std::logic_error, writing nothing, when it holds a null.
    void Record(const SaveRecord& value);

    // Makes room for this many more bytes of text, so that a writer that knows its size grows once.
    void Reserve(std::size_t bytes) { text.reserve(text.size() + bytes); }

    // The finished text; the writer is empty afterwards. Every misuse (a value or key out of
    // place, a container left open, no root value) throws std::logic_error, at the call that
    // misuses it or here, so that a half-written record never reaches a file.
    std::string Take();

private:
    struct Open {
        bool isObject = false;
        bool isEmpty = true;
        bool keyPending = false;
    };

    // Checks that a value may stand here and writes the comma before it when one is due.
    void BeforeValue();
    void Begin(bool isObject);
    void End(bool isObject);
    void AppendQuoted(std::string_view text);

    std::string text;
    std::vector<Open> open;
    bool hasRoot = false;
};

} // namespace Tovan
