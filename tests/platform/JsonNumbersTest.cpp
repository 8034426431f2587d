/*
 * Pins down how JSON numbers are written and converted: the exact text of doubles, floats and
 * integers, and the rounding used when a number becomes an integer or is cut to 15 significant
 * digits. Tables of values and expected results cover the edges of the layout rules and of the
 * integer ranges. Two randomised tests go further: they read the text back, compare bit patterns,
 * and then check that one digit fewer would lose the value. The tests share constants and helpers
 * but no changing state, so their order does not matter.
 */
#include "platform/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace lumo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();

// The layout test compares `text` with the output itself, while the General15 test parses `text`
// into the double it expects.
struct DoubleCase {
    double value;
    const char* text;
};

struct FloatCase {
    float value;
    const char* text;
};

// The scale is the position of the decimal point counted from the first significant digit. 1e15
// has one digit and scale 16, above max(1, 15), so it turns scientific; 1000000000000001.0 has the
// same scale but 16 digits, so it stays fixed. At the low end 0.0001 has scale -3 and 0.00001 has
// -4.
TEST(JsonNumbersTest, DoubleLayout) {
    const std::vector<DoubleCase> cases = {
        // Integral values always keep a ".0".
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {-1.0, "-1.0"},
        {100.0, "100.0"},
        // Shortest digits, not 17 of them.
        {0.1, "0.1"},
        {-1.5, "-1.5"},
        {123.456, "123.456"},
        {0.1 + 0.2, "0.30000000000000004"},
        // Upper edge of fixed notation: scale up to max(digit count, 15).
        {1e14, "100000000000000.0"},
        {999999999999999.0, "999999999999999.0"},
        {1e15, "1E+15"},
        {-1e15, "-1E+15"},
        {1000000000000001.0, "1000000000000001.0"},
        {1234567890123456.0, "1234567890123456.0"},
        {12345678901234568.0, "12345678901234568.0"},
        {1e16, "1E+16"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {123456789012345680000.0, "1.2345678901234568E+20"},
        {1e21, "1E+21"},
        {1.5e300, "1.5E+300"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {-1.7976931348623157e308, "-1.7976931348623157E+308"},
        // Lower edge: scale down to -3 stays fixed.
        {0.001, "0.001"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {-0.0001, "-0.0001"},
        {0.00001, "1E-05"},
        {0.000012345, "1.2345E-05"},
        {-0.00001, "-1E-05"},
        {1e-10, "1E-10"},
        {1e-100, "1E-100"},
        // Smallest normal and subnormals.
        {2.2250738585072014e-308, "2.2250738585072014E-308"},
        {4.9406564584124654e-324, "5E-324"},
        {-4.9406564584124654e-324, "-5E-324"},
        {1.2345e-310, "1.2345E-310"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(FormatJsonDouble(c.value), c.text) << "for " << c.text;
    }
}

// Same rules as for doubles with 7 in place of 15: 1e7f has one digit and scale 8, so it is
// scientific, while 12345678.0f has eight digits and stays fixed. Exponents are padded to two
// digits.
TEST(JsonNumbersTest, FloatLayout) {
    const std::vector<FloatCase> cases = {
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {1.0f, "1.0"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        // Upper edge: scale up to max(digit count, 7).
        {1234567.0f, "1234567.0"},
        {9999999.0f, "9999999.0"},
        {1e7f, "1E+07"},
        {-1e7f, "-1E+07"},
        {12345678.0f, "12345678.0"},
        {16777216.0f, "16777216.0"},
        {1e8f, "1E+08"},
        {123456790.0f, "1.2345679E+08"},
        {3.4028235e38f, "3.4028235E+38"},
        // Lower edge.
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-0.00001f, "-1E-05"},
        {1.17549435e-38f, "1.1754944E-38"},
        {1.4e-45f, "1E-45"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(FormatJsonFloat(c.value), c.text) << "for " << c.text;
    }
}

// Widening 0.1f to double exposes digits that a float does not need, so a float formatter that
// went through the double one would print 0.10000000149011612.
TEST(JsonNumbersTest, FloatUsesItsOwnShortestDigits) {
    EXPECT_EQ(FormatJsonFloat(0.1f), "0.1");
    EXPECT_EQ(FormatJsonDouble(static_cast<double>(0.1f)), "0.10000000149011612");
    // The same value is fixed as a float's 8 digits but would be scientific past 15 as a double.
    EXPECT_EQ(FormatJsonFloat(1e7f), "1E+07");
    // Scale 8 is past the float limit of 7 but well under the double limit of 15, so the double
    // form of the same number stays fixed.
    EXPECT_EQ(FormatJsonDouble(1e7), "10000000.0");
}

// A text with "NaN" or "Infinity" would be refused by the reader; the writer clamps instead.
TEST(JsonNumbersTest, NonFiniteValuesAreWrittenAsTheNearestFiniteNumber) {
    struct Case { const char* name; std::string text; const char* expected; };
    const Case cases[] = {
        {"NaN", FormatJsonDouble(kNaN), "0.0"},
        {"negative NaN", FormatJsonDouble(-kNaN), "0.0"},
        {"infinity", FormatJsonDouble(kInf), "1.7976931348623157E+308"},
        {"minus infinity", FormatJsonDouble(-kInf), "-1.7976931348623157E+308"},
        {"float NaN", FormatJsonFloat(kNaNF), "0.0"},
        {"float infinity", FormatJsonFloat(kInfF), "3.4028235E+38"},
        {"float minus infinity", FormatJsonFloat(-kInfF), "-3.4028235E+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
        // With exceptions turned off, a text the parser refuses gives a discarded value, which is
        // not a number, so the next check fails cleanly instead of the test ending in a throw.
        const nlohmann::json back = nlohmann::json::parse(c.text, nullptr, false);
        ASSERT_TRUE(back.is_number()) << "the reader takes the text back";
        EXPECT_TRUE(std::isfinite(back.get<double>()));
    }
}

// The minimum is the case to watch: its magnitude does not fit in int64_t, so code that negates
// first and then prints digits would overflow.
TEST(JsonNumbersTest, Integers) {
    EXPECT_EQ(FormatJsonInt(0), "0");
    EXPECT_EQ(FormatJsonInt(-1), "-1");
    EXPECT_EQ(FormatJsonInt(1234567890123), "1234567890123");
    EXPECT_EQ(FormatJsonInt(std::numeric_limits<int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(FormatJsonInt(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

// The Append functions add to the end of the string and put in no separators, so the caller writes
// the commas. NaN is clamped on this path too.
TEST(JsonNumbersTest, AppendKeepsWhatIsThere) {
    std::string out = "[";
    AppendJsonDouble(out, 2.0);
    out += ',';
    AppendJsonFloat(out, 0.5f);
    out += ',';
    AppendJsonInt(out, -7);
    out += ',';
    AppendJsonDouble(out, kNaN);
    EXPECT_EQ(out, "[2.0,0.5,-7,0.0");
}

// The significant digits of a formatted number: mantissa digits without leading or trailing zeros.
int SignificantDigits(const std::string& text) {
    std::string digits;
    for (const char ch : text) {
        // Exponent digits are not significant digits: without this stop "1E+15" would count as
        // three digits instead of one.
        if (ch == 'E') break;
        if (ch >= '0' && ch <= '9') digits += ch;
    }
    const size_t first = digits.find_first_not_of('0');
    // Zero has no significant digit, so "0.0" and "-0.0" give 0 and the callers skip their
    // shorter-form check.
    if (first == std::string::npos) return 0;
    const size_t last = digits.find_last_not_of('0');
    // Zeros inside the number still count: "100.0" collects 1000 and gives 1, "0.00012345" gives
    // 5, and "10.01" gives 4.
    return static_cast<int>(last - first + 1);
}

// True when `value` printed with `digits` significant digits still reads back as itself.
template <typename T>
bool RoundTripsWith(T value, int digits) {
    char text[64];
    // %e prints one digit before the point, so the precision is one less than the digits wanted.
    // `digits` must be at least 1, because a negative precision makes printf fall back to its
    // default of six.
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    if constexpr (std::is_same_v<T, float>) {
        // A float has to be read back as a float. The text 1e-1 gives 0.1f here, but read as a
        // double it would differ from the widened 0.1f and wrongly count as a failed round trip.
        return std::strtof(text, nullptr) == value;
    } else {
        return std::strtod(text, nullptr) == value;
    }
}

// Random values: raw bit patterns (every exponent) and ordinary magnitudes (fixed notation).
std::vector<double> RandomDoubles(size_t count) {
    // The fixed seed repeats the same engine sequence on each run, so a failure can be reproduced.
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> power(-8, 22);
    std::vector<double> values;
    while (values.size() < count) {
        const double fromBits = std::bit_cast<double>(rng());
        // NaN and infinity are dropped because the formatters replace them with finite numbers,
        // which could not read back as the same bits.
        if (!std::isnan(fromBits) && !std::isinf(fromBits)) values.push_back(fromBits);
        // Most raw bit patterns have huge or tiny exponents, so these values are added to fall on
        // both sides of the switches between fixed and scientific notation. A pass may add two
        // values, so the result can be one longer than `count`.
        values.push_back(unit(rng) * std::pow(10.0, power(rng)));
    }
    return values;
}

std::vector<float> RandomFloats(size_t count) {
    std::mt19937 rng(20240612);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> power(-8, 12);
    std::vector<float> values;
    while (values.size() < count) {
        // The engine's result type may be wider than 32 bits, and bit_cast needs source and target
        // of equal size, hence the cast first.
        const float fromBits = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        if (!std::isnan(fromBits) && !std::isinf(fromBits)) values.push_back(fromBits);
        values.push_back(unit(rng) * std::pow(10.0f, static_cast<float>(power(rng))));
    }
    return values;
}

TEST(JsonNumbersTest, DoublesRoundTripWithTheFewestDigits) {
    for (const double v : RandomDoubles(20000)) {
        const std::string text = FormatJsonDouble(v);
        char* end = nullptr;
        const double back = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it cannot use, so an end pointer at the end of the
        // text shows that the whole text was read as one number.
        ASSERT_EQ(end, text.c_str() + text.size()) << text;
        // Comparing bits also tells -0.0 from 0.0, which compare equal as doubles.
        ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(v)) << text;
        const int digits = SignificantDigits(text);
        // 17 significant digits are enough to identify any double, so a longer text would carry
        // digits that add nothing.
        ASSERT_LE(digits, 17) << text;
        // One digit cannot be shortened, and this guard also keeps RoundTripsWith from being
        // called with zero digits.
        if (digits > 1) {
            ASSERT_FALSE(RoundTripsWith(v, digits - 1)) << text << " has a shorter form";
        }
    }
}

TEST(JsonNumbersTest, FloatsRoundTripWithTheFewestDigits) {
    for (const float v : RandomFloats(20000)) {
        const std::string text = FormatJsonFloat(v);
        char* end = nullptr;
        // Read straight into a float, since that is the type whose shortest digits are under test;
        // nine digits are enough to identify any float.
        const float back = std::strtof(text.c_str(), &end);
        ASSERT_EQ(end, text.c_str() + text.size()) << text;
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << text;
        const int digits = SignificantDigits(text);
        ASSERT_LE(digits, 9) << text;
        if (digits > 1) {
            ASSERT_FALSE(RoundTripsWith(v, digits - 1)) << text << " has a shorter form";
        }
    }
}

// `expected` is 64 bits wide so that one type serves both the Int32 and the Int64 table.
struct RoundCase {
    double value;
    int64_t expected;
};

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 0.49999999999999994 catches rounding
// by adding 0.5 and taking the floor, since that sum rounds up to 1.0. Rounding also decides the
// edges: 2147483647.5 would become 2147483648 and is clamped. NaN gives 0.
TEST(JsonNumbersTest, Int32RoundsHalfToEvenAndSaturates) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    const std::vector<RoundCase> cases = {
        {0.0, 0},
        {-0.0, 0},
        {0.5, 0},
        {-0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {2.4, 2},
        {2.6, 3},
        {-2.6, -3},
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {2.5000000000000004, 3},
        {2147483646.5, 2147483646},
        {2147483647.0, kMax},
        {2147483647.4, kMax},
        {2147483647.5, kMax},
        {1e10, kMax},
        {kInf, kMax},
        {-2147483647.5, -2147483648},
        {-2147483648.0, kMin},
        {-2147483648.5, kMin},
        {-2147483649.0, kMin},
        {-1e10, kMin},
        {-kInf, kMin},
        {kNaN, 0},
        {-kNaN, 0},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(JsonNumberToInt32(c.value), c.expected) << "for " << c.value;
    }
}

// The maximum, 2^63 - 1, is not representable as a double: its literal becomes 2^63, which is out
// of range and must saturate before a cast. 9223372036854774784 is the largest double below that
// and converts exactly. 9007199254740993.0 is already rounded to ...992 as a literal, before the
// function sees it.
TEST(JsonNumbersTest, Int64RoundsHalfToEvenAndSaturates) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const std::vector<RoundCase> cases = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {-0.5, 0},
        {1e10, 10000000000},
        {1e10 + 0.5, 10000000000},
        {1e10 + 1.5, 10000000002},
        // Just below 2^52, where halves are still representable.
        {4503599627370494.5, 4503599627370494},
        {4503599627370495.5, 4503599627370496},
        {-4503599627370495.5, -4503599627370496},
        {9007199254740993.0, 9007199254740992},
        {4611686018427387904.0, 4611686018427387904},
        {9223372036854774784.0, 9223372036854774784},
        {9223372036854775807.0, kMax},
        {1e19, kMax},
        {kInf, kMax},
        {-9223372036854775808.0, kMin},
        {-1e19, kMin},
        {-kInf, kMin},
        {kNaN, 0},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(JsonNumberToInt64(c.value), c.expected) << "for " << c.value;
    }
}

// The value is rounded to 15 significant digits and taken back as a double. 0.30000000000000004
// becomes 0.3, and 9.999999999999999e22, with its sixteen nines, carries all the way up to 1e23.
TEST(JsonNumbersTest, General15RoundsToFifteenSignificantDigits) {
    const std::vector<DoubleCase> cases = {
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1, "0.1"},
        {2.675, "2.675"},
        {123456789012345678.0, "1.23456789012346e17"},
        {9.999999999999999e22, "1e23"},
        {1e-300, "1e-300"},
        {-1.0 / 3.0, "-0.333333333333333"},
        {4.9406564584124654e-324, "4.94065645841247e-324"},
        {2.2250738585072014e-308, "2.2250738585072e-308"},
    };
    for (const DoubleCase& c : cases) {
        const double expected = std::strtod(c.text, nullptr);
        // The result must be the very double that the short text parses to, so bits are compared
        // and no tolerance is allowed.
        EXPECT_EQ(std::bit_cast<uint64_t>(JsonNumberViaGeneral15(c.value)),
                  std::bit_cast<uint64_t>(expected))
            << "for " << c.text;
    }
}

TEST(JsonNumbersTest, General15EdgeValues) {
    // Bits are compared because -0.0 == 0.0 would let a wrong sign pass.
    EXPECT_EQ(std::bit_cast<uint64_t>(JsonNumberViaGeneral15(0.0)), std::bit_cast<uint64_t>(0.0));
    EXPECT_TRUE(std::signbit(JsonNumberViaGeneral15(-0.0)));
    EXPECT_TRUE(std::isnan(JsonNumberViaGeneral15(kNaN)));
    // Infinities and NaN pass through here, unlike in the formatters, which clamp them.
    EXPECT_EQ(JsonNumberViaGeneral15(kInf), kInf);
    EXPECT_EQ(JsonNumberViaGeneral15(-kInf), -kInf);
    // 15 digits of the largest double round past the range; the value stays the largest finite.
    EXPECT_EQ(JsonNumberViaGeneral15(std::numeric_limits<double>::max()), std::numeric_limits<double>::max());
    // The negative end works the same way: 15 digits would give -1.79769313486232e308, which is
    // out of range.
    EXPECT_EQ(JsonNumberViaGeneral15(std::numeric_limits<double>::lowest()), std::numeric_limits<double>::lowest());
    // A value that already has 15 digits or fewer is left exactly as it is.
    EXPECT_EQ(JsonNumberViaGeneral15(1.79769313486231e308), 1.79769313486231e308);
    EXPECT_EQ(JsonNumberViaGeneral15(123456.789), 123456.789);
}

} // namespace
} // namespace lumo
