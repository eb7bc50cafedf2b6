// Tests of reading floating-point numbers: both ways of reading give what std::from_chars gives,
// bit for bit, on accepted, rejected and out-of-range texts, on round trips and near the limits.
#include "platform/core/FromChars.h"

#include "tests/support/DecimalCommaLocale.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace Tovan {
namespace {

// A value that no case parses to, so that a failed read is seen to leave the value alone.
template <typename T> constexpr T kUntouched = static_cast<T>(-12345.5);

template <typename T> void ExpectSameValue(T actual, T expected, const std::string& text) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << text;
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << text;
    } else {
        using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        EXPECT_EQ(std::bit_cast<Bits>(actual), std::bit_cast<Bits>(expected))
            << text << " read as " << fmt::format("{}", actual) << " instead of "
            << fmt::format("{}", expected);
    }
}

// Reads `text` both ways and holds each to std::from_chars: the same end, error and value.
template <typename T> void ExpectAsStandard(const std::string& text, FloatFormat format) {
    const char* first = text.data();
    const char* last = first + text.size();
    T expected = kUntouched<T>;
    const std::from_chars_result standard =
        std::from_chars(first, last, expected,
                        format == FloatFormat::Fixed ? std::chars_format::fixed : std::chars_format::general);
    for (bool viaCLocale : {false, true}) {
        T value = kUntouched<T>;
        const std::from_chars_result ours = viaCLocale ? FromCharsInCLocale(first, last, value, format)
                                                       : FromChars(first, last, value, format);
        const std::string what = fmt::format("\"{}\" as {} ({})", text, sizeof(T) == 4 ? "float" : "double",
                                             viaCLocale ? "C locale" : "standard library");
        EXPECT_EQ(ours.ptr - first, standard.ptr - first) << what;
        EXPECT_EQ(ours.ec, standard.ec) << what;
        ExpectSameValue(value, expected, what);
    }
}

template <typename T> void ExpectAsStandardInBothFormats(const std::string& text) {
    ExpectAsStandard<T>(text, FloatFormat::General);
    ExpectAsStandard<T>(text, FloatFormat::Fixed);
}

TEST(FromChars, EveryFormOfTextReadsAsTheStandardLibraryReadsIt) {
    const std::vector<std::string> texts = {
        // Plain decimals, signs and decimal points.
        "0",
        "-0",
        "1",
        "-1",
        "0.5",
        ".5",
        "-.5",
        "1.",
        "00012",
        "0.000",
        "123456789012345678901234567890",
        "0.1",
        "0.3",
        "2.675",
        "1.2.3",
        "12abc",
        // Exponents, whole and broken; a fixed read stops before every one of them.
        "1e5",
        "1E+05",
        "2.5e-3",
        "-4e0",
        "1e",
        "1e+",
        "1e-",
        "1ex",
        "1e5x",
        ".5e1",
        "1e0000000000000000000005",
        // Forms that are no number at all.
        "",
        "+1",
        " 1",
        "-",
        ".",
        "-.",
        "e5",
        "-e5",
        "+",
        "x1",
        ",5",
        // What follows a number is left unread.
        "1,5",
        "1_0",
        "0x10",
        "1 2",
        "7\n",
        // Words, which the callers refuse themselves where they want digits.
        "inf",
        "-INF",
        "Infinity",
        "infin",
        "infinityx",
        "nan",
        "-nan",
        "NaN(abc_1)",
        "nan(",
        "nan()",
        "nan(a-b)",
        "in",
        "na",
        // Past the limits of double and of float, in both directions.
        "1e400",
        "-1e400",
        "1e-400",
        "1e-999999999999",
        "0e999999999999",
        "0.1e-999999999999999999999",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "2.2250738585072014e-308",
        "4.9406564584124654e-324",
        "2.4703282292062328e-324",
        "2.4703282292062327e-324",
        "1e-310",
        "3.4028234663852886e38",
        "3.4028235677973366e38",
        "3.4028235677973367e38",
        "1.17549435e-38",
        "1.40129846e-45",
        "7.0064923e-46",
        "7.0064924e-46",
        "1e-40",
        // Halfway between two doubles or floats: ties go to the even one.
        "9007199254740993",
        "9007199254740995",
        "16777217",
        "16777219",
        "0.500000000000000166533453693773481063544750213623046875",
        "1.00000005960464477539062500000000000000000000001",
    };
    for (const std::string& text : texts) {
        ExpectAsStandardInBothFormats<double>(text);
        ExpectAsStandardInBothFormats<float>(text);
    }
}

