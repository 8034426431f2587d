// The shipped balance against what it has to give two players: the always-active bot of one day,
// and a player of three 20-minute sessions a day who renovates when the forecast says it is worth
// it. The goals are checked on `lumo-dev sim`'s JSON, so the figures are the ones docs/balance.md
// quotes. The goal checks are tried first on small made-up runs, so each one is seen to fail.
#include "devtools/LumoDev.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lumo {
namespace {

using Json = nlohmann::json;

constexpr double kDay = 86400.0;
constexpr double kLongestWait = 600.0;   // s of play with nothing affordable, in the first 30 days
constexpr double kMostGrowth = 4.0;      // stars after / before, from the third renovation on
constexpr double kTopRowDay = 60.0;      // the top rating row comes no earlier
constexpr int kRowsPerWeek = 3;          // after the first week, in any seven days
constexpr double kMoneyBound = 1e300;

Json SimJson(const std::vector<std::string>& extra) {
    std::vector<std::string> args{"sim", "--data-dir", LUMO_TEST_DATA_DIR, "--json"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunLumoDev(args, out, err), 0) << err.str();
    return Json::parse(out.str(), nullptr, false);
}

// The player model: 3 sessions of 20 minutes a day, renovating by the forecast, after the tutorial.
Json PlayerModel(int days) {
    return SimJson({"--days", std::to_string(days), "--sessions-per-day", "3", "--session-minutes", "20", "--renovate",
                    "forecast", "--tutorial"});
}

double DayOf(double seconds) { return std::floor(seconds / kDay) + 1.0; }

// Each goal of the player model, as one line per goal missed.
std::vector<std::string> RenovationFaults(const Json& r) {
    std::vector<std::string> faults;
    const Json& renovations = r["renovations"];
    if (renovations.size() < 2) return {"no renovation after the tutorial's"};
    const double day = DayOf(renovations[1]["seconds"].get<double>());
    if (day > 2.0) faults.push_back("the first renovation after the tutorial's is on day " + std::to_string(day));
    for (size_t i = 2; i < renovations.size(); ++i) {
        const double before = renovations[i]["starsBefore"].get<double>();
        const double after = renovations[i]["starsAfter"].get<double>();
        if (after > kMostGrowth * before) {
            faults.push_back("renovation " + std::to_string(i + 1) + " takes " + std::to_string(before) + " stars to " +
                             std::to_string(after));
        }
    }
    return faults;
}

std::vector<std::string> RatingRowFaults(const Json& r, double topMilestone) {
    std::vector<std::string> faults;
    std::vector<double> days; // 0-based, when each row opened
    for (const Json& row : r["ratingRows"]) {
        const double at = row["seconds"].get<double>() / kDay;
        days.push_back(at);
        if (row["milestone"].get<double>() >= topMilestone && at < kTopRowDay) {
            faults.push_back("the top rating row opens on day " + std::to_string(DayOf(at * kDay)));
        }
    }
    // The busiest seven days begin with a row's opening.
    for (const double start : days) {
        if (start < 7.0) continue;
        const auto count = std::count_if(days.begin(), days.end(), [start](double d) { return d >= start && d < start + 7.0; });
        if (count > kRowsPerWeek) {
            faults.push_back(std::to_string(count) + " rating rows open in the seven days from day " +
                             std::to_string(DayOf(start * kDay)));
            break;
        }
    }
    return faults;
}

std::vector<std::string> FigureFaults(const Json& r) {
    std::vector<std::string> faults;
    if (!r["finite"].get<bool>()) faults.push_back("a figure stopped being finite");
    if (r["maxMoney"].is_null() || !(r["maxMoney"].get<double>() < kMoneyBound)) faults.push_back("money reached 10^300");
    return faults;
}

std::vector<std::string> WaitFaults(const Json& r) {
    if (r["longestActiveWaitSeconds"].get<double>() <= kLongestWait) return {};
    return {"nothing to buy for " + std::to_string(r["longestActiveWaitSeconds"].get<double>()) + " s on day " +
            std::to_string(r["longestActiveWaitDay"].get<int>())};
}

// The goals a long run is held to; the wait is held only over the first month (see below).
std::vector<std::string> LongRunFaults(const Json& r, double topMilestone) {
    std::vector<std::string> faults = RenovationFaults(r);
    for (const auto& more : {RatingRowFaults(r, topMilestone), FigureFaults(r)}) faults.insert(faults.end(), more.begin(), more.end());
    return faults;
}

std::vector<std::string> AllFaults(const Json& r, double topMilestone) {
    std::vector<std::string> faults = LongRunFaults(r, topMilestone);
    const std::vector<std::string> wait = WaitFaults(r);
    faults.insert(faults.end(), wait.begin(), wait.end());
    return faults;
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults) text += f + "\n";
    return text;
}

Json ShippedFile(const std::string& relative) {
    std::ifstream in(std::string(LUMO_TEST_DATA_DIR "/") + relative);
    return Json::parse(in, nullptr, false);
}

double TopMilestone() {
    double top = 0.0;
    const Json table = ShippedFile("tables/rating_upgrades.json");
    for (const Json& row : table["rows"]) top = std::max(top, row["milestone"].get<double>());
    return top;
}

