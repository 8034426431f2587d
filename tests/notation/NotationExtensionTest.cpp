/*
 * Checks the Indonesian money, rating and duration texts built by NotationExtension, and the
 * exponent split done by ScientificNotation. Table rows pair a function pointer with an input and
 * the expected text, and one template runs both the amount and the seconds tables. For large
 * positive amounts the expectations show a number scaled to a power of a thousand followed by the
 * word or letters for that power. Negative amounts, NaN and the infinities each follow rules of
 * their own. Tables of worked names check how the words themselves are put together.
 */
#include "notation/NotationExtension.h"
#include "notation/ScientificNotation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace lumo {
namespace {

using N = NotationExtension;
using AmountFunction = std::string (*)(double);
using SecondsFunction = std::string (*)(int32_t);

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A function pointer cannot print its own name, so the row carries the name as text for the
// failure message.
struct AmountCase {
    const char* function;
    AmountFunction call;
    double amount;
    const char* expected;
};

// A type of its own, apart from AmountCase, because ExpectCases chooses its branch by the row
// type.
struct SecondsCase {
    const char* function;
    SecondsFunction call;
    int32_t seconds;
    const char* expected;
};

// The label and the address both come from fn, so a row cannot report one function while calling
// another. The address must convert to a plain function pointer, which a non-static member would
// not do.
#define AMOUNT(fn, amount, expected) AmountCase{#fn, &N::fn, amount, expected}
#define SECONDS(fn, seconds, expected) SecondsCase{#fn, &N::fn, seconds, expected}

// Taking the array by reference lets the compiler deduce both the row type and the length, so a
// table needs no count or end marker.
template <class Case, std::size_t Count>
void ExpectCases(const Case (&cases)[Count]) {
    for (const Case& c : cases) {
        // The test must be if constexpr: the branch not chosen is discarded, whereas an ordinary
        // if would also compile c.amount for a SecondsCase, which has no such field.
        if constexpr (std::is_same_v<Case, AmountCase>) {
            EXPECT_EQ(c.call(c.amount), c.expected) << c.function << " of " << c.amount;
        } else {
            EXPECT_EQ(c.call(c.seconds), c.expected) << c.function << " of " << c.seconds;
        }
    }
}

// 10^exponent as the nearest double, the way a literal "1eN" reads.
double PowerOfTen(int exponent) { return std::stod("1e" + std::to_string(exponent)); }

// Decimals shrink as the number in front of the word grows: 1234567 gives 1,235 and 12345678 gives
// 12,346, but 123456789 gives 123,46. Without a word, 1234.56 keeps one decimal and 12345.6 none.
// The short units carry their own leading space, so they can be appended straight to a number.
TEST(NotationExtensionTest, WritesTheDocumentedMoneyAndRatingTexts) {
    const AmountCase cases[] = {
        AMOUNT(CurrencyNumber, 0.0, "0"),
        AMOUNT(LUMOTowerFormat, 0.0, "Rp0"),
        AMOUNT(CurrencyNumber, 7.5, "7,5"),
        AMOUNT(CurrencyNumber, 1234.56, "1.234,6"),
        AMOUNT(CurrencyNumber, 12345.6, "12.346"),
        AMOUNT(LUMOTowerFormat, 125000.0, "Rp125.000"),
        AMOUNT(CurrencyNumber, 999.999, "1.000"),
        AMOUNT(LUMOTowerFormat, 1234567.0, "Rp1,235 Juta"),
        AMOUNT(LUMOTowerFormat, 12345678.0, "Rp12,346 Juta"),
        AMOUNT(LUMOTowerFormat, 123456789.0, "Rp123,46 Juta"),
        AMOUNT(LUMOTowerFormat, 999999999.0, "Rp1.000 Juta"),
        AMOUNT(LUMOTowerFormat, 1500000000.0, "Rp1,5 Miliar"),
        AMOUNT(LUMOTowerFormat, 1e15, "Rp1 Kuadriliun"),
        AMOUNT(LUMOTowerFormat, 2.5e63, "Rp2,5 Vigintiliun"),
        AMOUNT(CurrencyNumber, -1500.0, "-1.500"),
        AMOUNT(LongNotation, -1500.0, ""),
        AMOUNT(LUMONumberFormat, kInf, "Rp Infinity"),
        AMOUNT(LUMOTowerRatingFormat, kInf, "Infinity"),
        AMOUNT(LUMOTowerRatingFormat, 1234.0, "1.234"),
        AMOUNT(LUMOTowerRatingFormat, 2500000.0, "2,5 Juta"),
        AMOUNT(ShortNotation, 5000.0, ""),
        AMOUNT(ShortNotation, 2500000.0, " Jt"),
        AMOUNT(ShortNotation, 5e15, " aa"),
        AMOUNT(ShortNotation, 5e18, " ab"),
    };
    ExpectCases(cases);
}

// 90061 is 86400 + 3600 + 60 + 1. The clock form leaves the day out and shows the same text as for
// 3661, while the long form names it.
TEST(NotationExtensionTest, WritesTheDocumentedDurations) {
    const SecondsCase cases[] = {
        SECONDS(LUMOShortTimeFormat, 3661, "01:01:01"),
        SECONDS(LUMOShortTimeFormat, 90061, "01:01:01"),
        SECONDS(LUMOTimeFormat, 90061, "1 Hari 1 Jam 1 Menit 1 Detik"),
        SECONDS(LUMOTimeFormat, 93784, "1 Hari 2 Jam 3 Menit 4 Detik"),
        SECONDS(LUMOTimeFormat, 3600, "1 Jam"),
        SECONDS(LUMOTimeFormat, 61, "1 Menit 1 Detik"),
        SECONDS(LUMOTimeFormat, 0, ""),
    };
    ExpectCases(cases);
}

// For the names ending in liun, the exponent is 3 * (n + 1) for the n that LiunName takes: 306
// gives n = 101, which is Unsentiliun in both tables.
struct WorkedName {
    int exponent; // the word applies from 10^exponent up to below 10^(exponent + 3)
    const char* word;
};

TEST(NotationExtensionTest, NamesEveryPowerOfAThousandFromItsStartToJustBelowTheNext) {
    const WorkedName names[] = {
        {15, "Kuadriliun"},       {18, "Kuintiliun"},         {21, "Sekstiliun"},
        {24, "Septiliun"},        {27, "Oktiliun"},           {30, "Noniliun"},
        {33, "Desiliun"},         {36, "Undesiliun"},         {42, "Tredesiliun"},
        {51, "Sedesiliun"},       {54, "Septendesiliun"},     {60, "Novendesiliun"},
        {63, "Vigintiliun"},      {66, "Unvigintiliun"},      {69, "Duovigintiliun"},
        {72, "Tresvigintiliun"},  {81, "Sesvigintiliun"},     {84, "Septemvigintiliun"},
        {93, "Trigintiliun"},     {102, "Trestrigintiliun"},  {123, "Kuadragintiliun"},
        {153, "Kuinkuagintiliun"}, {183, "Seksagintiliun"},   {213, "Septuagintiliun"},
        {243, "Oktogintiliun"},   {261, "Seksoktogintiliun"}, {264, "Septemoktogintiliun"},
        {273, "Nonagintiliun"},   {300, "Novenonagintiliun"}, {303, "Sentiliun"},
        {306, "Unsentiliun"},
    };
    for (const WorkedName& name : names) {
        // This is the first amount that takes the word. For exponent 306 the conditional below
        // also avoids calling PowerOfTen(309), where std::stod would throw std::out_of_range.
        const double from = PowerOfTen(name.exponent);
        // A thousand times 10^306 is past the double range; its top is the largest double.
        const double justBelowNext = name.exponent == 306 ? DBL_MAX : 0.9999 * PowerOfTen(name.exponent + 3);
        EXPECT_EQ(N::LongNotation(from), name.word) << "10^" << name.exponent;
        // 0.9999 of the next power is 999.9 of the current unit, so the word must hold until the
        // next power is really reached.
        EXPECT_EQ(N::LongNotation(justBelowNext), name.word) << "below 10^" << name.exponent + 3;
        // The scaled number must come out as a bare 1: a small error left by the division may not
        // show as decimals.
        EXPECT_EQ(N::LUMOTowerFormat(from), std::string("Rp1 ") + name.word) << "10^" << name.exponent;
    }
}

// A name is made of unit, tens and hundreds in that order, then liun, with a closing "a" turned to
// "i". 999 is nove + nonaginta + nongenti + liun. The joining letter depends on the next part
// present, so without tens the hundreds decide it: 107 is septe-n-senti. From 1 to 9 separate
// stems apply, and 0 and 1000 fall outside the range and give an empty text.
TEST(NotationExtensionTest, BuildsLiunNamesWithTheirJoiningLetters) {
    struct NameCase {
        int32_t n;
        const char* expected;
    };
    const NameCase cases[] = {
        {1, "Miliun"},                // the first Latin stem
        {9, "Noniliun"},              // the last one
        {10, "Desiliun"},             // tens alone, first after the stems
        {13, "Tredesiliun"},          // tre before desi takes no letter
        {23, "Tresvigintiliun"},      // tre-s- before viginti
        {26, "Sesvigintiliun"},       // se-s-
        {86, "Seksoktogintiliun"},    // se-ks- before oktoginta, and its "a" turned to "i"
        {83, "Tresoktogintiliun"},    // tre-s- before oktoginta
        {96, "Senonagintiliun"},      // nothing before nonaginta
        {17, "Septendesiliun"},       // septe-n-
        {27, "Septemvigintiliun"},    // septe-m-
        {99, "Novenonagintiliun"},    // nove before nonaginta takes no letter
        {100, "Sentiliun"},           // hundreds alone
        {101, "Unsentiliun"},
        {107, "Septensentiliun"},     // no tens: septe-n- before senti
        {190, "Nonagintasentiliun"},  // an inner "a" stays
        {203, "Tredusentiliun"},      // no tens: tre before dusenti takes no letter
        {306, "Sestresentiliun"},     // no tens: se-s- before tresenti
        {807, "Septemoktingentiliun"}, // no tens: septe-m- before oktingenti
        {803, "Tresoktingentiliun"},
        {909, "Novenongentiliun"},    // no tens: nove before nongenti takes no letter
        {999, "Novenonagintanongentiliun"},
        {0, ""},
        {1000, ""},
    };
    for (const NameCase& c : cases) EXPECT_EQ(N::LiunName(c.n), c.expected) << "n = " << c.n;
}

TEST(NotationExtensionTest, RoundsAtThePatternAndWordBoundaries) {
    // NonDecimalNumber gives the scaled number alone, so 1234567 becomes 1 and the caller has to
    // supply the word. LUMOTowerRatingFormat writes whole numbers below a million.
    const AmountCase cases[] = {
        AMOUNT(LUMOTowerFormat, 999.995, "Rp1.000"),
        AMOUNT(LUMOTowerFormat, 1000.0, "Rp1.000"),
        AMOUNT(LUMOTowerFormat, 9999.96, "Rp10.000"),
        AMOUNT(LUMOTowerFormat, 999999.999, "Rp1.000.000"),
        AMOUNT(LUMOTowerFormat, 1e6, "Rp1 Juta"),
        AMOUNT(LUMOTowerFormat, 1e9, "Rp1 Miliar"),
        AMOUNT(LUMOTowerFormat, 1e12, "Rp1 Triliun"),
        AMOUNT(LUMOTowerFormat, 999999999999.0, "Rp1.000 Miliar"),
        AMOUNT(LUMOTowerFormat, 99999999.0, "Rp100 Juta"),
        // 1234500 / 10^6 is stored just below 1.2345; the 15-digit step makes it a half again.
        AMOUNT(LUMOTowerFormat, 1234500.0, "Rp1,235 Juta"),
        AMOUNT(CurrencyNumber, 0.125, "0,13"),
        AMOUNT(CurrencyNumber, 2.675, "2,68"),
        AMOUNT(CurrencyNumber, 0.05, "0,05"),
        // Below a thousandth the scaling no longer keeps the amount (0.0001 reads as 0,1).
        AMOUNT(CurrencyNumber, 0.0001, "0,1"),
        AMOUNT(NonDecimalNumber, 999999.5, "1.000.000"),
        AMOUNT(NonDecimalNumber, 2.5, "3"),
        AMOUNT(NonDecimalNumber, 1234567.0, "1"),
        AMOUNT(LUMOTowerRatingFormat, 999999.5, "1.000.000"),
        AMOUNT(LUMOTowerRatingFormat, 0.5, "1"),
        AMOUNT(LUMOTowerRatingFormat, 1e15, "1 Kuadriliun"),
        AMOUNT(LUMONumberFormat, 1234567.0, "1,235 Juta"),
        AMOUNT(LUMONumberFormat, 125000.0, "125.000"),
    };
    ExpectCases(cases);
}

// An amount below zero is not scaled: -2.5e9 shows all ten digits, and both notation functions
// return an empty text to match. The minus stands after Rp, and halves still round away from zero,
// so a rating of -2.5 becomes -3.
TEST(NotationExtensionTest, NegativeAmountsAreWrittenInFullWithoutAWord) {
    const AmountCase cases[] = {
        AMOUNT(LUMOTowerFormat, -1500.0, "Rp-1.500"),
        AMOUNT(LUMOTowerFormat, -2.5e9, "Rp-2.500.000.000"),
        AMOUNT(LUMONumberFormat, -1234567.0, "-1.234.567"),
        AMOUNT(LUMOTowerRatingFormat, -1234567.0, "-1.234.567"),
        AMOUNT(LUMOTowerRatingFormat, -2.5, "-3"),
        AMOUNT(CurrencyNumber, -0.125, "-0,13"),
        AMOUNT(LongNotation, -5e20, ""),
        AMOUNT(ShortNotation, -5e6, ""),
    };
    ExpectCases(cases);
}

// For NaN the functions that give a complete text say NaN, the bare numbers give 0 and the
// notations stay empty. Both infinities share one text without a sign, so they have to be caught
// before the path for negative amounts, which keeps the minus.
TEST(NotationExtensionTest, GivesFixedTextsForNotANumberAndTheInfinities) {
    const AmountCase cases[] = {
        AMOUNT(LUMOTowerFormat, kNaN, "NaN"),
        AMOUNT(LUMONumberFormat, kNaN, "NaN"),
        AMOUNT(LUMOTowerRatingFormat, kNaN, "NaN"),
        AMOUNT(CurrencyNumber, kNaN, "0"),
        AMOUNT(NonDecimalNumber, kNaN, "0"),
        AMOUNT(LongNotation, kNaN, ""),
        AMOUNT(ShortNotation, kNaN, ""),
        AMOUNT(LUMOTowerFormat, kInf, "Rp Infinity"),
        AMOUNT(LUMOTowerFormat, -kInf, "Rp Infinity"),
        AMOUNT(LUMONumberFormat, -kInf, "Rp Infinity"),
        AMOUNT(LUMOTowerRatingFormat, -kInf, "Infinity"),
        AMOUNT(CurrencyNumber, kInf, "Infinity"),
        AMOUNT(CurrencyNumber, -kInf, "Infinity"),
        AMOUNT(NonDecimalNumber, -kInf, "Infinity"),
        AMOUNT(LongNotation, kInf, ""),
        AMOUNT(ShortNotation, -kInf, ""),
    };
    ExpectCases(cases);
}

// DBL_MAX is about 1.7977e308, or 179.77 times 10^306, so it still falls under the last word in
// use.
TEST(NotationExtensionTest, HandlesTheLargestFiniteDouble) {
    const AmountCase cases[] = {
        AMOUNT(LUMOTowerFormat, DBL_MAX, "Rp179,77 Unsentiliun"),
        AMOUNT(LUMOTowerRatingFormat, DBL_MAX, "179,77 Unsentiliun"),
        AMOUNT(ShortNotation, DBL_MAX, " dt"),
    };
    ExpectCases(cases);
    // Twenty characters cover the minus and the 15 significant digits with their dots; the zero
    // groups after them are not compared.
    EXPECT_EQ(N::CurrencyNumber(-DBL_MAX).substr(0, 20), "-179.769.313.486.232");
}

// From 10^15 on, each further power of a thousand moves one step through aa, ab and so on. For
// 1e93 that is (93 - 15) / 3 = 26 steps, a full alphabet, which gives ba. For 1e306 it is 97 = 3 *
// 26 + 19, which gives dt.
TEST(NotationExtensionTest, ShortNotationWalksTheUnitsThenTwoLetterCodes) {
    const AmountCase cases[] = {
        AMOUNT(ShortNotation, 0.0, ""),
        AMOUNT(ShortNotation, 0.5, ""),
        AMOUNT(ShortNotation, 999.0, ""),
        AMOUNT(ShortNotation, 999999.0, ""),
        AMOUNT(ShortNotation, 1e6, " Jt"),
        AMOUNT(ShortNotation, 1e9, " M"),
        AMOUNT(ShortNotation, 1e12, " T"),
        AMOUNT(ShortNotation, 1e93, " ba"),
        AMOUNT(ShortNotation, 1e300, " dr"),
        AMOUNT(ShortNotation, 1e306, " dt"),
    };
    ExpectCases(cases);
}

// Words start at 10^6, so thousands go without one. FromDouble reports exponent 65535 for 0.05, as
// the split test shows, and still no word may appear for it. The last amount is just under 10^14,
// in the middle of the Triliun range.
TEST(NotationExtensionTest, LongNotationLeavesThousandsAndFractionsWithoutAWord) {
    const AmountCase cases[] = {
        AMOUNT(LongNotation, 0.0, ""),
        AMOUNT(LongNotation, 0.05, ""),
        AMOUNT(LongNotation, 999.0, ""),
        AMOUNT(LongNotation, 1000.0, ""),
        AMOUNT(LongNotation, 999999.0, ""),
        AMOUNT(LongNotation, 1e6, "Juta"),
        AMOUNT(LongNotation, 999999999999999.0 / 10.0, "Triliun"),
    };
    ExpectCases(cases);
}

// The clock form shows the size of each part, so -3661 reads like 3661, while the long form leaves
// out parts that are not positive. INT32_MIN is the delicate input: its magnitude does not fit in
// int32_t, so negating the whole value before splitting it would overflow. It is 24855 days and
// 3:14:08, one second more than INT32_MAX.
TEST(NotationExtensionTest, DurationsDropDaysAndLeaveOutEmptyParts) {
    const SecondsCase cases[] = {
        SECONDS(LUMOShortTimeFormat, 0, "00:00:00"),
        SECONDS(LUMOShortTimeFormat, 86399, "23:59:59"),
        SECONDS(LUMOShortTimeFormat, 86400, "00:00:00"),
        SECONDS(LUMOShortTimeFormat, -3661, "01:01:01"),
        SECONDS(LUMOShortTimeFormat, INT32_MAX, "03:14:07"),
        SECONDS(LUMOShortTimeFormat, INT32_MIN, "03:14:08"),
        SECONDS(LUMOTimeFormat, 86400, "1 Hari"),
        SECONDS(LUMOTimeFormat, 3601, "1 Jam 1 Detik"),
        SECONDS(LUMOTimeFormat, 59, "59 Detik"),
        SECONDS(LUMOTimeFormat, 172800 + 120, "2 Hari 2 Menit"),
        SECONDS(LUMOTimeFormat, INT32_MAX, "24855 Hari 3 Jam 14 Menit 7 Detik"),
        SECONDS(LUMOTimeFormat, -61, ""),
    };
    ExpectCases(cases);
}

TEST(ScientificNotationTest, SplitsAnAmountIntoExponentAndSignificand) {
    struct SplitCase {
        double raw;
        uint16_t exponent;
        double significand;
    };
    // The logarithm is cut toward zero, not floored: log10(0.5) is about -0.3 and gives exponent
    // 0, so 0.5 stays as it is. Zero and negative amounts also keep exponent 0 and their full
    // value.
    const SplitCase cases[] = {
        {1234567.0, 6, 1.234567},
        {1e15, 15, 1.0},
        {999.0, 2, 9.99},
        {0.5, 0, 0.5},
        {0.0, 0, 0.0},
        {-1500.0, 0, -1500.0},
        {DBL_MAX, 308, 1.7976931348623157},
        // Fractions below a tenth wrap around: 10^-1 becomes 10^65535, which leaves nothing.
        {0.05, 65535, 0.0},
        {0.001, 65533, 0.0},
    };
    for (const SplitCase& c : cases) {
        const ScientificNotation n = ScientificNotation::FromDouble(c.raw);
        EXPECT_EQ(n.exponent, c.exponent) << c.raw;
        // The exponent must match exactly, but dividing by a power of ten can leave an error in
        // the last places, hence the tolerance.
        EXPECT_NEAR(n.significand, c.significand, 1e-12) << c.raw;
    }
    // Converting a NaN or infinite logarithm to an integer is undefined in C++, so these inputs
    // need their own path to exponent 0.
    EXPECT_EQ(ScientificNotation::FromDouble(kNaN).exponent, 0);
    EXPECT_EQ(ScientificNotation::FromDouble(kInf).exponent, 0);
}

} // namespace
} // namespace lumo