// A few answers spelled out, so that the comparison above cannot hide a shared mistake.
TEST(FromChars, KnownAnswers) {
    struct Case {
        const char* text;
        FloatFormat format;
        std::errc error;
        std::ptrdiff_t used;
        double value;
    };
    const Case cases[] = {
        {"0.1", FloatFormat::General, std::errc(), 3, 0.1},
        {"-2.5e-3", FloatFormat::General, std::errc(), 7, -0.0025},
        {"2.5e3", FloatFormat::Fixed, std::errc(), 3, 2.5},
        {"1e", FloatFormat::General, std::errc(), 1, 1},
        {"+1", FloatFormat::General, std::errc::invalid_argument, 0, kUntouched<double>},
        {" 1", FloatFormat::General, std::errc::invalid_argument, 0, kUntouched<double>},
        {"1e400", FloatFormat::General, std::errc::result_out_of_range, 5, kUntouched<double>},
        {"1e-400", FloatFormat::General, std::errc::result_out_of_range, 6, kUntouched<double>},
        {"1e-310", FloatFormat::General, std::errc(), 6, 1e-310},
        {"-infinity", FloatFormat::General, std::errc(), 9, -std::numeric_limits<double>::infinity()},
    };
    for (const Case& test : cases) {
        for (bool viaCLocale : {false, true}) {
            double value = kUntouched<double>;
            const char* last = test.text + std::strlen(test.text);
            const std::from_chars_result result =
                viaCLocale ? FromCharsInCLocale(test.text, last, value, test.format)
                           : FromChars(test.text, last, value, test.format);
            EXPECT_EQ(result.ec, test.error) << test.text;
            EXPECT_EQ(result.ptr - test.text, test.used) << test.text;
            EXPECT_EQ(value, test.value) << test.text;
        }
    }
    float single = 0;
    const std::string justOverFloat = "3.5e38";
    EXPECT_EQ(
        FromCharsInCLocale(justOverFloat.data(), justOverFloat.data() + justOverFloat.size(), single).ec,
        std::errc::result_out_of_range);
}

// Every finite value, written shortest and at full precision, reads back as itself; random long
// decimals read as the standard library rounds them.
template <typename T, typename Bits> void ExpectRandomValuesAsStandard(uint64_t seed) {
    std::mt19937_64 random(seed);
    constexpr int kDigits = std::numeric_limits<T>::max_digits10;
    for (int i = 0; i < 20000; ++i) {
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        if (!std::isfinite(value)) {
            continue;
        }
        for (const std::string& text : {fmt::format("{}", value), fmt::format("{:.{}g}", value, kDigits),
                                        fmt::format("{:.{}e}", value, kDigits + 3)}) {
            T read = kUntouched<T>;
            const std::from_chars_result result =
                FromCharsInCLocale(text.data(), text.data() + text.size(), read);
            ASSERT_EQ(result.ec, std::errc()) << text;
            ExpectSameValue(read, value, text);
        }
        const std::string longDecimal =
            fmt::format("{}{}e{}", random() % 1000000000000000000ULL, random() % 10000000000ULL,
                        static_cast<int>(random() % 700) - 380);
        ExpectAsStandard<T>(longDecimal, FloatFormat::General);
    }
}

TEST(FromChars, RandomValuesRoundTripAndRoundAsTheStandardLibrary) {
    ExpectRandomValuesAsStandard<double, uint64_t>(7);
    ExpectRandomValuesAsStandard<float, uint32_t>(11);
}

TEST(FromChars, ReadsTheSameInALocaleWithADecimalComma) {
    Testing::DecimalCommaLocale locale;
    if (!locale.IsActive()) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const std::string point = "1.25";
    const std::string comma = "1,25";
    double fromPoint = 0;
    double fromComma = 0;
    const std::from_chars_result pointRead =
        FromCharsInCLocale(point.data(), point.data() + point.size(), fromPoint);
    const std::from_chars_result commaRead =
        FromCharsInCLocale(comma.data(), comma.data() + comma.size(), fromComma);
    locale.Restore();
    EXPECT_EQ(fromPoint, 1.25);
    EXPECT_EQ(pointRead.ptr, point.data() + point.size());
    EXPECT_EQ(fromComma, 1.0);
    EXPECT_EQ(commaRead.ptr, comma.data() + 1);
}

} // namespace
} // namespace Tovan
