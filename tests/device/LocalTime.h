// A local date and time as the desktop's clock would give it, for tests of saved files' names.
#pragma once

#include <ctime>

namespace Tovan::Hueset::Testing {

// Month and day counted from 1, as written.
inline std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    return when;
}

} // namespace Tovan::Hueset::Testing
