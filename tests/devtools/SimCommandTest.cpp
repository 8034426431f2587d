// `lumo-dev sim`: the bot plays the real economy and reports its timeline.
#include "devtools/LumoDev.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace lumo {
namespace {

using Json = nlohmann::json;

// Runs the `sim` command in process through RunLumoDev and judges it by its exit status and the
// text on its two streams. Both helpers share one path: Sim picks the fixture data and hands over
// to SimOn, which builds the arguments, runs the command and copies the streams out. Status 0 is
// expected of a finished run, 2 of refused options and 1 of a soak that failed. The JSON tests
// parse the out stream and check the figures against the calendar and against each other.
constexpr const char* kData = LUMO_TEST_FIXTURE_DIR "/data";

// The extra arguments follow the data folder, so a case with none still has its tables. `out` and
// `err` are overwritten, not appended to, so a caller can pass the same strings to a second run.
int SimOn(const char* data, const std::vector<std::string>& extra, std::string& out, std::string& err) {
    std::vector<std::string> args{"sim", "--data-dir", data};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream o, e;
    const int status = RunLumoDev(args, o, e);
    out = o.str();
    err = e.str();
    return status;
}

int Sim(const std::vector<std::string>& extra, std::string& out, std::string& err) { return SimOn(kData, extra, out, err); }

TEST(SimCommand, PlaysTheFixtureTowerAndReportsHourlyStars) {
    std::string out, err;
    ASSERT_EQ(Sim({"--hours", "2", "--json", "--seed", "7"}, out, err), 0) << err;
    const Json r = Json::parse(out);
    EXPECT_DOUBLE_EQ(r["simulatedSeconds"].get<double>(), 7200.0);
    // Two hours give two samples, each a pair of second and stars held. Stars may stay level from
    // one to the next but must not fall.
    ASSERT_EQ(r["renovationStars"].size(), 2u);
    EXPECT_DOUBLE_EQ(r["renovationStars"][0][0].get<double>(), 3600.0);
    EXPECT_LE(r["renovationStars"][0][1].get<double>(), r["renovationStars"][1][1].get<double>());
    // Floor 1 is a gift at once, and the bot opens the others as money comes in.
    ASSERT_TRUE(r["firstPurchaseOfFloor"].contains("1"));
    EXPECT_LT(r["firstPurchaseOfFloor"]["1"].get<double>(), 0.1);
    ASSERT_TRUE(r["firstPurchaseOfFloor"].contains("2"));
    EXPECT_GT(r["firstPurchaseOfFloor"]["2"].get<double>(), r["firstPurchaseOfFloor"]["1"].get<double>());

    std::string again;
    ASSERT_EQ(Sim({"--hours", "2", "--json", "--seed", "7"}, again, err), 0);
    // Comparing the whole text, not single figures, catches randomness outside the seed or a
    // wall-clock time anywhere in the report.
    EXPECT_EQ(again, out) << "the same seed plays the same game";
}

TEST(SimCommand, TheTimelineNamesWhatTheBotBought) {
    std::string out, err;
    // Without --json the command prints the timeline as text, and half an hour is long enough for
    // floor 1 to open and get its host.
    ASSERT_EQ(Sim({"--hours", "0.5"}, out, err), 0) << err;
    EXPECT_NE(out.find("floor 1 opened"), std::string::npos);
    EXPECT_NE(out.find("floor 1 host to level 1"), std::string::npos);
    EXPECT_NE(out.find("first purchase of each floor:"), std::string::npos);
}

TEST(SimCommand, BadOptionsExitWithStatusTwoAndALineNamingTheFault) {
    struct Case {
        std::vector<std::string> args;
        const char* named; // what the one line of the refusal must name
    };
    // Three sessions a day start 1440 / 3 = 480 minutes apart, so 480.5 would run into the next
    // one and is refused. The two session options are also refused when only one of them is given.
    const std::vector<Case> cases = {
        {{}, "--days D or --hours H"},
        {{"--hours", "0"}, "--hours"},
        {{"--hours", "x"}, "--hours"},
        {{"--hours", "-2"}, "--hours"},
        {{"--hours", "inf"}, "--hours"},
        {{"--days", "nan"}, "--days"},
        {{"--days", "0"}, "--days"},
        {{"--days", "1e9"}, "at most"},
        {{"--days", "2", "--hours", "3"}, "cannot go together"},
        {{"--hours", "1", "--sessions-per-day", "3"}, "go together"},
        {{"--hours", "1", "--session-minutes", "20"}, "go together"},
        {{"--hours", "1", "--sessions-per-day", "0", "--session-minutes", "20"}, "--sessions-per-day"},
        {{"--hours", "1", "--sessions-per-day", "2.5", "--session-minutes", "20"}, "--sessions-per-day"},
        {{"--hours", "1", "--sessions-per-day", "3", "--session-minutes", "0"}, "--session-minutes"},
        {{"--hours", "1", "--sessions-per-day", "3", "--session-minutes", "-20"}, "--session-minutes"},
        {{"--hours", "1", "--sessions-per-day", "3", "--session-minutes", "480.5"}, "longer than the 480 minutes"},
        {{"--hours", "1", "--sessions-per-day", "3", "--session-minutes", "nan"}, "--session-minutes"},
        {{"--hours", "1", "--renovate", "always"}, "--renovate takes never, forecast or double"},
        {{"--hours", "1", "--renovate"}, "needs a value"},
        {{"--hours", "1", "--strategy", "cheat"}, "unknown strategy"},
        {{"--hours", "1", "--seed", "-3"}, "--seed"},
        {{"--hours", "1", "--frobnicate"}, "unknown option --frobnicate"},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(Sim(c.args, out, err), 2) << out;
        // Exactly one newline means the refusal is a single line, and the empty `out` below means
        // nothing was reported before the options were refused.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
}

TEST(SimCommand, ASessionLengthOfTheWholeSpacingIsAllowed) {
    std::string out, err;
    // 480 minutes is the longest length that fits, as each session then ends just when the next
    // begins. The run still stops after its one hour, well inside the first session.
    ASSERT_EQ(Sim({"--hours", "1", "--sessions-per-day", "3", "--session-minutes", "480", "--json"}, out, err), 0) << err;
    EXPECT_DOUBLE_EQ(Json::parse(out)["simulatedSeconds"].get<double>(), 3600.0);
}

// Two days of three 20-minute sessions on the shipped tower, renovating by the forecast after the
// tutorial.
TEST(SimCommand, TheJsonOfASessionedRunIsConsistent) {
    std::string out, err;
    ASSERT_EQ(SimOn(LUMO_TEST_DATA_DIR, {"--days", "2", "--sessions-per-day", "3", "--session-minutes", "20", "--renovate", "forecast",
                   "--tutorial", "--json"}, out, err), 0) << err;
    const Json r = Json::parse(out);
    for (const char* key : {"simulatedSeconds", "firstPurchaseOfFloor", "renovationStars", "renovations", "ratingRows",
                            "longestActiveWaitSeconds", "longestActiveWaitDay", "maxMoney", "finite"}) {
        EXPECT_TRUE(r.contains(key)) << key;
    }
    EXPECT_DOUBLE_EQ(r["simulatedSeconds"].get<double>(), 2 * 86400.0);
    EXPECT_TRUE(r["finite"].get<bool>());
    // Calendar seconds: everything happens inside a session, 08:00 + k * 8 h for 20 minutes.
    const auto inASession = [](double second) { return std::fmod(second, 28800.0) <= 1200.0 + 1e-6; };
    // The first renovation is the tutorial's, so a second one shows that the forecast rule acted
    // too.
    ASSERT_GE(r["renovations"].size(), 2u);
    double previous = -1.0;
    for (const Json& renovation : r["renovations"]) {
        const double at = renovation["seconds"].get<double>();
        EXPECT_GT(at, previous);
        // The remainder after whole 8-hour spacings is the time since the last opening: second
        // 58000 leaves 400 and passes, while 30100 leaves 1300 and falls in a break.
        EXPECT_TRUE(inASession(at)) << at;
        EXPECT_GT(renovation["starsAfter"].get<double>(), renovation["starsBefore"].get<double>());
        previous = at;
    }
    EXPECT_DOUBLE_EQ(r["renovations"][0]["starsAfter"].get<double>(), 50.0);
    // Stars held change only at a renovation here, so each one must start from exactly what the
    // one before it left.
    for (size_t i = 1; i < r["renovations"].size(); ++i) {
        EXPECT_DOUBLE_EQ(r["renovations"][i]["starsBefore"].get<double>(), r["renovations"][i - 1]["starsAfter"].get<double>());
    }
    // Each row opens at a renovation that reached its milestone (or at the start, for none).
    for (const Json& row : r["ratingRows"]) {
        const double at = row["seconds"].get<double>();
        // A row dated 0 needs no renovation only if its milestone is none. Other rows need a
        // renovation at exactly the same second, and one that fell short of the milestone does not
        // count.
        bool matched = at == 0.0 && row["milestone"].get<double>() <= 0.0;
        for (const Json& renovation : r["renovations"]) {
            matched = matched || (renovation["seconds"].get<double>() == at &&
                                  renovation["starsAfter"].get<double>() >= row["milestone"].get<double>());
        }
        EXPECT_TRUE(matched) << row.dump();
    }
    double hourly = 0.0;
    for (const Json& sample : r["renovationStars"]) {
        // `hourly` starts at 0, so the sample times must rise strictly and none may be dated at
        // the start of the run.
        EXPECT_GT(sample[0].get<double>(), hourly);
        EXPECT_TRUE(inASession(sample[0].get<double>()));
        hourly = sample[0].get<double>();
    }
    // Days count from 1, so a two-day run can only name day 1 or 2.
    EXPECT_GE(r["longestActiveWaitDay"].get<int>(), 1);
    EXPECT_LE(r["longestActiveWaitDay"].get<int>(), 2);
    EXPECT_GT(r["longestActiveWaitSeconds"].get<double>(), 0.0);
    EXPECT_LE(r["longestActiveWaitSeconds"].get<double>(), 1200.0) << "a stretch of play never spans a break";
    EXPECT_GT(r["maxMoney"].get<double>(), 0.0);
}

TEST(SimCommand, TheSoakSummarisesAndExitsOneNamingWhatFailed) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err; // a failure the soak must name; empty: none
    };
    const std::vector<Case> cases = {
        {{"--days", "2", "--sessions-per-day", "2", "--session-minutes", "5", "--soak"}, 0, ""},
        // Played without a break for an hour, no day ends, so memory is never sampled.
        {{"--hours", "1", "--soak"}, 1, "soak failed: no day ended"},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(Sim(c.args, out, err), c.status) << err;
        // The summary is printed whether the soak passes or fails; only the status and the error
        // stream tell the two apart.
        EXPECT_NE(out.find("soak: "), std::string::npos) << out;
        EXPECT_NE(out.find("; finite"), std::string::npos) << out;
        // Searching for an empty text succeeds on any string, so a case that names no failure
        // needs its own check that the error stream stayed silent.
        if (*c.err == '\0') {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find(c.err), std::string::npos) << err;
        }
    }
}

} // namespace
} // namespace lumo
