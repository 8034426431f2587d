/*
 * Checks the text IdNumberFormat produces for doubles: dots between groups of three digits, a
 * comma before the fraction, and a limit on decimals set by the pattern. Tables of value, pattern
 * and expected text run through one shared loop, and together they fix an order of steps: reduce
 * to 15 significant digits, round at the pattern's last decimal, then drop fraction zeros and
 * group. Separate tests cover the ends of the double range, the non-finite values and writing into
 * a caller's buffer.
 */
#include "notation/IdNumberFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace lumo {
namespace {

struct FormatCase {
    double value;
    IdPattern pattern;
    const char* expected;
};

// The range is half-open, so tables of different lengths share this loop. EXPECT_EQ lets the loop
// go on after a mismatch, and the streamed value and pattern tell which row failed.
void ExpectCases(const FormatCase* begin, const FormatCase* end) {
    for (const FormatCase* c = begin; c != end; ++c) {
        EXPECT_EQ(IdNumberFormat::Format(c->value, c->pattern), c->expected)
            << "value " << c->value << " with " << IdNumberFormat::PatternText(c->pattern);
    }
}

// 0.04 with one decimal rounds to 0,0; the zero is dropped and the comma goes with it. 1e21 has 22
// digits, more than a 64-bit integer holds, so the digits cannot come from an integer cast.
TEST(IdNumberFormatTest, GroupsIntegerDigitsAndDropsTrailingFractionZeros) {
    const FormatCase cases[] = {
        {0.0, IdPattern::UpTo3Decimals, "0"},
        {7.0, IdPattern::UpTo2Decimals, "7"},
        {999.0, IdPattern::GroupedWhole, "999"},
        {1000.0, IdPattern::GroupedWhole, "1.000"},
        {100000.0, IdPattern::WholeNumber, "100.000"},
        {1234567.891, IdPattern::UpTo2Decimals, "1.234.567,89"},
        {1e21, IdPattern::GroupedWhole, "1.000.000.000.000.000.000.000"},
        {1.1, IdPattern::UpTo3Decimals, "1,1"},
        {2.50, IdPattern::UpTo2Decimals, "2,5"},
        {0.5, IdPattern::UpTo1Decimal, "0,5"},
        {0.04, IdPattern::UpTo1Decimal, "0"},
        {12.3456, IdPattern::UpTo3Decimals, "12,346"},
        {12.3456, IdPattern::WholeNumber, "12"},
    };
    ExpectCases(std::begin(cases), std::end(cases));
}

// 0.125 lies midway between 0,12 and 0,13 and takes the larger magnitude; the negative row mirrors
// it.
TEST(IdNumberFormatTest, RoundsHalvesAwayFromZero) {
    // Each of these is an exact binary half, where round-half-even would go the other way.
    const FormatCase cases[] = {
        {0.125, IdPattern::UpTo2Decimals, "0,13"},
        {-0.125, IdPattern::UpTo2Decimals, "-0,13"},
        {0.0625, IdPattern::UpTo3Decimals, "0,063"},
        {0.5, IdPattern::GroupedWhole, "1"},
        {2.5, IdPattern::GroupedWhole, "3"},
        {-2.5, IdPattern::GroupedWhole, "-3"},
        {0.25, IdPattern::UpTo1Decimal, "0,3"},
        {0.0005, IdPattern::UpTo3Decimals, "0,001"},
        {0.0004, IdPattern::UpTo3Decimals, "0"},
    };
    ExpectCases(std::begin(cases), std::end(cases));
}

// There are two roundings here. 0.4999999999999999 has 16 digits; cut to 15 it becomes
// 0.500000000000000, and that half then rounds up to 1. A single rounding of the stored value
// would give 0.
TEST(IdNumberFormatTest, ReducesToFifteenSignificantDigitsBeforeRounding) {
    // The binary value of each lies just below the half it is written as; only the 15-digit
    // step lets the text round the way the number reads.
    const FormatCase cases[] = {
        {0.285, IdPattern::UpTo2Decimals, "0,29"},
        {1.005, IdPattern::UpTo2Decimals, "1,01"},
        {2.675, IdPattern::UpTo2Decimals, "2,68"},
        {0.4999999999999999, IdPattern::GroupedWhole, "1"},
        {0.0004999999999999999, IdPattern::UpTo3Decimals, "0,001"},
        {0.1 + 0.2, IdPattern::UpTo3Decimals, "0,3"},
        {123456789012345678.0, IdPattern::GroupedWhole, "123.456.789.012.346.000"},
    };
    ExpectCases(std::begin(cases), std::end(cases));
}

// Grouping has to follow rounding: 999.999 becomes 1000.00 at two decimals, and the carried fourth
// digit needs a dot that 999 did not.
TEST(IdNumberFormatTest, CarriesRoundingIntoNewDigitsAndGroups) {
    const FormatCase cases[] = {
        {999.999, IdPattern::UpTo2Decimals, "1.000"},
        {9.9999, IdPattern::UpTo3Decimals, "10"},
        {0.9995, IdPattern::UpTo3Decimals, "1"},
        {99999.5, IdPattern::GroupedWhole, "100.000"},
        {999999.96, IdPattern::UpTo1Decimal, "1.000.000"},
        {-999.999, IdPattern::UpTo2Decimals, "-1.000"},
        {19.96, IdPattern::UpTo1Decimal, "20"},
    };
    ExpectCases(std::begin(cases), std::end(cases));
}

// The sign follows from the input being less than zero, not from the rounded digits or the sign
// bit: -0.001 < 0 holds, while -0.0 < 0 does not.
TEST(IdNumberFormatTest, NegativeValuesKeepTheirSign) {
    const FormatCase cases[] = {
        {-1500.0, IdPattern::UpTo2Decimals, "-1.500"},
        {-0.75, IdPattern::UpTo1Decimal, "-0,8"},
        {-1234567.0, IdPattern::GroupedWhole, "-1.234.567"},
        // A negative amount too small to show still reads as negative.
        {-0.001, IdPattern::UpTo2Decimals, "-0"},
        // Zero itself has no sign, whichever zero it is.
        {-0.0, IdPattern::UpTo2Decimals, "0"},
    };
    ExpectCases(std::begin(cases), std::end(cases));
}

TEST(IdNumberFormatTest, WritesTheExtremesOfTheDoubleRange) {
    std::string largest = "179.769.313.486.232";
    // DBL_MAX has 309 integer digits. The first 15 survive the reduction, and the other 294 are
    // zeros, which make 98 groups of three.
    for (int group = 0; group < 98; ++group) largest += ".000";
    EXPECT_EQ(IdNumberFormat::Format(DBL_MAX, IdPattern::GroupedWhole), largest);
    EXPECT_EQ(IdNumberFormat::Format(-DBL_MAX, IdPattern::UpTo3Decimals), "-" + largest);
    // The extra one is for the minus sign, so kMaxLength has to cover the longest negative text.
    EXPECT_LE(largest.size() + 1, IdNumberFormat::kMaxLength);
    EXPECT_EQ(IdNumberFormat::Format(std::numeric_limits<double>::denorm_min(), IdPattern::UpTo3Decimals), "0");
    EXPECT_EQ(IdNumberFormat::Format(DBL_MIN, IdPattern::UpTo3Decimals), "0");
}

TEST(IdNumberFormatTest, NamesTheNonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(IdNumberFormat::Format(std::nan(""), IdPattern::UpTo2Decimals), "NaN");
    EXPECT_EQ(IdNumberFormat::Format(inf, IdPattern::UpTo2Decimals), "Infinity");
    EXPECT_EQ(IdNumberFormat::Format(-inf, IdPattern::GroupedWhole), "-Infinity");
}

TEST(IdNumberFormatTest, WriteFillsTheCallersBufferAndRefusesOneTooSmall) {
    // The array is longer than required and filled with a marker, so that a character written just
    // after the text shows up.
    std::array<char, IdNumberFormat::kMaxLength + 8> buffer{};
    buffer.fill('#');
    const std::size_t length = IdNumberFormat::Write(1234.5, IdPattern::UpTo1Decimal, buffer);
    EXPECT_EQ(std::string(buffer.data(), length), "1.234,5");
    // The marker survives right after the text, so no terminating zero is written there and the
    // caller must rely on the returned length.
    EXPECT_EQ(buffer[length], '#');
    // The text needs 7 characters and would fit, yet one place less than kMaxLength is refused.
    // The check is against the worst case, and 0 reports the refusal.
    std::array<char, IdNumberFormat::kMaxLength - 1> small{};
    EXPECT_EQ(IdNumberFormat::Write(1234.5, IdPattern::UpTo1Decimal, small), 0u);
}

} // namespace
} // namespace lumo
