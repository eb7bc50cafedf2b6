// A read-only view of one value in a parsed JSON document, as a saveable receives its loaded file.
// Reading never fails: a missing key or index gives an absent node that reads as empty text, 0,
// false and an empty array.
#pragma once

#include "platform/core/SaveRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tovan {

// Raised by JSONNode::Parse when a text is not JSON, is too large or is nested too deeply. The
// message starts with "JSON Parse: " and says what was wrong.
class JSONParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JSONNode {
public:
    // Texts longer than this are refused unless the caller passes its own limit.
    static constexpr std::size_t DefaultMaxTextSize = 32 * 1024 * 1024;
    // Objects and arrays may nest this many levels deep (the root counts as one).
    static constexpr int MaxDepth = 64;

    // An absent node.
    JSONNode() = default;
    // A node over a record built in memory; the node keeps its own copy alive.
    explicit JSONNode(SaveRecord document);

    // Parses a whole JSON text. Throws JSONParseError for a text that is larger than
    // `maxTextSize` bytes, nests deeper than MaxDepth, or is not valid JSON; a closing bracket
    // without an opening one and a text ending inside quotes have their own messages.
    static JSONNode Parse(std::string_view text, std::size_t maxTextSize = DefaultMaxTextSize);

    // The child under `key` of an object; absent for a missing key or when this is no object.
    JSONNode operator[](std::string_view key) const;
    // The child at `index` of an array; absent when out of range or when this is no array.
    JSONNode operator[](int index) const;
    // Number of children of an array or an object; 0 for anything else.
    int Count() const;

    // True when there is no node at all (a missing key or index).
    bool IsAbsent() const { return value == nullptr; }
    // True when there is no node or it holds a JSON null.
    bool IsNull() const { return value == nullptr || value->is_null(); }
    // The kind of value held; all false for an absent node.
    bool IsObject() const { return value != nullptr && value->is_object(); }
    bool IsArray() const { return value != nullptr && value->is_array(); }
    bool IsString() const { return value != nullptr && value->is_string(); }
    bool IsNumber() const { return value != nullptr && value->is_number(); }
    bool IsBool() const { return value != nullptr && value->is_boolean(); }

    // A text as stored; a number or boolean in its JSON form; "" for anything else.
    std::string AsString() const;
    // A number truncated towards zero and clamped to the int range; a boolean as 1 or 0; a text
    // holding a number as that number; 0 for anything else.
    int AsInt() const;
    // As AsInt, clamped to the 64-bit range instead.
    std::int64_t AsLong() const;
    // A number as a double; a boolean as 1 or 0; a text holding a number as that number; else 0.
    double AsDouble() const;
    // A boolean as stored; a number as "not zero"; a text reading "true" in any letter case as true.
    bool AsBool() const;
    // The children of an array in order; empty for anything else.
    std::vector<JSONNode> AsArray() const;
    // The key/value pairs of an object in the order of the text; empty for anything else.
    std::vector<std::pair<std::string, JSONNode>> Entries() const;

    // The underlying value, or nullptr when absent; for code that needs the whole subtree.
    const SaveRecord* Value() const { return value; }

private:
    JSONNode(std::shared_ptr<const SaveRecord> document, const SaveRecord* value)
        : document(std::move(document)), value(value) {}

    // Shared by every node of one document, so a child stays valid after its parent is gone.
    std::shared_ptr<const SaveRecord> document;
    const SaveRecord* value = nullptr;
};

} // namespace Tovan
