// What every fuzz target shares: the log kept quiet, so that the millions of inputs a run tries
// cost decoding time rather than console time, and the input as text.
#pragma once

#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Tovan::Fuzz {

// Call first in every target: only exceptions still reach the console.
inline void QuietLog() {
    static const bool quiet = [] {
        Log::SetConsoleLevel(LogLevel::Exception);
        return true;
    }();
    (void)quiet;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Tovan::Fuzz
