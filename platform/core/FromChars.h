// Reading floating-point numbers from text the way std::from_chars does, on every standard
// library: never affected by the locale, correctly rounded, no leading '+' or white space.
#pragma once

#include <charconv>

namespace Tovan {

enum class FloatFormat {
    // Digits with an optional decimal point and an optional exponent ("1.5", "-2e-3"), and the
    // words "inf", "infinity" and "nan" in any case; callers that want digits only check for them.
    General,
    // The same without the exponent: "1e5" reads as 1 and stops before the 'e'.
    Fixed,
};

// Reads the longest number at the start of [first, last), exactly as std::from_chars with
// chars_format::general or chars_format::fixed: the result's ptr is just past the number, and ec
// is invalid_argument (ptr at first) when no number starts there, result_out_of_range when the
// number is too large for the type or too small to be told from zero. On failure `value` is left
// as it was.
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 FloatFormat format = FloatFormat::General);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 FloatFormat format = FloatFormat::General);

// The same, read by checking the syntax here and converting with strtod in the "C" locale. This
// is what FromChars does on standard libraries without floating-point std::from_chars; it is
// public so that it is held to std::from_chars wherever that exists.
std::from_chars_result FromCharsInCLocale(const char* first, const char* last, double& value,
                                          FloatFormat format = FloatFormat::General);
std::from_chars_result FromCharsInCLocale(const char* first, const char* last, float& value,
                                          FloatFormat format = FloatFormat::General);

} // namespace Tovan