// A run that meets every goal, to be spoiled one way at a time.
Json HealthyRun() {
    return Json::parse(R"({
        "renovations": [{"seconds": 900, "starsBefore": 0, "starsAfter": 50},
                        {"seconds": 30000, "starsBefore": 50, "starsAfter": 80},
                        {"seconds": 120000, "starsBefore": 80, "starsAfter": 300},
                        {"seconds": 900000, "starsBefore": 300, "starsAfter": 1000}],
        "ratingRows": [{"milestone": 10, "seconds": 900}, {"milestone": 100, "seconds": 120000},
                       {"milestone": 500, "seconds": 700000}, {"milestone": 600, "seconds": 800000},
                       {"milestone": 700, "seconds": 900000}, {"milestone": 1000, "seconds": 6000000}],
        "longestActiveWaitSeconds": 120, "longestActiveWaitDay": 1, "maxMoney": 1e40, "finite": true})");
}

TEST(BalanceGoals, EachGoalCatchesTheRunThatMissesIt) {
    ASSERT_EQ(Lines(AllFaults(HealthyRun(), 1000)), "");
    struct Case {
        const char* why;
        const char* pointer;
        Json value;
        const char* fault;
    };
    const std::vector<Case> cases{
        {"renovating late", "/renovations/1/seconds", 2 * kDay + 1, "first renovation after the tutorial's is on day 3"},
        {"runaway", "/renovations/3/starsAfter", 1201, "renovation 4 takes"},
        {"a fourth row that week", "/ratingRows/1/seconds", 850000, "4 rating rows open in the seven days"},
        {"the top row too soon", "/ratingRows/5/seconds", 59 * kDay, "the top rating row opens on day 60"},
        {"saving too long", "/longestActiveWaitSeconds", 601, "nothing to buy for 601"},
        {"overflow", "/finite", false, "stopped being finite"},
        {"money at the edge", "/maxMoney", 1e300, "money reached 10^300"},
    };
    for (const Case& c : cases) {
        Json run = HealthyRun();
        run[Json::json_pointer(c.pointer)] = c.value;
        EXPECT_NE(Lines(AllFaults(run, 1000)).find(c.fault), std::string::npos) << c.why << ":\n" << Lines(AllFaults(run, 1000));
    }
}

// The first day of the bot that never stops playing, as the first day was tuned.
TEST(ShippedBalance, TheAlwaysActiveDayOpensTheTowerAndEarnsAWorthwhileRenovation) {
    const Json r = SimJson({"--hours", "24"});
    ASSERT_TRUE(r.is_object());
    EXPECT_LE(r["firstPurchaseOfFloor"]["2"].get<double>(), 60.0);
    EXPECT_LE(r["firstPurchaseOfFloor"]["10"].get<double>(), 3 * 3600.0);
    const auto worthwhile = std::find_if(r["renovationStars"].begin(), r["renovationStars"].end(),
                                         [](const Json& s) { return s[1].get<double>() >= 150.0; });
    EXPECT_NE(worthwhile, r["renovationStars"].end()) << "no renovation of 150 stars within the day";
}

// The rows the tutorial and the scripted runs greet: LUMO 2.0 by 50 stars, and the tower's three looks.
TEST(ShippedBalance, KeepsTheTutorialsSkinRowAndTheThreeSkins) {
    const Json skins = ShippedFile("records/skins.json")["skins"];
    ASSERT_EQ(skins.size(), 3u);
    EXPECT_EQ(skins[1]["name"], "LUMO. 2.0");
    std::vector<double> skinAt(skins.size(), -1.0); // the milestone of the row that gives each skin
    const Json table = ShippedFile("tables/rating_upgrades.json");
    for (const Json& row : table["rows"]) {
        if (row["type"] != 4) continue;
        const auto skin = static_cast<size_t>(row["effect"].get<double>()) - 1;
        ASSERT_LT(skin, skins.size()) << row.dump();
        skinAt[skin] = row["milestone"].get<double>();
    }
    EXPECT_GE(skinAt[1], 0.0) << "no row gives LUMO 2.0";
    EXPECT_LE(skinAt[1], 50.0);
    EXPECT_GT(skinAt[2], skinAt[1]) << "the third look comes after the second";
}

// A year of the player model: every goal but the month's wait. Under the sanitizers the year takes
// minutes of wall time; it is the same check as in the release build.
TEST(ShippedBalance, AYearOfThreeShortSessionsADayLasts) {
    const Json r = PlayerModel(365);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["renovations"][0]["starsAfter"].get<double>(), 50.0) << "the tutorial's renovation comes first";
    EXPECT_EQ(Lines(LongRunFaults(r, TopMilestone())), "");
    const double top = TopMilestone();
    const bool topReached = std::any_of(r["ratingRows"].begin(), r["ratingRows"].end(),
                                        [top](const Json& row) { return row["milestone"].get<double>() >= top; });
    EXPECT_TRUE(topReached) << "the rating rows should all be reached within the year";
}

// Only the first 30 days are held to the ten-minute wait: the run's longest wait covers all of it,
// so the month is played on its own.
TEST(ShippedBalance, TheFirstMonthAlwaysHasSomethingToBuy) {
    const Json r = PlayerModel(30);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(Lines(WaitFaults(r)), "");
    EXPECT_EQ(Lines(FigureFaults(r)), "");
}

} // namespace
} // namespace lumo
