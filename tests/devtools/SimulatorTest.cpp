// The simulator's play sessions, its renovations and the tutorial's path, on the real economy.
#include "devtools/ScratchStore.h"
#include "devtools/Simulator.h"
#include "devtools/SoakCheck.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/GameData.h"
#include "economy/PreferenceKeys.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>

namespace lumo {
namespace {

// Drives the Simulator directly, without the command line. The session tests connect to its
// signals before Run, record what each one carries and compare that with the calendar. The
// renovation and tutorial tests read the SimResult that Run returns. The soak tests do not call
// Run: they raise the simulator's signals by hand, or set the memory figures themselves, and read
// the lines that SoakCheck::Failures returns.
constexpr const char* kFixtureData = LUMO_TEST_FIXTURE_DIR "/data";
constexpr const char* kShippedData = LUMO_TEST_DATA_DIR;

GameData Load(const char* dir) {
    std::string problem;
    std::optional<GameData> game = GameData::Load(dir, &problem);
    EXPECT_TRUE(game.has_value()) << problem;
    return std::move(*game);
}

// `hours` is the calendar length of the run with its breaks, not the time played: 3 a day, 20
// minutes and 48 hours make six sessions, two hours of play in all.
SimOptions Sessions(int32_t perDay, double minutes, double hours) {
    SimOptions options;
    options.sessionsPerDay = perDay;
    options.sessionMinutes = minutes;
    options.hours = hours;
    options.keepTimeline = false;
    return options;
}

// What a real start of the game makes of a save text at a given clock: the money after its load.
double MoneyAfterLoad(const std::string& saveText, int64_t utcSeconds) {
    GameData game = Load(kFixtureData);
    ScratchStore scratch;
    // The text has to be in the store, and the records bound to the save, before Start loads it.
    // The store and clock are new for each call, so nothing carries over from the simulator.
    EXPECT_TRUE(scratch.store->SetString(PreferenceKeys::PREF_LOCAL_SAVE, saveText));
    ManualClock clock(utcSeconds);
    DataManager dm(*scratch.store, clock, game.tables);
    game.records.BindTo(dm.localSave);
    dm.Start();
    return dm.localSave.primaryCurrency->amount;
}

TEST(SimSessions, OpenEvery24OverNHoursFrom0800AndCreditTheTimeAwayAsALoadDoes) {
    const GameData game = Load(kFixtureData);
    Simulator sim(game, Sessions(3, 20.0, 48.0));
    std::vector<SimSession> opened;
    std::vector<std::pair<std::string, double>> saved; // the text each session end wrote, and the money then
    int32_t credited = 0;
    sim.onSessionSaved.Connect([&](const SimSession&, const DataManager& dm, const std::filesystem::path& store) {
        EXPECT_TRUE(std::filesystem::exists(store));
        saved.emplace_back(dm.localSave.ToJson(), dm.localSave.primaryCurrency->amount);
    });
    sim.onSessionLoaded.Connect([&](const SimSession& s, const DataManager& dm) {
        opened.push_back(s);
        EXPECT_EQ(dm.GetCurrentTime(), Simulator::kStartUtcSeconds + static_cast<int64_t>(s.start));
        // The first session is a fresh start and raises no load signal, so each load comes after a
        // save, and the last entry of `saved` is the text it read.
        ASSERT_FALSE(saved.empty());
        const double money = dm.localSave.primaryCurrency->amount;
        // The same text goes through a separate DataManager at the same clock time. Equal money
        // shows that the simulator credits the time away through a real load and not by a sum of
        // its own.
        EXPECT_DOUBLE_EQ(money, MoneyAfterLoad(saved.back().first, Simulator::kStartUtcSeconds + static_cast<int64_t>(s.start)))
            << "session " << s.index;
        if (money > saved.back().second) ++credited;
    });
    const SimResult result = sim.Run();

    EXPECT_EQ(Simulator::kStartUtcSeconds % 86400, 8 * 3600) << "day 1 starts at 08:00";
    ASSERT_EQ(opened.size(), 5u); // sessions 1 to 5; the first is the game's first start
    ASSERT_EQ(saved.size(), 6u);
    for (const SimSession& s : opened) {
        // The spacing is 86400 / 3 = 28800 s, so session 4 opens at 115200, and 4 / 3 + 1 in whole
        // numbers puts it on day 2.
        EXPECT_DOUBLE_EQ(s.start, std::floor(s.index * 86400.0 / 3.0));
        EXPECT_DOUBLE_EQ(s.end, s.start + 1200.0);
        EXPECT_EQ(s.day, s.index / 3 + 1);
    }
    // One of the five loads may pay nothing without failing the test.
    EXPECT_GE(credited, 4) << "hosted floors earn while the game is closed";
    EXPECT_DOUBLE_EQ(result.simulatedSeconds, 48.0 * 3600.0);
}

TEST(SimSessions, AnUnevenSpacingOpensOnWholeSecondsAndTheLastSessionIsCutAtTheEnd) {
    const GameData game = Load(kFixtureData);
    // The run lasts 87300 s. Session 7 opens at 86400 and would close at 88200, so the end of the
    // run cuts it to 900 s.
    Simulator sim(game, Sessions(7, 30.0, 24.0 + 0.25));
    std::vector<SimSession> closed;
    sim.onSessionSaved.Connect([&](const SimSession& s, const DataManager&, const std::filesystem::path&) { closed.push_back(s); });
    std::vector<int32_t> days;
    sim.onDayEnded.Connect([&](int32_t day) { days.push_back(day); });
    sim.Run();
    ASSERT_EQ(closed.size(), 8u);
    EXPECT_DOUBLE_EQ(closed[1].start, 12342.0); // 24 h / 7 = 12,342.86 s
    EXPECT_DOUBLE_EQ(closed[7].start, 86400.0);
    EXPECT_DOUBLE_EQ(closed[7].end, 86400.0 + 900.0) << "cut at the run's end";
    // Day 2 is only a quarter of an hour long, yet its end is signalled as well.
    EXPECT_EQ(days, (std::vector<int32_t>{1, 2}));
}

TEST(SimRenovations, TheRuleOfEachPolicyAtItsEdges) {
    struct Case {
        RenovatePolicy policy;
        double upcoming, held;
        bool renovates;
    };
    // Both rules want at least one whole star; Forecast then wants half the stars held and Double
    // all of them. With 50 held the limits are 25 and 50, and the figures just below them show
    // that the limit itself counts. Half a star against none held would pass Double's comparison,
    // so only the whole-star minimum refuses it. A NaN compares false with everything and must end
    // in no renovation.
    const Case cases[] = {
        {RenovatePolicy::Never, 1e9, 0.0, false},
        {RenovatePolicy::Forecast, 0.99, 0.0, false}, // no whole star yet
        {RenovatePolicy::Forecast, 1.0, 0.0, true},
        {RenovatePolicy::Forecast, 25.0, 50.0, true}, // exactly half the stars held
        {RenovatePolicy::Forecast, 24.99, 50.0, false},
        {RenovatePolicy::Double, 50.0, 50.0, true},
        {RenovatePolicy::Double, 49.99, 50.0, false},
        {RenovatePolicy::Double, 0.5, 0.0, false},
        {RenovatePolicy::Forecast, std::nan(""), 0.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Simulator::RenovationWorthIt(c.policy, c.upcoming, c.held), c.renovates)
            << static_cast<int>(c.policy) << " " << c.upcoming << " of " << c.held;
    }
}

TEST(SimRenovations, EachPolicyRenovatesAsSoonAsItsRuleHoldsAndNotBefore) {
    struct Case {
        RenovatePolicy policy;
        double share; // of the stars held a renovation must bring
    };
    const GameData game = Load(kShippedData);
    for (const Case c : {Case{RenovatePolicy::Never, 0.0}, Case{RenovatePolicy::Forecast, 0.5}, Case{RenovatePolicy::Double, 1.0}}) {
        SimOptions options;
        options.hours = 4.0;
        options.tutorial = true;
        options.keepTimeline = false;
        options.renovate = c.policy;
        const SimResult r = Simulator(game, options).Run();
        ASSERT_GE(r.renovations.size(), 1u) << "the tutorial's";
        if (c.policy == RenovatePolicy::Never) {
            // The policy does not govern the tutorial's own renovation, so Never still shows that
            // one and no other.
            EXPECT_EQ(r.renovations.size(), 1u);
            continue;
        }
        ASSERT_GE(r.renovations.size(), 2u) << static_cast<int>(c.policy);
        // Starts at 1 because renovation 0 belongs to the tutorial and does not follow the
        // policy's share.
        for (size_t i = 1; i < r.renovations.size(); ++i) {
            const SimRenovation& renovation = r.renovations[i];
            const double brought = renovation.starsAfter - renovation.starsBefore;
            // With 50 stars held, Forecast must bring from 25 to 25.5 stars and Double from 50 to
            // 51.
            EXPECT_GE(brought, c.share * renovation.starsBefore) << "at " << renovation.seconds;
            // Checked every second, so it renovates within a second's income of the threshold.
            EXPECT_LE(brought, c.share * renovation.starsBefore * 1.02) << "late, at " << renovation.seconds;
        }
    }
}

TEST(SimTutorial, WalksThePathAndItsRenovationBringsFiftyStars) {
    struct Case {
        const char* data;
        std::vector<int32_t> floorsBefore; // floors opened before the tutorial's renovation
    };
    const Case cases[] = {{kShippedData, {1, 4, 5, 6, 7}}, {kFixtureData, {1}}}; // the fixture has no floors 4 to 7
    for (const Case& c : cases) {
        const GameData game = Load(c.data);
        // Eight hours end just as the second session would open, so the whole path and its
        // renovation must fit into the first 20 minutes.
        SimOptions options = Sessions(3, 20.0, 8.0);
        options.tutorial = true;
        options.keepTimeline = true;
        const SimResult r = Simulator(game, options).Run();
        ASSERT_EQ(r.renovations.size(), 1u) << c.data;
        EXPECT_DOUBLE_EQ(r.renovations[0].starsBefore, 0.0);
        EXPECT_DOUBLE_EQ(r.renovations[0].starsAfter, 50.0);
        // The final stars equal what the tutorial brought, so nothing after it added or took any.
        EXPECT_DOUBLE_EQ(r.finalStars, 50.0);
        for (const int32_t order : c.floorsBefore) {
            ASSERT_TRUE(r.firstPurchaseOfFloor.contains(order)) << order;
            EXPECT_LE(r.firstPurchaseOfFloor.at(order), r.renovations[0].seconds) << order;
        }
        // The rows of up to 50 stars open with it (a row of none is open from the start).
        ASSERT_FALSE(r.ratingRows.empty());
        for (const SimRatingRow& row : r.ratingRows) {
            EXPECT_LE(row.milestone, 50.0);
            EXPECT_DOUBLE_EQ(row.seconds, row.milestone > 0.0 ? r.renovations[0].seconds : 0.0) << row.milestone;
        }
    }
}

// A simulator to hang the soak's watch on; the test raises its signals by hand.
struct SoakFixture : ::testing::Test {
    // Members are built in the order they are declared, and the later ones take the earlier: `sim`
    // needs `game`, `check` needs `sim`, and `dm` needs the store, the clock and the tables. Keep
    // this order when adding one.
    GameData game = Load(kFixtureData);
    Simulator sim{game, Sessions(1, 10.0, 1.0)};
    SoakCheck check{sim};
    ScratchStore scratch;
    ManualClock clock{Simulator::kStartUtcSeconds};
    DataManager dm{*scratch.store, clock, game.tables};
    SimResult healthy;

