// `lumo-dev sim`: the bot plays the real economy and reports its timeline.
#include "devtools/LumoDev.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace lumo {
namespace {

using Json = nlohmann::json;

constexpr const char* kData = LUMO_TEST_FIXTURE_DIR "/data";

// Puts the command and the fixture data folder before the extra arguments. Both strings are
// replaced, not appended to, so a caller may reuse them for another run.
int Sim(const std::vector<std::string>& extra, std::string& out, std::string& err) {
    std::vector<std::string> args{"sim", "--data-dir", kData};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream o, e;
    const int status = RunLumoDev(args, o, e);
    out = o.str();
    err = e.str();
    return status;
}

// Two hours give 7200 simulated seconds and one renovationStars row per hour, each holding the
// time in seconds and then the stars. The first row is therefore at 3600, and its stars may equal
// but not exceed those of the second.
TEST(SimCommand, PlaysTheFixtureTowerAndReportsHourlyStars) {
    std::string out, err;
    ASSERT_EQ(Sim({"--hours", "2", "--json", "--seed", "7"}, out, err), 0) << err;
    const Json r = Json::parse(out);
    EXPECT_DOUBLE_EQ(r["simulatedSeconds"].get<double>(), 7200.0);
    ASSERT_EQ(r["renovationStars"].size(), 2u);
    EXPECT_DOUBLE_EQ(r["renovationStars"][0][0].get<double>(), 3600.0);
    EXPECT_LE(r["renovationStars"][0][1].get<double>(), r["renovationStars"][1][1].get<double>());
    // Floor 1 is a gift at once, and the bot opens the others as money comes in.
    ASSERT_TRUE(r["firstPurchaseOfFloor"].contains("1"));
    EXPECT_LT(r["firstPurchaseOfFloor"]["1"].get<double>(), 0.1);
    ASSERT_TRUE(r["firstPurchaseOfFloor"].contains("2"));
    EXPECT_GT(r["firstPurchaseOfFloor"]["2"].get<double>(), r["firstPurchaseOfFloor"]["1"].get<double>());

    // Compares the whole report as text, so a wall-clock time or an unseeded random number
    // anywhere in it would break this check.
    std::string again;
    ASSERT_EQ(Sim({"--hours", "2", "--json", "--seed", "7"}, again, err), 0);
    EXPECT_EQ(again, out) << "the same seed plays the same game";
}

// Leaves out --json to get the readable report, and shows that --hours accepts a fraction.
TEST(SimCommand, TheTimelineNamesWhatTheBotBought) {
    std::string out, err;
    ASSERT_EQ(Sim({"--hours", "0.5"}, out, err), 0) << err;
    EXPECT_NE(out.find("floor 1 opened"), std::string::npos);
    EXPECT_NE(out.find("floor 1 host to level 1"), std::string::npos);
    EXPECT_NE(out.find("first purchase of each floor:"), std::string::npos);
}

TEST(SimCommand, BadOptionsExitWithStatusTwo) {
    // Sim always supplies the data folder, so the empty row tests a missing --hours. Where another
    // option is at fault, --hours 1 is given too, so that the refusal comes from that option.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--hours", "0"}, {"--hours", "x"}, {"--hours", "1", "--strategy", "cheat"},
        {"--hours", "1", "--seed", "-3"}, {"--hours", "1", "--frobnicate"},
    };
    for (const auto& args : cases) {
        std::string out, err;
        EXPECT_EQ(Sim(args, out, err), 2) << out;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

} // namespace
} // namespace lumo
