// Stars: what a renovation would give, the money needed for one more star, the forecast behind the
// time-to-renovate notification, and the renovation itself.
#include "support/EconomyFixture.h"

#include "economy/Currency.h"
#include "platform/Log.h"

#include <cmath>
#include <initializer_list>

namespace lumo::test {
namespace {


// Lifetime money that 150 * sqrt(money / 10^15) turns into `stars`.
double MoneyForStars(double stars) { return stars / 150.0 * (stars / 150.0) * 1e15; }

// The helpers write straight into the save and the currency record. SetRatings() needs the
// DataManager that Load() creates, and it recalculates no multiplier.
class RatingsTest : public EconomyTest {
protected:
    // Stars held, of which `bonus` came as renovation bonuses; money of finished runs and of this one.
    void SetRatings(double stars, double bonus, double previousRuns, double thisRun) {
        // The bonus is part of the stars, not added to them: 200 with a bonus of 50 means 150 were
        // paid for money. Lifetime money is previousRuns plus thisRun.
        dm->localSave.currentRatings = stars;
        dm->localSave.lifetimeRatingBonus = bonus;
        dm->localSave.moneyTotalsOnLastPrestige = previousRuns;
        records.primaryCurrency().totalAmount = thisRun;
    }

    // A new installation: no save, nothing recorded, the DataManager built again at the next Load().
    void FreshInstall() {
        // Restart() alone keeps the stored save, so the store is emptied as well. The recorded
        // calls go last, which leaves the list empty for the run that follows.
        Restart();
        store->DeleteAll();
        services.calls.clear();
    }
};

TEST_F(RatingsTest, ARenovationPaysTheStarsLifetimeMoneyHasNotYetGiven) {
    struct Case {
        const char* name;
        double stars, bonus, previousRuns, thisRun;
        double expected;
    };
    // The result is 150 * sqrt(lifetime money / 10^15) minus the stars already paid for money. In
    // the second case 150 * sqrt(4) = 300, less 150. With bonus stars, 150 - (200 - 50) = 0. The
    // last case gives 0 - 150, since the result isn't held at zero.
    const Case cases[] = {
        {"first renovation at 10^15", 0, 0, 0, 1e15, 150},
        {"4 x 10^15 after one that gave 150", 150, 0, 1e15, 3e15, 150},
        {"a quarter of 10^15", 0, 0, 0, 0.25e15, 75},
        {"nothing earned", 0, 0, 0, 0, 0},
        {"bonus stars are not subtracted", 200, 50, 0, 1e15, 0},
        {"can be negative", 150, 0, 0, 0, -150},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRatings(c.stars, c.bonus, c.previousRuns, c.thisRun);
        EXPECT_NEAR(dm->GetNextPrestigeRatings(), c.expected, 1e-9);
    }
}

TEST_F(RatingsTest, MoneyStillNeededForOneMoreStar) {
    struct Case {
        const char* name;
        double stars, bonus, previousRuns, thisRun;
        double expected;
    };
    // The star formula turned round: n stars need 10^15 * (n / 150)^2 of lifetime money, here with
    // n = 1.
    const double firstStar = 1e15 / (150.0 * 150.0); // about 4.44e10
    // The target is one star above those paid for money: 190 held with a bonus of 40 leaves 150,
    // so star 151 is priced, about 1.34e13 beyond the 10^15 earned. Once the money is passed the
    // result turns negative, about -5.56e10 in the third case.
    const Case cases[] = {
        {"no stars, no money", 0, 0, 0, 0, firstStar},
        {"part of it earned", 0, 0, 0, 1e10, firstStar - 1e10},
        {"already passed", 0, 0, 0, 1e11, firstStar - 1e11},
        {"after 150 stars for money", 150, 0, 1e15, 0, (151.0 / 150.0) * (151.0 / 150.0) * 1e15 - 1e15},
        {"bonus stars do not count", 190, 40, 1e15, 0, (151.0 / 150.0) * (151.0 / 150.0) * 1e15 - 1e15},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRatings(c.stars, c.bonus, c.previousRuns, c.thisRun);
        // The tolerance is relative because the expected amounts range from about 3e10 to 1e13.
        EXPECT_NEAR(dm->GetMinimumRevenueToGetRating(), c.expected, std::fabs(c.expected) * 1e-12);
    }
    // The call also leaves its intermediate results in two fields: the star aimed at and the
    // lifetime money it takes. The wide tolerance of the second check covers the literal, which is
    // rounded to seven digits.
    SetRatings(0, 0, 0, 0);
    dm->GetMinimumRevenueToGetRating();
    EXPECT_DOUBLE_EQ(dm->expectedRatingMinimum, 1.0);
    EXPECT_NEAR(dm->expectedRevenueMinimum, 4.444444e10, 1e5);
}

TEST_F(RatingsTest, TheBonusMultiplierAddsBonusStarsThatLaterRenovationsDoNotSubtract) {
    Load();
    SetRatings(0, 0, 0, MoneyForStars(40.0));
    // A bonus of 1.0 adds as many stars again as the money gave: 40 + 40 = 80, with the second 40
    // booked as bonus.
    dm->Prestige(1.0f);
    EXPECT_NEAR(dm->localSave.currentRatings, 80.0, 1e-6);
    EXPECT_NEAR(dm->localSave.lifetimeRatingBonus, 40.0, 1e-6);
    EXPECT_NEAR(dm->localSave.lifetimeRatingsEarned, 80.0, 1e-6);
    EXPECT_NEAR(dm->GetNextPrestigeRatings(), 0.0, 1e-6) << "only the 40 paid for money are subtracted";
    Load();
    // The first renovation moved one share of this money into the finished runs. Three more make
    // four, and the square root of 4 doubles the 40 stars to 80.
    records.primaryCurrency().totalAmount = 3.0 * MoneyForStars(40.0);
    EXPECT_NEAR(dm->GetNextPrestigeRatings(), 40.0, 1e-6) << "four times the money: 80 for money, 40 already had";
}

// A run in progress at t = 5000: 4 x 10^15 earned over the lifetime (300 stars), levels, running
// cycles, hired hosts, diamonds, a paid multiplier and both timers.
class RenovationTest : public RatingsTest {
protected:
    // The tables are filled before Load() because the hosts get their rows there; all other state
    // is written afterwards, as the load would replace it.
    void SetUp() override {
        tables.hostUpgrades = Rows({R"({"floororder":1,"hostlevel":1,"cost":50,"multiplier":2,"targetorder":1})",
                                    R"({"floororder":0,"hostlevel":1,"cost":50,"multiplier":2,"targetorder":0})"});
        Load();
        LocalSave& save = dm->localSave;
        // No stars are held although earlier runs brought 2e15, so a renovation pays for the whole
        // 4e15: 150 * sqrt(4) = 300.
        SetRatings(0, 0, 2e15, 2e15);
        Money() = 5e5;
        save.ownedDiamond = 7;
        save.paidMultiplier = 2.0;
        save.multiplierTimeRemainings = 500;
        save.multiplierTimeTotals = 600;
        save.spinnerTimeRemainings = 30;
        save.spinnerTimeTotals = 60;
        for (int order = 1; order <= 3; ++order) {
            FloorAt(order).owned = 10 * order;
            FloorAt(order).timer = 2.5f;
            HostOf(order).level = 1;
            HostOf(order).working = true;
        }
        records.globalHost().level = 1;
        records.globalHost().working = true;
        // Moved only after the load, so the first play time stays at 1000 and can be told apart
        // from the times stamped by the renovation.
        clock.Set(5000);
    }
};

TEST_F(RenovationTest, TradesTheRunForStars) {
    const LocalSave& save = dm->localSave;
    dm->Prestige(0.0f);
    EXPECT_NEAR(save.currentRatings, 300.0, 1e-9);
    EXPECT_NEAR(save.lifetimeRatingsEarned, 300.0, 1e-9);
    EXPECT_DOUBLE_EQ(save.lifetimeRatingBonus, 0.0);
    // The run's 2e15 joins the 2e15 of earlier runs. The run total must then be cleared, as
    // checked below, or the same money would count twice in the next star calculation.
    EXPECT_DOUBLE_EQ(save.moneyTotalsOnLastPrestige, 4e15);
    EXPECT_EQ(save.totalPrestige, 1);
    EXPECT_TRUE(services.Called("Renovasi 1"));
    EXPECT_EQ(save.timeSinceLastPrestige, 5000);
    EXPECT_EQ(save.lastPlay, 5000) << "the save at the end stamps the time";
    EXPECT_EQ(save.firstTimePlay, 1000);
    EXPECT_EQ(Money(), 0.0);
    EXPECT_EQ(records.primaryCurrency().totalAmount, 0.0);
    // The global host loses its level like the others but not its working flag, whereas the hosts
    // of the floors lose both.
    EXPECT_EQ(records.globalHost().level, 0);
    EXPECT_TRUE(records.globalHost().working) << "the global host keeps its working flag";
}

TEST_F(RenovationTest, ResetsEveryFloorAndRecalculatesItWithTheNewStars) {
    dm->Prestige(0.0f);
    // SetUp() gave each floor different levels and a running cycle, so a floor left out of the
    // reset would show.
    for (int order = 1; order <= 3; ++order) {
        SCOPED_TRACE(order);
        EXPECT_EQ(FloorAt(order).owned, 0);
        EXPECT_EQ(FloorAt(order).timer, 0.0f);
        EXPECT_EQ(HostOf(order).level, 0);
        EXPECT_FALSE(HostOf(order).working);
        // Both host rows are still attached, but at host level 0 neither counts, so speed is back
        // to 1 and not 2 or 4.
        EXPECT_FLOAT_EQ(FloorAt(order).speedMultiplier, 1.0f) << "the host factors dropped out";
        // The new stars and the kept paid multiplier: (300 * 0.02 + 1) * 2.
        EXPECT_NEAR(FloorAt(order).revenueMultiplier, (300.0 * dm->INIT_RATING_MULTIPLIER + 1.0) * 2.0, 1e-9);
    }
}

TEST_F(RenovationTest, KeepsDiamondsThePaidMultiplierAndBothTimers) {
    const LocalSave& save = dm->localSave;
    // The clock has moved on by now, yet the remaining times must stay as set: a renovation
    // doesn't count them down.
    dm->Prestige(0.0f);
    EXPECT_EQ(save.ownedDiamond, 7);
    EXPECT_DOUBLE_EQ(save.paidMultiplier, 2.0);
    EXPECT_EQ(save.multiplierTimeRemainings, 500);
    EXPECT_EQ(save.multiplierTimeTotals, 600);
    EXPECT_EQ(save.spinnerTimeRemainings, 30);
    EXPECT_EQ(save.spinnerTimeTotals, 60);
}

TEST_F(RenovationTest, TheReloadThatFollowsFindsWhatTheRenovationSaved) {
    dm->Prestige(0.0f);
    // The clock still stands at the moment of the save, so no time has passed. That is why money
    // is still 0 and the multiplier timer still 500 afterwards.
    Load();
    EXPECT_EQ(dm->timePassed, 0);
    EXPECT_NEAR(dm->localSave.currentRatings, 300.0, 1e-9);
    EXPECT_EQ(dm->localSave.totalPrestige, 1);
    EXPECT_EQ(dm->localSave.ownedDiamond, 7);
    EXPECT_DOUBLE_EQ(dm->localSave.paidMultiplier, 2.0);
    EXPECT_EQ(dm->localSave.multiplierTimeRemainings, 500);
    EXPECT_EQ(FloorAt(2).owned, 0);
    EXPECT_EQ(HostOf(2).level, 0);
    EXPECT_EQ(Money(), 0.0);
}

TEST_F(RatingsTest, ReachedRatingRowsAreReportedAndTheirSkinApplied) {
    // The rows cover both sides of a milestone: 150 stars reach the one at 100 and miss the one at
    // 151. The first row has a type that brings no skin or share here, yet it is reported like the
    // others.
    const std::string table = Rows({
        R"({"milestone":0,"type":9,"effect":1})",
        R"({"milestone":10,"type":2,"effect":0.01})",
        R"({"milestone":50,"type":4,"effect":2})",
        R"({"milestone":100,"type":3,"floororder":1,"effect":3})",
        R"({"milestone":151,"type":4,"effect":3})",
    });
    struct Case {
        const char* name;
        std::optional<std::string> ratingTable;
        double stars;
        std::vector<std::string> calls;
        double addedShare; // added to the rating share by the reached rows
    };
    // The number after RatingBonus is the row's position in the table, counted from 1. With a
    // table the skin is applied even if it is 0; without one there is neither a bonus report nor a
    // skin change.
    const Case cases[] = {
        {"150 stars", table, 150.0,
         {"Renovasi 1", "RatingBonus 1", "RatingBonus 2", "RatingBonus 3", "RatingBonus 4", "ChangeSkin 1 stored"},
         static_cast<double>(0.01f)},
        {"20 stars: no skin row reached", table, 20.0,
         {"Renovasi 1", "RatingBonus 1", "RatingBonus 2", "ChangeSkin 0 stored"}, static_cast<double>(0.01f)},
        {"no rating table", std::nullopt, 150.0, {"Renovasi 1"}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for every case: stars and calls of the previous one must be gone, and the next
        // Load() has to build a DataManager with this case's table.
        FreshInstall();
        tables.ratingUpgrades = c.ratingTable;
        Load();
        SetRatings(0, 0, 0, MoneyForStars(c.stars));
        dm->Prestige(0.0f);
        // The whole list is compared, so order counts too: the renovation first, then the reached
        // rows in table order, and the skin last.
        EXPECT_EQ(services.calls, c.calls);
        EXPECT_NEAR(dm->ratingMultiplier, dm->INIT_RATING_MULTIPLIER + c.addedShare, 1e-12);
    }
}

TEST_F(RatingsTest, FreeLevelsAreGrantedAfterEveryRenovation) {
    // For type 3 the effect is a number of levels given to the named floor. With 100 stars the
    // first two rows are reached and the third, at 101, is one short.
    tables.ratingUpgrades = Rows({R"({"milestone":50,"type":3,"floororder":2,"effect":10})",
                                  R"({"milestone":60,"type":3,"floororder":3,"effect":2.9})",
                                  R"({"milestone":101,"type":3,"floororder":1,"effect":5})"});
    Load();
    // 100 stars, all of them bonus, and no money: each renovation gives nothing new.
    SetRatings(100, 100, 0, 0);
    // Two rounds, because the levels are granted at each renovation and not only when a milestone
    // is first passed.
    for (int renovation = 1; renovation <= 2; ++renovation) {
        SCOPED_TRACE(renovation);
        // The grant comes after the reset: floor 2 ends with 10, not with 37 or 47.
        FloorAt(2).owned = 37;
        FloorAt(1).owned = 12;
        // The bonus multiplies newly earned stars. There are none, so the count stays at 100.
        dm->Prestige(1.0f);
        EXPECT_NEAR(dm->localSave.currentRatings, 100.0, 1e-9);
        EXPECT_EQ(FloorAt(2).owned, 10);
        EXPECT_EQ(FloorAt(3).owned, 2) << "the effect is truncated";
        EXPECT_EQ(FloorAt(1).owned, 0) << "its row is not reached";
        Load();
        EXPECT_EQ(FloorAt(2).owned, 10) << "the free levels were saved";
    }
}

TEST_F(RatingsTest, DuringTheTutorialARenovationGivesExactlyFiftyStars) {
    // By the normal formula these amounts would give 0, 150 and about 949 stars. The tutorial
    // overrides all three, and the bonus of 3.0 passed below as well.
    for (double money : {0.0, 1e15, 4e16}) {
        SCOPED_TRACE(money);
        FreshInstall();
        services.tutorial = true;
        Load();
        SetRatings(0, 0, 0, money);
        dm->Prestige(3.0f);
        EXPECT_DOUBLE_EQ(dm->localSave.currentRatings, 50.0);
        // All 50 are booked as bonus, so later renovations don't subtract them from the stars that
        // money has earned.
        EXPECT_DOUBLE_EQ(dm->localSave.lifetimeRatingBonus, 50.0);
        EXPECT_DOUBLE_EQ(dm->localSave.moneyTotalsOnLastPrestige, money);
    }
}

TEST_F(RatingsTest, TwoRenovationsInARow) {
    Load();
    SetRatings(0, 0, 0, 1e15);
    dm->Prestige(0.0f);
    Load();
    // Lifetime money is still 10^15, so this renovation is worth 150 - 150 = 0 stars but is
    // counted and reported all the same.
    dm->Prestige(0.0f);
    EXPECT_NEAR(dm->localSave.currentRatings, 150.0, 1e-9) << "the second one had no new money";
    EXPECT_EQ(dm->localSave.totalPrestige, 2);
    // Still 10^15 and not twice that, because the first renovation emptied the run's total.
    EXPECT_DOUBLE_EQ(dm->localSave.moneyTotalsOnLastPrestige, 1e15);
    EXPECT_TRUE(services.Called("Renovasi 1"));
    EXPECT_TRUE(services.Called("Renovasi 2"));
    Load();
    EXPECT_EQ(dm->localSave.totalPrestige, 2);
    EXPECT_NEAR(dm->GetNextPrestigeRatings(), 0.0, 1e-9);
}

TEST_F(RatingsTest, NoForecastWithoutStars) {
    Load();
    // A producing tower, so only the missing stars can stop the forecast.
    FloorAt(1).owned = 1;
    FloorAt(1).initialRevenue = 1e12;
    HostOf(1).level = 1;
    HostOf(1).working = true;
    SetRatings(0, 0, 0, 0);
    // An arbitrary marker: finding it unchanged afterwards shows that the forecast ended before it
    // touched the interval.
    dm->forecastInterval = 123.0f;
    dm->StartRatingForecast();
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(dm->forecastInterval, 123.0f);
    EXPECT_FALSE(dm->isForecasting);

    // The check must stop before its comparison as well. Worth 0 against half of 0 would otherwise
    // pass as worthwhile and cancel the notification.
    dm->CheckForRatingForecast();
    EXPECT_TRUE(services.calls.empty()) << "neither planned nor cancelled";
    EXPECT_EQ(dm->forecastInterval, 123.0f);
}

// The check run at every start, focus change and quit, on one producing tower (a renovation
// worth 20 of 100 stars reaches 50 in the 9th hour): without stars it leaves the notice alone
// whatever the money would give, since 0 >= 0 must not withdraw anything.
TEST_F(RatingsTest, TheForecastCheckActsOnlyForAPlayerHoldingStars) {
    struct Case {
        const char* name;
        double stars;
        double starsForMoney; // what a renovation now would give
        std::vector<std::string> calls;
    };
    // Half of the stars held is the threshold. With 100 stars, 60 reaches 50 and cancels, while 20
    // falls short and starts the forecast. The first three cases would all pass the comparison, so
    // only the test for stars above zero keeps them silent.
    const Case cases[] = {
        {"no stars, no money", 0, 0, {}},
        {"no stars, a renovation worth 60", 0, 60, {}},
        {"a negative count from a damaged save", -10, 60, {}},
        {"100 stars, worth 60: already worthwhile", 100, 60, {"CancelTimeToPrestige"}},
        {"100 stars, worth 20: forecast to the 9th hour", 100, 20, {"TimeToPrestige 32400"}},
    };
    Load();
    FloorAt(1).owned = 1;
    FloorAt(1).initialRevenue = 1e10;
    HostOf(1).level = 1;
    HostOf(1).working = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.calls.clear();
        // All stars are passed as bonus, so none is subtracted and the renovation is worth exactly
        // starsForMoney.
        SetRatings(c.stars, c.stars, 0, MoneyForStars(c.starsForMoney));
        dm->CheckForRatingForecast();
        EXPECT_EQ(services.calls, c.calls);
    }
}

// The forecast says in the log how it ended: the goal and the hours it takes, or that a week is
// not enough.
TEST_F(RatingsTest, TheForecastWritesHowItEndedToTheLog) {
    struct Case {
        const char* name;
        double revenue;   // the one hosted floor's, per second at level 1
        const char* line; // expected in the log
    };
    const Case cases[] = {
        {"reached in the 9th hour", 1e10, "Time to achieve rating 50.0 = 32400"},
        {"not within seven days", 1.0, "Notif more than 7 days"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        FloorAt(1).owned = 1;
        FloorAt(1).initialRevenue = c.revenue;
        HostOf(1).level = 1;
        HostOf(1).working = true;
        SetRatings(100, 100, 0, MoneyForStars(20.0));
        LogCapture log;
        dm->StartRatingForecast();
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
}

TEST_F(RatingsTest, ARenovationAlreadyWorthHalfTheStarsCancelsTheNotification) {
    Load();
    // The held stars are all bonus, so the renovation is worth the full 60, above the 50 that is
    // half of 100.
    SetRatings(100, 100, 0, MoneyForStars(60.0));
    dm->forecastInterval = 123.0f;
    dm->CheckForRatingForecast();
    EXPECT_EQ(services.calls, std::vector<std::string>{"CancelTimeToPrestige"});
    EXPECT_NEAR(dm->currentNextRating, 60.0, 1e-9);
    EXPECT_DOUBLE_EQ(dm->expectedRating, 50.0);
    EXPECT_EQ(dm->forecastInterval, 123.0f) << "no forecast was run";
}

// 100 stars held and a renovation worth 20 now: the forecast looks for the first whole hour at
// which it would be worth 50, i.e. lifetime money of 10^15 / 9. One hosted floor of level 1 with a
// 10 s cycle and revenue R per level earns 360 cycles an hour of R * (100 * 0.02 + 1) = 3R each,
// so the hour is the first h with 1080 * R * h >= 10^15 / 9 - 10^15 * (20 / 150)^2 = 9.333e13.
TEST_F(RatingsTest, TheForecastSchedulesAtTheFirstWholeHourWorthHalfTheStars) {
    struct Case {
        const char* name;
        int owned;
        double revenue;
        std::string call;
        float interval;
    };
    // The interval advances in steps of 3600 s: 9 hours are 32400 and 168 hours 604800. When no
    // hour suffices it is left one step beyond the last one tried, 169 * 3600 = 608400, and the
    // notification is withdrawn.
    const Case cases[] = {
        {"8.64 hours: the 9th", 1, 1e10, "TimeToPrestige 32400", 32400.0f},
        {"167.5 hours: the last one tried", 1, 5.16e8, "TimeToPrestige 604800", 604800.0f},
        {"172.8 hours: beyond a week", 1, 5e8, "CancelTimeToPrestige", 608400.0f},
        {"a tower producing nothing tries all 168", 0, 1e10, "CancelTimeToPrestige", 608400.0f},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is loaded once for all cases, so calls, levels, revenue and stars are set
        // anew in each pass.
        services.calls.clear();
        FloorAt(1).owned = c.owned;
        FloorAt(1).initialRevenue = c.revenue;
        HostOf(1).level = 1;
        HostOf(1).working = true;
        SetRatings(100, 100, 0, MoneyForStars(20.0));
        dm->CheckForRatingForecast();
        EXPECT_EQ(services.calls, std::vector<std::string>{c.call});
        // Whole numbers of this size are exact in a float, so plain equality is enough.
        EXPECT_EQ(dm->forecastInterval, c.interval);
        EXPECT_FALSE(dm->isForecasting);
        // Only a scheduled forecast has reached the threshold, half of the 100 stars, so the value
        // is checked in those cases alone.
        if (c.call != "CancelTimeToPrestige") {
            EXPECT_GE(dm->forecastedRating, 50.0);
        }
    }
}

TEST_F(RatingsTest, TheForecastCountsAManualFloorsRunningCycleOnce) {
    Load();
    // No host: the cycle already running counts once, and one hour is enough to finish it.
    FloorAt(1).owned = 1;
    FloorAt(1).initialRevenue = 1e15;
    // Halfway through the 10 s cycle; the remaining 5 s fit easily into the first hour tried.
    FloorAt(1).timer = 5.0f;
    SetRatings(100, 100, 0, MoneyForStars(20.0));
    dm->CheckForRatingForecast();
    EXPECT_EQ(services.calls, std::vector<std::string>{"TimeToPrestige 3600"});
    // One cycle with the star factor, 1e15 * 3 = 3e15. Repeating it as for a hosted floor, 360
    // times an hour, would give 1.08e18. The money already earned, about 1.8e13, isn't part of
    // this figure either, or the tolerance would be exceeded.
    EXPECT_NEAR(dm->forecastedRevenue, 1e15 * (100.0 * dm->INIT_RATING_MULTIPLIER + 1.0), 1e3);
}

} // namespace
} // namespace lumo::test
