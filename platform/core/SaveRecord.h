// The record a saveable hands to the save manager: text keys mapping to integers, booleans, texts,
// lists and nested records, kept in the order the keys were added and written as compact JSON.
#pragma once

#include <nlohmann/json.hpp>

namespace Tovan {

// Built fresh on every save. `dump()` gives the compact text (no white space, keys in insertion
// order, texts escaped); reading it back goes through JSONNode. A record too large to build at
// every save is written straight to the same text with SaveRecordWriter instead.
using SaveRecord = nlohmann::ordered_json;

} // namespace Tovan
