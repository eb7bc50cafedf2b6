// Floating-point reading from text: std::from_chars where the standard library has it, and
// otherwise the syntax checked here and the value converted by strtod in the "C" locale.
#include "platform/core/FromChars.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tovan {

namespace {

// Character classes in ASCII, whatever the locale says.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether [at, last) starts with `word`, ignoring case; `word` is lower case.
bool StartsWithWord(const char* at, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - at) < word.size()) {
        return false;
    }
    for (char expected : word) {
        if (LowerCase(*at++) != expected) {
            return false;
        }
    }
    return true;
}

// Past a "nan" payload "(letters, digits and underscores)"; `at` itself when there is none.
const char* SkipNanPayload(const char* at, const char* last) {
    if (at == last || *at != '(') {
        return at;
    }
    const char* inside = at + 1;
    while (inside != last && (IsDigit(*inside) || IsLetter(*inside) || *inside == '_')) {
        ++inside;
    }
    return inside != last && *inside == ')' ? inside + 1 : at;
}

// What POSIX calls (locale_t)0: no locale object.
const locale_t kNoLocale{};

// The "C" locale, made once and never changed; strtod reads through it so that a decimal comma
// chosen by the player's environment never applies.
locale_t CLocale() {
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", kNoLocale);
    return cLocale;
}

template <typename T> T ConvertInCLocale(const std::string& text) {
    // Without a locale object (newlocale failed) the process locale applies, which stays "C"
    // unless something sets it.
    const locale_t cLocale = CLocale();
    const locale_t previous = cLocale != kNoLocale ? uselocale(cLocale) : kNoLocale;
    T result = 0;
    if constexpr (std::is_same_v<T, float>) {
        result = std::strtof(text.c_str(), nullptr);
    } else {
        result = std::strtod(text.c_str(), nullptr);
    }
    if (previous != kNoLocale) {
        uselocale(previous);
    }
    return result;
}

template <typename T>
std::from_chars_result ParseInCLocale(const char* first, const char* last, T& value, FloatFormat format) {
    const char* at = first;
    const bool negative = at != last && *at == '-';
    if (negative) {
        ++at;
    }
    if (StartsWithWord(at, last, "inf")) {
        at += StartsWithWord(at, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {at, std::errc()};
    }
    if (StartsWithWord(at, last, "nan")) {
        at = SkipNanPayload(at + 3, last);
        value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return {at, std::errc()};
    }
    bool anyDigit = false;
    bool nonZeroDigit = false;
    const auto skipDigits = [&] {
        while (at != last && IsDigit(*at)) {
            anyDigit = true;
            nonZeroDigit = nonZeroDigit || *at != '0';
            ++at;
        }
    };
    skipDigits();
    if (at != last && *at == '.') {
        ++at;
        skipDigits();
    }
    if (!anyDigit) {
        return {first, std::errc::invalid_argument};
    }
    // An exponent counts only when digits follow its letter and sign; otherwise the number ends
    // before the letter.
    if (format == FloatFormat::General && at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        if (exponent != last && IsDigit(*exponent)) {
            while (exponent != last && IsDigit(*exponent)) {
                ++exponent;
            }
            at = exponent;
        }
    }
    // strtod needs a terminated text and would read on past the number: give it exactly the
    // checked characters.
    const T parsed = ConvertInCLocale<T>(std::string(first, at));
    if (std::isinf(parsed) || (parsed == 0 && nonZeroDigit)) {
        return {at, std::errc::result_out_of_range};
    }
    value = parsed;
    return {at, std::errc()};
}

template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value, FloatFormat format) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value,
                           format == FloatFormat::Fixed ? std::chars_format::fixed
                                                        : std::chars_format::general);
#else
    return ParseInCLocale(first, last, value, format);
#endif
}

} // namespace

std::from_chars_result FromChars(const char* first, const char* last, double& value, FloatFormat format) {
    return Parse(first, last, value, format);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value, FloatFormat format) {
    return Parse(first, last, value, format);
}

std::from_chars_result FromCharsInCLocale(const char* first, const char* last, double& value,
                                          FloatFormat format) {
    return ParseInCLocale(first, last, value, format);
}

std::from_chars_result FromCharsInCLocale(const char* first, const char* last, float& value,
                                          FloatFormat format) {
    return ParseInCLocale(first, last, value, format);
}

} // namespace Tovan
