/*
 * Runs the format command inside the test process and checks its three results: exit status,
 * standard output and standard error. Each argument list goes through one helper that captures
 * both streams, and tables of cases then compare them. An accepted call ends with status 0, the
 * text plus a newline, and a silent error stream. A refused call ends with status 2, no output,
 * and a single line of error that quotes the offending word.
 */
#include "devtools/FormatCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace lumo {
namespace {

struct CommandRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Takes the function name first and its values after it, with no program or command name in front.
// Separate string streams keep output and errors apart, so text sent to the wrong one is noticed.
CommandRun Format(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CommandRun run;
    run.status = RunFormatCommand(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(FormatCommandTest, PrintsTheTextOfTheNamedFunction) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // Some rows pin down edges. 1234567 is 1.234567 million, shown with three decimals as 1,235
    // Juta, while 125000 is only grouped with a dot. 90061 s is 25 h 1 min 1 s, and
    // LUMOShortTimeFormat drops the full day to give 01:01:01; FormatTimeHMS instead lets hours
    // run past 24, so 93784 gives 26:03:04. Rounding 7 to a multiple of 2 meets the tie 3.5 and
    // goes away from zero: 8, and -8 for -7.
    const Case cases[] = {
        {{"LUMOTowerFormat", "1234567"}, "Rp1,235 Juta\n"},
        {{"LUMOTowerFormat", "1e15"}, "Rp1 Kuadriliun\n"},
        {{"LUMOTowerFormat", "2.5e63"}, "Rp2,5 Vigintiliun\n"},
        {{"LUMOTowerFormat", "+125000"}, "Rp125.000\n"},
        {{"LUMOTowerFormat", "inf"}, "Rp Infinity\n"},
        {{"LUMOTowerFormat", "-inf"}, "Rp Infinity\n"},
        {{"LUMOTowerFormat", "nan"}, "NaN\n"},
        {{"CurrencyNumber", "-1500"}, "-1.500\n"},
        {{"CurrencyNumber", "999.999"}, "1.000\n"},
        {{"LongNotation", "-1500"}, "\n"},
        {{"LongNotation", "1e306"}, "Unsentiliun\n"},
        {{"NonDecimalNumber", "1234"}, "1.234\n"},
        {{"ShortNotation", "2500000"}, " Jt\n"},
        {{"LUMONumberFormat", "1234567"}, "1,235 Juta\n"},
        {{"LUMOTowerRatingFormat", "2500000"}, "2,5 Juta\n"},
        {{"ScientificNotation.FromDouble", "0.05"}, "65535 0\n"},
        {{"ScientificNotation.FromDouble", "-1500"}, "0 -1500\n"},
        {{"ScientificNotation.FromDouble", "0.5"}, "0 0.5\n"},
        {{"LUMOShortTimeFormat", "90061"}, "01:01:01\n"},
        {{"LUMOTimeFormat", "93784"}, "1 Hari 2 Jam 3 Menit 4 Detik\n"},
        {{"LUMOTimeFormat", "3.6e3"}, "1 Jam\n"},
        {{"FormatTimeDHMS", "93784"}, "01hari 02:03:04\n"},
        {{"FormatTimeDH", "3599"}, "kurang dari 1 jam\n"},
        {{"FormatTimeHMS", "93784"}, "26:03:04\n"},
        {{"FormatTimeHM", "3725"}, "01:02\n"},
        {{"FormatTimeJM", "125"}, "2m\n"},
        {{"FormatTimeDetik", "65.5"}, "5 detik\n"},
        {{"ToSentenceCase", "HELLO. how ARE you? fine"}, "Hello. How are you? Fine\n"},
        {{"ToSentenceCase", "HELLO.", "how", "ARE"}, "Hello. How are\n"},
        {{"ToSentenceCase", ""}, "\n"},
        {{"RoundToNearestMultiple", "7", "2"}, "8\n"},
        {{"RoundToNearestMultiple", "-7", "2"}, "-8\n"},
    };
    // The failure messages read args[1], so every row needs a function name and at least one
    // value, even if that value is empty.
    for (const Case& c : cases) {
        const CommandRun run = Format(c.args);
        EXPECT_EQ(run.status, 0) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(run.out, c.expected) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(run.err, "") << c.args[0] << " " << c.args[1];
    }
}

TEST(FormatCommandTest, RejectsUnknownFunctionsAndUnreadableValuesWithOneLine) {
    // Names are case-sensitive, and a value must be a number from its first character to its last:
    // a leading blank, trailing letters or a decimal comma refuse it. LUMOShortTimeFormat also
    // refuses the fraction 1.5 and 3e9, which is whole but above 2147483647. Too few or too many
    // values are refused as well.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"LUMOTowerFormat"},
        {"NoSuchFunction", "1"},
        {"lumotowerformat", "1"},
        {"LUMOTowerFormat", "abc"},
        {"LUMOTowerFormat", "12abc"},
        {"LUMOTowerFormat", ""},
        {"LUMOTowerFormat", " 12"},
        {"LUMOTowerFormat", "1,5"},
        {"LUMOTowerFormat", "1", "2"},
        {"LUMOShortTimeFormat", "1.5"},
        {"LUMOShortTimeFormat", "3e9"},
        {"LUMOTimeFormat", "inf"},
        {"FormatTimeHMS", "soon"},
        {"RoundToNearestMultiple", "7"},
        {"RoundToNearestMultiple", "7", "two"},
        {"RoundToNearestMultiple", "7.5", "2"},
    };
    for (const auto& args : cases) {
        const CommandRun run = Format(args);
        const std::string shown = args.empty() ? "(none)" : args[0];
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        // One newline that is also the last character means one complete line, with nothing after
        // it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << ": " << run.err;
        EXPECT_EQ(run.err.back(), '\n') << shown;
    }
}

// Searches for the quoted word only, so the rest of the message may be reworded freely. "Juta"
// appears in formatted results but is no function name.
TEST(FormatCommandTest, NamesTheBadValueInItsMessage) {
    const CommandRun run = Format({"LUMOTowerFormat", "12abc"});
    EXPECT_NE(run.err.find("12abc"), std::string::npos) << run.err;
    const CommandRun unknown = Format({"Juta", "1"});
    EXPECT_NE(unknown.err.find("Juta"), std::string::npos) << unknown.err;
}

} // namespace
} // namespace lumo