    // Numbers the days from 1, as a run does. The check samples memory at these signals, and
    // without a sample Failures reports a fault of its own.
    void Days(int n) {
        for (int i = 1; i <= n; ++i) sim.onDayEnded.Invoke(i);
    }
    // Puts each failure on its own line, so an empty result means that there was none.
    std::string Joined(const SimResult& r) const {
        std::string all;
        for (const std::string& line : check.Failures(r)) all += line + "\n";
        return all;
    }
};

TEST_F(SoakFixture, AHealthyRunPasses) {
    Days(3);
    EXPECT_EQ(Joined(healthy), "");
}

TEST_F(SoakFixture, EachFailureIsNamed) {
    Days(3);
    SimResult bad = healthy;
    bad.fault = "money is nan at second 12";
    // 1e301 is still a finite double, so it is the bound on money that fails here.
    bad.maxMoney = 1e301;
    const std::filesystem::path big = scratch.folder / "big.sqlite";
    // One byte past the bound is enough, and the content need not be a database as only the size
    // counts. The temporary stream closes at the end of this statement, so the full size is on
    // disk before the signal is raised.
    std::ofstream(big) << std::string(SoakCheck::kStoreBound + 1, 'x');
    sim.onSessionSaved.Invoke(SimSession{}, dm, big);
    const std::string failures = Joined(bad);
    EXPECT_NE(failures.find("money is nan at second 12"), std::string::npos) << failures;
    EXPECT_NE(failures.find("money reached"), std::string::npos) << failures;
    EXPECT_NE(failures.find("preference store grew"), std::string::npos) << failures;
}

TEST_F(SoakFixture, MemoryThatCreepsUpFails) {
    constexpr int64_t kMiB = 1 << 20;
    // 90 days: the first month peaks at 40 MiB; the last one within the margin, then past it.
    check.dailyResident.assign(90, 40 * kMiB);
    // Growth by exactly the margin still passes.
    check.dailyResident[89] = 40 * kMiB + SoakCheck::kMemoryMargin;
    EXPECT_EQ(Joined(healthy), "");
    // Index 70 is day 71, inside the last 30 days. One byte past the margin on a single day fails,
    // even though it is not the final day.
    check.dailyResident[70] = 40 * kMiB + SoakCheck::kMemoryMargin + 1;
    EXPECT_NE(Joined(healthy).find("memory grew"), std::string::npos);
    // A sample of 0 stands for a reading that failed, and it is reported instead of being taken as
    // low memory use.
    check.dailyResident[70] = 0;
    EXPECT_NE(Joined(healthy).find("could not be read"), std::string::npos);
}

TEST_F(SoakFixture, ARunWithNoDayHasNoMemoryFigureAndFails) {
    // No day signal was raised, so there is nothing to compare, and the check counts that as a
    // failure and not as a pass.
    EXPECT_NE(Joined(healthy).find("never sampled"), std::string::npos);
}

} // namespace
} // namespace lumo
