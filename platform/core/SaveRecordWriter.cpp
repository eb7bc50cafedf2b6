// Numbers go through std::to_chars straight into the text; texts that need any escaping or UTF-8
// checking are rare (keys are fixed, ids are plain), so the JSON library writes those, which keeps
// the escaping byte for byte the tree's.
#include "platform/core/SaveRecordWriter.h"

#include "platform/core/SaveRecord.h"

#include <charconv>
#include <stdexcept>

namespace Tovan {

namespace {

// An int takes at most 11 characters ("-2147483648"), and a comma.
constexpr std::size_t MaxIntChars = 12;

// Whether the text goes between the quotes as it is: printable ASCII without quotes or backslashes.
bool IsPlain(std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

} // namespace

void SaveRecordWriter::BeforeValue() {
    if (open.empty()) {
        if (hasRoot) {
            throw std::logic_error("SaveRecordWriter: a second root value");
        }
        hasRoot = true;
        return;
    }
    Open& top = open.back();
    if (top.isObject) {
        if (!top.keyPending) {
            throw std::logic_error("SaveRecordWriter: a value in an object without its key");
        }
        top.keyPending = false;
        return;
    }
    if (!top.isEmpty) {
        text += ',';
    }
    top.isEmpty = false;
}

void SaveRecordWriter::BeginObject() {
    Begin(true);
}

void SaveRecordWriter::EndObject() {
    End(true);
}

void SaveRecordWriter::BeginArray() {
    Begin(false);
}

void SaveRecordWriter::EndArray() {
    End(false);
}

void SaveRecordWriter::Begin(bool isObject) {
    BeforeValue();
    text += isObject ? '{' : '[';
    open.push_back({.isObject = isObject});
}

void SaveRecordWriter::End(bool isObject) {
    if (open.empty() || open.back().isObject != isObject) {
        throw std::logic_error(isObject ? "SaveRecordWriter: EndObject without its object"
                                        : "SaveRecordWriter: EndArray without its array");
    }
    if (open.back().keyPending) {
        throw std::logic_error("SaveRecordWriter: a key without its value");
    }
    open.pop_back();
    text += isObject ? '}' : ']';
}

void SaveRecordWriter::Key(std::string_view key) {
    if (open.empty() || !open.back().isObject || open.back().keyPending) {
        throw std::logic_error("SaveRecordWriter: a key outside an object or after another key");
    }
    Open& top = open.back();
    if (!top.isEmpty) {
        text += ',';
    }
    top.isEmpty = false;
    top.keyPending = true;
    AppendQuoted(key);
    text += ':';
}

void SaveRecordWriter::Int(std::int64_t value) {
    BeforeValue();
    char digits[24];
    text.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

void SaveRecordWriter::Bool(bool value) {
    BeforeValue();
    text += value ? "true" : "false";
}

void SaveRecordWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(value);
}

namespace {

bool HoldsNull(const SaveRecord& value) {
    if (value.is_null() || value.is_discarded()) {
        return true;
    }
    if (value.is_structured()) {
        for (const SaveRecord& child : value) {
            if (HoldsNull(child)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void SaveRecordWriter::Record(const SaveRecord& value) {
    if (HoldsNull(value)) {
        throw std::logic_error("SaveRecordWriter: a record holding a null cannot be written");
    }
    BeforeValue();
    text += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SaveRecordWriter::Ints(std::span<const int> values) {
    BeforeValue();
    // Room for the longest possible row first, written in place, then cut to what was written:
    // one growth of the text per row instead of one per number.
    const std::size_t start = text.size();
    text.resize(start + 2 + values.size() * MaxIntChars);
    char* out = text.data() + start;
    char* const limit = text.data() + text.size();
    *out++ = '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            *out++ = ',';
        }
        out = std::to_chars(out, limit, values[i]).ptr;
    }
    *out++ = ']';
    text.resize(static_cast<std::size_t>(out - text.data()));
}

void SaveRecordWriter::AppendQuoted(std::string_view value) {
    if (IsPlain(value)) {
        text += '"';
        text += value;
        text += '"';
        return;
    }
    text += SaveRecord(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SaveRecordWriter::Take() {
    if (!open.empty()) {
        throw std::logic_error("SaveRecordWriter: a container left open");
    }
    if (!hasRoot) {
        throw std::logic_error("SaveRecordWriter: nothing was written");
    }
    hasRoot = false;
    std::string finished = std::move(text);
    text.clear();
    return finished;
}

} // namespace Tovan
