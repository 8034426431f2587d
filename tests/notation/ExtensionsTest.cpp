/*
 * Checks the helpers of Extensions through tables of inputs and expected results. Duration cases
 * carry a pointer to the formatter they call and go through ExpectDurations, which names the
 * function and the seconds when one fails. The other tests cover sentence case, replacing a
 * character, rounding to a multiple and looking a value up in a list, each with its edge inputs
 * such as empty text, an index outside the text, a zero factor or an absent list. No state passes
 * between the tests; where log lines matter, a local LogCapture collects them.
 */
#include "notation/Extensions.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumo {
namespace {

using E = Extensions;

// The formatters share one signature, text from a float of seconds, which is what lets a single
// table mix them.
struct DurationCase {
    const char* function;
    std::string (*call)(float);
    float seconds;
    const char* expected;
};

// Makes the printed name and the function pointer from the same argument, so a failure message
// cannot name the wrong formatter.
#define DURATION(fn, seconds, expected) DurationCase{#fn, &E::fn, seconds, expected}

void ExpectDurations(std::span<const DurationCase> cases) {
    for (const DurationCase& c : cases) {
        EXPECT_EQ(c.call(c.seconds), c.expected) << c.function << " of " << c.seconds;
    }
}

TEST(ExtensionsTest, WritesTheDocumentedDurations) {
    // 93784 s is 1 day, 2 h, 3 min and 4 s. FormatTimeHMS does not split off days, so the same
    // value gives 24 + 2 = 26 hours. FormatTimeDetik shows just the seconds within the minute: 65
    // gives 5.
    const DurationCase cases[] = {
        DURATION(FormatTimeDHMS, 93784.0f, "01hari 02:03:04"),
        DURATION(FormatTimeDH, 93600.0f, "1 hari 2 jam"),
        DURATION(FormatTimeDH, 7200.0f, "2 jam"),
        DURATION(FormatTimeDH, 3600.0f, "1 jam"),
        DURATION(FormatTimeDH, 3599.0f, "kurang dari 1 jam"),
        DURATION(FormatTimeHMS, 93784.0f, "26:03:04"),
        DURATION(FormatTimeHM, 3725.0f, "01:02"),
        DURATION(FormatTimeJM, 3725.0f, "1j 2m"),
        DURATION(FormatTimeJM, 125.0f, "2m"),
        DURATION(FormatTimeDetik, 65.0f, "5 detik"),
        DURATION(FormatTimeDetik, 75.0f, "15 detik"),
    };
    ExpectDurations(cases);
}

TEST(ExtensionsTest, DurationPartsAreFloorsOfSinglePrecisionQuotients) {
    // Hours and minutes come from separate quotients and can disagree once a float runs out of
    // digits. 471862784 / 3600 is about 131072.996, but floats there are 1/64 apart, so it becomes
    // 131073; the minutes still come out as 59. In the last case 125829176 / 60 is about
    // 2097152.93 and becomes 2097153, which gives minute 33 instead of 32.
    const DurationCase cases[] = {
        DURATION(FormatTimeDHMS, 0.0f, "00hari 00:00:00"),
        DURATION(FormatTimeDHMS, 86399.9f, "00hari 23:59:59"),
        DURATION(FormatTimeDHMS, 1000000.0f, "11hari 13:46:40"),
        DURATION(FormatTimeDH, 86400.0f, "1 hari 0 jam"),
        DURATION(FormatTimeDH, 1209600.0f, "14 hari 0 jam"),
        DURATION(FormatTimeHMS, 359999.0f, "99:59:59"),
        DURATION(FormatTimeHMS, 360000.0f, "100:00:00"),
        DURATION(FormatTimeJM, 3599.0f, "59m"),
        DURATION(FormatTimeJM, 0.0f, "0m"),
        DURATION(FormatTimeJM, 7200.0f, "2j 0m"),
        DURATION(FormatTimeDetik, 59.9f, "59 detik"),
        DURATION(FormatTimeDetik, 9.99f, "9 detik"),
        DURATION(FormatTimeDetik, 10.0f, "10 detik"),
        // s / 3600 in single precision rounds up to 131073 where the exact quotient is below it.
        DURATION(FormatTimeHM, 471862784.0f, "131073:59"),
        // s / 60 rounds up to 2097153 the same way; the seconds are cut from s itself.
        DURATION(FormatTimeHMS, 125829176.0f, "34952:33:56"),
    };
    ExpectDurations(cases);
}

TEST(ExtensionsTest, NegativeAndNonFiniteDurationsStayReadable) {
    const float inf = std::numeric_limits<float>::infinity();
    // Seconds are cut toward zero, so -5.5 gives -5, where a floor would give -6. Infinities end
    // at the limits of a 32-bit integer and NaN at 0; the minutes are the remainder by 60 of that
    // limit, 7 for 2147483647 and -8 for -2147483648.
    const DurationCase cases[] = {
        // Floors go down, so a negative half minute is already minute -1 of hour -1.
        DURATION(FormatTimeHM, -30.0f, "-01:-01"),
        DURATION(FormatTimeDetik, -5.5f, "-5 detik"),
        DURATION(FormatTimeDH, -7200.0f, "kurang dari 1 jam"),
        DURATION(FormatTimeHMS, std::nanf(""), "00:00:00"),
        DURATION(FormatTimeHM, inf, "2147483647:07"),
        DURATION(FormatTimeJM, -inf, "-2147483648j -8m"),
    };
    ExpectDurations(cases);
}

TEST(ExtensionsTest, ToSentenceCaseStartsEachSentenceWithACapital) {
    struct TextCase {
        const char* text;
        const char* expected;
    };
    // Letters are lowered except the first one after a sentence mark, and no blank is needed after
    // the mark, as "a.b" shows. The two bytes of "É" are not converted, yet they end the wait for
    // a capital, so the L after them is lowered.
    const TextCase cases[] = {
        {"HELLO. how ARE you? fine", "Hello. How are you? Fine"},
        {"", ""},
        {"a", "A"},
        {"a.b", "A.B"},
        {"wow!!  YES", "Wow!!  Yes"},
        {"hi, there. ok", "Hi, there. Ok"},
        {"x. , y", "X. , Y"},               // a comma or blank does not end the wait
        {". abc", ". abc"},                 // a mark at the very start opens no sentence
        {"1st. 2ND floor", "1st. 2nd floor"}, // a digit takes the capital's place
        {"selesai.", "Selesai."},
        {"HALO. \xC3\x89LAN", "Halo. \xC3\x89lan"}, // "É" is a letter and stays as it is
        {"ok. \xC3\xA9lan", "Ok. \xC3\xA9lan"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(E::ToSentenceCase(c.text), c.expected) << c.text;
}

TEST(ExtensionsTest, EditCharAtReplacesOneCharacterAndLogsEachStep) {
    LogCapture log;
    EXPECT_EQ(E::EditCharAt("abc", "X", 1), "aXc");
    // The logged lines show the steps: the text as given, the text with the character removed, and
    // the text with the replacement inserted. This check comes before the further calls, which
    // would add lines to the same capture.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"abc", "ac", "aXc"}));

    // One character goes out, but the replacement may have any length: three characters lengthen
    // the text and an empty one shortens it.
    EXPECT_EQ(E::EditCharAt("abc", "XYZ", 0), "XYZbc");
    EXPECT_EQ(E::EditCharAt("abc", "", 2), "ab");
    EXPECT_EQ(E::EditCharAt("abc", "Z", 2), "abZ");
}

TEST(ExtensionsTest, EditCharAtLeavesTheTextAloneForAnIndexOutsideIt) {
    // 3 is the length of "abc" and so the first index outside it: text could still be inserted
    // there, but there is no character to replace.
    for (const int32_t pos : {3, 100, -1}) {
        // Created inside the loop, so that the count of two lines, the text and one warning, holds
        // for each index separately.
        LogCapture log;
        EXPECT_EQ(E::EditCharAt("abc", "X", pos), "abc") << pos;
        ASSERT_EQ(log.lines.size(), 2u) << pos;
        EXPECT_EQ(log.lines[0], "abc");
        EXPECT_EQ(log.lines[1].rfind("W: ", 0), 0u) << log.lines[1];
    }
    EXPECT_EQ(E::EditCharAt("", "X", 0), "");
}

TEST(ExtensionsTest, RoundToNearestMultipleSendsHalvesAwayFromZero) {
    struct RoundCase {
        int32_t value;
        int32_t factor;
        int32_t expected;
    };
    // The quotient is rounded and then multiplied back: 15 / 10 is 1.5, becomes 2 and gives 20,
    // and -15 gives -20. With factor -2, 7 becomes -3.5, then -4, then 8. A zero factor gives 0
    // instead of dividing. INT32_MAX by 2 rounds up to 1073741824, and twice that is one past the
    // range, so it wraps to INT32_MIN.
    const RoundCase cases[] = {
        {5, 10, 10},   {14, 10, 10},  {15, 10, 20},  {-15, 10, -20}, {-14, 10, -10},
        {7, 2, 8},     {-7, 2, -8},   {7, -2, 8},    {0, 5, 0},      {24, 25, 25},
        {12, 25, 0},   {5, 0, 0},
        // Products past the 32-bit range wrap around instead of failing.
        {INT32_MAX, 2, INT32_MIN},
        {INT32_MIN, -1, INT32_MIN},
        {INT32_MIN, 1, INT32_MIN},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(E::RoundToNearestMultiple(c.value, c.factor), c.expected) << c.value << " by " << c.factor;
    }
}

TEST(ExtensionsTest, InFindsAValueInEveryKindOfList) {
    const std::vector<int> numbers{1, 2, 3};
    const std::array<std::string, 2> names{"lift", "lobby"};
    const int plain[] = {4, 5};
    EXPECT_TRUE(E::In(2, numbers));
    EXPECT_FALSE(E::In(7, numbers));
    EXPECT_TRUE(E::In(std::string("lobby"), names));
    // A string literal is compared with the std::string elements by its text, not by its address.
    EXPECT_TRUE(E::In("lift", names));
    EXPECT_FALSE(E::In("roof", names));
    EXPECT_TRUE(E::In(5, plain));
    EXPECT_TRUE(E::In(3, std::span<const int>(numbers)));
    // The subspan leaves out the first element, so 1 is no longer found although the vector behind
    // it still holds it.
    EXPECT_FALSE(E::In(1, std::span<const int>(numbers).subspan(1)));
    EXPECT_TRUE(E::In('?', {'.', '?', '!'}));
    EXPECT_FALSE(E::In(',', {'.', '?', '!'}));
    EXPECT_TRUE(E::In(std::string("b"), {"a", "b"}));
    EXPECT_FALSE(E::In(1, std::vector<int>{}));
}

TEST(ExtensionsTest, InIsFalseForAMissingList) {
    const std::vector<int> numbers{1, 2, 3};
    // A list may be absent in three ways, a null pointer to a list, a plain nullptr and an empty
    // optional, and each gives false. When the pointer or the optional does hold a list, its
    // elements are searched as usual.
    const std::vector<int>* missing = nullptr;
    EXPECT_FALSE(E::In(1, missing));
    EXPECT_FALSE(E::In(1, nullptr));
    EXPECT_TRUE(E::In(1, &numbers));
    EXPECT_FALSE(E::In(4, &numbers));

    const std::optional<std::vector<int>> none;
    const std::optional<std::vector<int>> some = numbers;
    EXPECT_FALSE(E::In(1, none));
    EXPECT_TRUE(E::In(1, some));
}

} // namespace
} // namespace lumo
