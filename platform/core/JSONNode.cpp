// Parsing with size and depth limits, and the forgiving reads of JSONNode.
#include "platform/core/JSONNode.h"

#include "platform/core/FromChars.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Tovan {

namespace {

// Walks the text once before the real parser sees it, so that a hostile file cannot nest without
// bound and the two most common hand-editing mistakes get a message a person understands.
void CheckBrackets(std::string_view text) {
    // One counter serves both bracket kinds, so "[}" passes here and is left for the parser to
    // refuse, as is a text that ends with brackets still open.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // In "a\"]" the backslash makes the scan step over the quote after it, so the string
            // goes on and its bracket is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '{':
        case '[':
            // The root is level 1, so 64 nested arrays pass and the 65th opening bracket throws.
            if (++depth > JSONNode::MaxDepth) {
                throw JSONParseError(
                    fmt::format("JSON Parse: Nesting deeper than {} levels", JSONNode::MaxDepth));
            }
            break;
        case '}':
        case ']':
            if (depth == 0) {
                throw JSONParseError("JSON Parse: Too many closing brackets");
            }
            --depth;
            break;
        default:
            break;
        }
    }
    if (inString) {
        throw JSONParseError("JSON Parse: Quotation marks seems to be messed up.");
    }
}

// Reads a whole text as a number, ignoring surrounding white space; nothing else may follow.
bool ParseNumber(std::string_view text, double& result) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [next, error] = FromChars(text.data(), end, result);
    // Stopping early counts as failure, so "42px" is refused although 42 was read. FromChars also
    // takes the words "inf" and "nan"; the finite check turns them away.
    return error == std::errc() && next == end && std::isfinite(result);
}

template <typename T> T ClampToRange(double value) {
    if (std::isnan(value)) {
        // Casting NaN to an integer type is undefined, so it is caught before the cast.
        return 0;
    }
    value = std::trunc(value);
    // The upper limit is compared as a double just past the range, since T's maximum itself may
    // not be representable.
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) {
        // For 64 bits the maximum rounds up to 2^63 as a double, which the cast could not hold;
        // 2^63 itself therefore returns 9223372036854775807 here.
        return std::numeric_limits<T>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(value);
}

} // namespace

// `value` points into the record that `document` owns, so `document` must be initialised first.
// The order of the members in the class decides this, not the order written here.
JSONNode::JSONNode(SaveRecord record)
    : document(std::make_shared<const SaveRecord>(std::move(record))), value(document.get()) {}

JSONNode JSONNode::Parse(std::string_view text, std::size_t maxTextSize) {
    if (text.size() > maxTextSize) {
        throw JSONParseError(
            fmt::format("JSON Parse: The text of {} bytes is larger than the limit of {} bytes", text.size(),
                        maxTextSize));
    }
    CheckBrackets(text);
    try {
        return JSONNode(SaveRecord::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::exception& error) {
        // The library's own errors are rethrown as JSONParseError, so callers have one type to
        // catch for a bad text.
        throw JSONParseError(fmt::format("JSON Parse: {}", error.what()));
    }
}

JSONNode JSONNode::operator[](std::string_view key) const {
    if (!IsObject()) {
        return {};
    }
    // The library's operator[] on a const object requires the key to exist, so the key is looked
    // up with find.
    auto found = value->find(key);
    if (found == value->end()) {
        return {};
    }
    // The child copies nothing: it points at the element inside the tree and shares ownership of
    // the whole document.
    return JSONNode(document, &*found);
}

JSONNode JSONNode::operator[](int index) const {
    if (!IsArray() || index < 0 || static_cast<std::size_t>(index) >= value->size()) {
        return {};
    }
    return JSONNode(document, &(*value)[static_cast<std::size_t>(index)]);
}

int JSONNode::Count() const {
    // The library's size() is 1 for a text or a number, so anything but a container is ruled out
    // first.
    if (!IsArray() && !IsObject()) {
        return 0;
    }
    return static_cast<int>(std::min<std::size_t>(value->size(), std::numeric_limits<int>::max()));
}

std::string JSONNode::AsString() const {
    if (IsString()) {
        return value->get<std::string>();
    }
    if (IsNumber() || IsBool()) {
        return value->dump();
    }
    return {};
}

double JSONNode::AsDouble() const {
    if (IsNumber()) {
        return value->get<double>();
    }
    if (IsBool()) {
        return value->get<bool>() ? 1 : 0;
    }
    double parsed = 0;
    // " 42 " gives 42, while "42px" and the out-of-range "1e999" fail to parse and fall through to
    // 0.
    if (IsString() && ParseNumber(value->get_ref<const std::string&>(), parsed)) {
        return parsed;
    }
    return 0;
}

std::int64_t JSONNode::AsLong() const {
    // Whole numbers skip AsDouble, because a double is exact only up to 2^53: 9007199254740993
    // would come back as 9007199254740992. The library also calls unsigned values integers, hence
    // the second test.
    if (value != nullptr && value->is_number_integer() && !value->is_number_unsigned()) {
        return value->get<std::int64_t>();
    }
    if (value != nullptr && value->is_number_unsigned()) {
        auto unsignedValue = value->get<std::uint64_t>();
        return static_cast<std::int64_t>(
            std::min<std::uint64_t>(unsignedValue, std::numeric_limits<std::int64_t>::max()));
    }
    return ClampToRange<std::int64_t>(AsDouble());
}

int JSONNode::AsInt() const {
    // Clamping the 64-bit result keeps the cast in range: 3000000000 gives 2147483647.
    return static_cast<int>(
        std::clamp<std::int64_t>(AsLong(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool JSONNode::AsBool() const {
    if (IsBool()) {
        return value->get<bool>();
    }
    if (IsNumber()) {
        // Nothing is truncated, so 0.5 is true although AsInt reads it as 0.
        return value->get<double>() != 0;
    }
    if (IsString()) {
        const auto& text = value->get_ref<const std::string&>();
        // The size test must come first, since std::equal reads as many characters of "true" as
        // `text` has. Setting bit 0x20 turns an ASCII capital into its small letter, 'T' (0x54)
        // into 't' (0x74).
        return text.size() == 4 &&
               std::equal(text.begin(), text.end(), "true", [](char a, char b) { return (a | 0x20) == b; });
    }
    return false;
}

std::vector<JSONNode> JSONNode::AsArray() const {
    std::vector<JSONNode> children;
    if (!IsArray()) {
        return children;
    }
    children.reserve(value->size());
    for (const auto& child : *value) {
        // The pointer constructor is private, so the node is built here; emplace_back could not
        // call it.
        children.push_back(JSONNode(document, &child));
    }
    return children;
}

std::vector<std::pair<std::string, JSONNode>> JSONNode::Entries() const {
    std::vector<std::pair<std::string, JSONNode>> entries;
    if (!IsObject()) {
        return entries;
    }
    entries.reserve(value->size());
    // A range-for over an object would yield the values without their keys.
    for (auto it = value->begin(); it != value->end(); ++it) {
        entries.emplace_back(it.key(), JSONNode(document, &it.value()));
    }
    return entries;
}

} // namespace Tovan
