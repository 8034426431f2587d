// Prices, revenue, the speed/revenue split, milestone queries and host levels of the records.
#include "support/EconomyFixture.h"

#include "economy/Currency.h"
#include "economy/Multiplier.h"

#include <cmath>
#include <memory>
#include <optional>

namespace lumo::test {
namespace {

// Exercises the economy records directly, calling floors, hosts, milestones and the currency
// without stepping a production cycle. Each test starts from the tower loaded in SetUp, writes
// fields such as the owned levels or the balance straight into the shared records, and then checks
// what the record's own methods return or change. Money() is the balance that purchases and host
// levels draw on. Derived factors are stored in the floor, so a changed input shows up only after
// a registration, a purchase or an explicit recalculation.
class FloorTest : public EconomyTest {
protected:
    // A loaded tower with no tables: the records alone, multipliers neutral.
    void SetUp() override { Load(); }

    // The floor is passed both as the one whose level is counted and as the only target. Nothing
    // is registered here: the caller keeps ownership and hands the raw pointer to
    // RegisterMultiplier or AddUnlock.
    std::unique_ptr<FloorUnlock> Milestone(Floor& floor, int level, float factor) {
        return std::make_unique<FloorUnlock>(&floor, level, factor, std::vector<Floor*>{&floor});
    }
};

TEST_F(FloorTest, PriceOfNextLevelsIsTheGeometricSum) {
    Floor& f = FloorAt(1);
    EXPECT_EQ(f.GetTotalCostForNextBuy(0), 0.0);
    // Zero levels cost nothing, yet the request is refused, so a price within the balance is not
    // enough to make an amount buyable.
    EXPECT_FALSE(f.CanBuy(0));
    EXPECT_NEAR(f.GetTotalCostForNextBuy(1), 100.0, 1e-4);
    // Works out to about 1381.65. The tolerance is wider than rounding needs because the floor
    // holds its growth factor as a float, while 1.07 here is a double.
    EXPECT_NEAR(f.GetTotalCostForNextBuy(10), 100.0 * (std::pow(1.07, 10) - 1.0) / 0.07, 0.01);
    EXPECT_GT(f.GetTotalCostForNextBuy(10), 1381.0);
    f.owned = 5;
    // The price of level k+1 alone is initialPrice * p^k.
    EXPECT_NEAR(f.GetTotalCostForNextBuy(1), 100.0 * std::pow(static_cast<double>(1.07f), 5), 1e-6);
}

TEST_F(FloorTest, APriceMultiplierOfOneCanNeverBeBought) {
    Floor& f = FloorAt(1);
    // A ratio of 1 turns the geometric sum into 0 / 0, which is NaN. Comparisons with NaN are
    // false, so even the huge balance below does not make the level affordable.
    f.priceMultiplier = 1.0f;
    Money() = 1e300;
    EXPECT_TRUE(std::isnan(f.GetTotalCostForNextBuy(1)));
    EXPECT_FALSE(f.CanBuy(1));
    EXPECT_FALSE(f.Buy(1));
    EXPECT_EQ(f.owned, 0);
    EXPECT_EQ(Money(), 1e300);
}

TEST_F(FloorTest, BuyPaysFromTheBalanceAndReportsTheFirstPurchaseOnce) {
    Floor& f = FloorAt(2);
    Money() = 150.0;
    // Set apart from the balance to show that spending lowers the amount only and leaves the
    // running total at 500.
    records.primaryCurrency().totalAmount = 500.0;
    EXPECT_FALSE(f.Buy(2)) << "two levels cost about 207";
    EXPECT_EQ(f.owned, 0);
    EXPECT_EQ(Money(), 150.0);
    EXPECT_TRUE(f.Buy(1));
    EXPECT_EQ(f.owned, 1);
    EXPECT_DOUBLE_EQ(Money(), 50.0);
    EXPECT_EQ(records.primaryCurrency().totalAmount, 500.0);
    Money() = 1000.0;
    EXPECT_TRUE(f.Buy(1));
    // Two purchases succeeded, from 0 to 1 and from 1 to 2, but only the one that opened the floor
    // is reported; the refused attempt left no call either.
    EXPECT_EQ(services.calls, std::vector<std::string>{"FloorUnlock 2"});
}

TEST_F(FloorTest, FactorsGoToSpeedUntilTheCycleIsShorterThanAFifthOfASecond) {
    Floor& f = FloorAt(1);
    f.SetDuration(1.0f);
    // Above every milestone level used below, so all four factors count and only the cycle length
    // decides where each goes.
    f.owned = 100;
    std::vector<std::unique_ptr<FloorUnlock>> milestones;
    for (int level : {10, 20, 30, 40}) {
        milestones.push_back(Milestone(f, level, 2.0f));
        f.RegisterMultiplier(milestones.back().get());
    }
    // 1 s -> 0.5 -> 0.25 -> 0.125: the third factor is applied at 0.25 s (still >= 0.2) and takes
    // the cycle below the line; the fourth then meets 0.125 s and goes to revenue.
    EXPECT_FLOAT_EQ(f.speedMultiplier, 8.0f);
    EXPECT_DOUBLE_EQ(f.revenueMultiplier, 2.0);
    EXPECT_FLOAT_EQ(f.Duration(), 0.125f);
}

TEST_F(FloorTest, RatingUpgradesAlwaysMultiplyRevenue) {
    Floor& f = FloorAt(1);
    dm->localSave.currentRatings = 5.0;
    // Keeps the ratings themselves from adding revenue, so the 3.0 below comes from the upgrade
    // alone.
    dm->ratingMultiplier = 0.0;
    RatingUpgrade upgrade(&dm->localSave, 1.0, 3.0f);
    f.RegisterMultiplier(&upgrade);
    EXPECT_FLOAT_EQ(f.speedMultiplier, 1.0f);
    EXPECT_DOUBLE_EQ(f.revenueMultiplier, 3.0);
    dm->localSave.currentRatings = 0.5;
    f.CalculateMultiplier();
    EXPECT_DOUBLE_EQ(f.revenueMultiplier, 1.0) << "below its star milestone it drops out";
    // The upgrade is a local object, so the floor has to let go of its pointer before the test
    // returns.
    f.ClearMultiplier();
}

TEST_F(FloorTest, RatingsAndThePaidMultiplierScaleRevenue) {
    Floor& f = FloorAt(1);
    dm->localSave.currentRatings = 10.0;
    dm->ratingMultiplier = static_cast<double>(0.02f);
    dm->localSave.paidMultiplier = 2.0;
    f.CalculateMultiplier();
    // Ten ratings at 0.02 each give 1 + 0.2 = 1.2, and the paid multiplier doubles that to 2.4.
    EXPECT_NEAR(f.revenueMultiplier, 2.4, 1e-6);
}

TEST_F(FloorTest, TheBoostTriplesRevenueUnlessAskedWithout) {
    Floor& f = FloorAt(1);
    f.owned = 4;
    EXPECT_DOUBLE_EQ(f.GetGeneratedCurrency(true), 40.0);
    dm->localSave.multiplierTimeRemainings = 10;
    EXPECT_DOUBLE_EQ(f.GetGeneratedCurrency(true), 120.0);
    EXPECT_DOUBLE_EQ(f.GetGeneratedCurrency(false), 40.0);
    // The rate includes the boost: 120 a cycle spread over 10 s.
    EXPECT_DOUBLE_EQ(f.GetCurrencyGeneratedPerSecond(), 12.0);
    f.owned = 0;
    EXPECT_EQ(f.GetGeneratedCurrency(true), 0.0);
}

TEST_F(FloorTest, MilestoneQueries) {
    Floor& f = FloorAt(1);
    std::vector<std::unique_ptr<FloorUnlock>> milestones;
    for (int level : {10, 25, 50}) {
        milestones.push_back(Milestone(f, level, 2.0f));
        f.AddUnlock(milestones.back().get());
    }
    // latestId counts from 1, with 0 for none. In the last row it is 0 while the pointer query
    // still returns the level 10 milestone, so the two answers cannot be used interchangeably.
    struct Case { int owned, count, previous, next, latestId; int latestLevel; };
    const Case cases[] = {
        {5, 0, 0, 10, 1, 10},   // none reached: the first milestone stands in for "latest"
        {10, 1, 10, 25, 1, 10},
        {30, 2, 25, 50, 2, 25},
        {60, 0, 0, 0, 0, 10},   // all reached: every query falls back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        f.owned = c.owned;
        EXPECT_EQ(f.unlockedMilestoneCount(), c.count);
        EXPECT_EQ(f.previousMilestone(), c.previous);
        EXPECT_EQ(f.GetPreviousMilestoneAtLevel(c.owned), c.previous);
        EXPECT_EQ(f.nextMilestone(), c.next);
        EXPECT_EQ(f.GetNextMilestoneAtLevel(c.owned), c.next);
        EXPECT_EQ(f.GetLatestUnlockIdOnLevel(c.owned), c.latestId);
        ASSERT_NE(f.GetLatestUnlockOnLevel(c.owned), nullptr);
        EXPECT_EQ(f.GetLatestUnlockOnLevel(c.owned)->level, c.latestLevel);
    }
    f.ClearMilestone();
    EXPECT_EQ(f.GetLatestUnlockOnLevel(5), nullptr);
    EXPECT_EQ(f.GetLatestUnlockIdOnLevel(5), 0);
}

TEST_F(FloorTest, AMilestoneOverNoFloorsIsAlwaysUnlocked) {
    FloorUnlock none(std::vector<Floor*>{}, 1000, 2.0f, {});
    // With no floor to fall short, the condition holds vacuously and the level of 1000 is never
    // put to the test.
    EXPECT_TRUE(none.Unlocked());
}

TEST_F(FloorTest, HostLevelsArePaidInOrderAndStopAtTheLast) {
    FloorHost& host = HostOf(1);
    FloorHostUpgrade first(&host, 50.0, 2.0f, 1, std::vector<Floor*>{&FloorAt(1)});
    FloorHostUpgrade second(&host, 500.0, 2.0f, 2, std::vector<Floor*>{&FloorAt(1)});
    host.RegisterUpgrade(&first);
    host.RegisterUpgrade(&second);
    Money() = 100.0;
    EXPECT_EQ(host.GetNextLevelUpPrice(), 50.0);
    EXPECT_TRUE(host.LevelUp());
    EXPECT_EQ(host.level, 1);
    EXPECT_FALSE(host.working) << "hiring is the controller's business";
    EXPECT_DOUBLE_EQ(Money(), 50.0);
    // The 50 left over does not cover the second level's 500.
    EXPECT_FALSE(host.canLevelUp());
    EXPECT_FALSE(host.LevelUp());
    Money() = 1000.0;
    EXPECT_TRUE(host.LevelUp());
    EXPECT_EQ(host.GetNextUpgrade(), nullptr);
    // A price of 0 here means there is no further level, not a free one; canLevelUp still refuses
    // with 500 in the balance.
    EXPECT_EQ(host.GetNextLevelUpPrice(), 0.0);
    EXPECT_FALSE(host.canLevelUp());
    EXPECT_FALSE(host.LevelUp());
    EXPECT_EQ(host.level, 2);
    host.ClearUpgrades();
    EXPECT_EQ(host.GetNextLevelUpPrice(), 0.0);
}

// A second tower in the same process (the balance simulator beside a running game) whose service is
// not the instance: its records read and recalculate their own tower, and stop asking it once it is gone.
TEST_F(FloorTest, RecordsAskTheTowerTheyAreBoundToNotTheInstance) {
    TempFolder otherFolder;
    const std::unique_ptr<PreferenceStore> otherStore = PreferenceStore::Open(otherFolder.Path() / "prefs.sqlite");
    std::string error;
    std::optional<RecordSet> other = RecordSet::FromJson(TowerRecordsJson(2), &error);
    ASSERT_TRUE(other.has_value()) << error;
    auto otherDm = std::make_unique<DataManager>(*otherStore, clock, tables);
    ASSERT_EQ(DataManager::Instance(), dm.get());
    // The records are declared before the second manager and bound to its save before Start, so
    // they outlive it and can be checked after it is destroyed.
    other->BindTo(otherDm->localSave);
    otherDm->Start();
    Floor& theirs = *otherDm->localSave.floors[1];
    Floor& ours = FloorAt(2);
    theirs.owned = 2;
    ours.owned = 2;
    otherDm->localSave.multiplierTimeRemainings = 30;
    otherDm->localSave.paidMultiplier = 2.0;
    otherDm->localSave.primaryCurrency->amount = 1e6;

    // Two levels make 20 and the boost triples it to 60. The paid multiplier set above is not in
    // yet, because nothing has recalculated this tower.
    EXPECT_DOUBLE_EQ(theirs.GetGeneratedCurrency(true), 3.0 * 20.0);
    EXPECT_DOUBLE_EQ(ours.GetGeneratedCurrency(true), 20.0) << "the instance has no boost running";
    ASSERT_TRUE(theirs.Buy(1));
    EXPECT_DOUBLE_EQ(theirs.revenueMultiplier, 2.0) << "the purchase recalculated its own tower";
    EXPECT_DOUBLE_EQ(otherDm->localSave.floors[0]->revenueMultiplier, 2.0);
    EXPECT_DOUBLE_EQ(ours.revenueMultiplier, 1.0);

    otherDm.reset();
    EXPECT_EQ(theirs.economy, nullptr);
    // Three levels make 30, and the stored revenue multiplier of 2 survives the manager; only the
    // boost, which is looked up through it, is lost.
    EXPECT_DOUBLE_EQ(theirs.GetGeneratedCurrency(true), 2.0 * 30.0) << "no boost without a tower";
    EXPECT_EQ(ours.economy, dm.get());
}

TEST_F(FloorTest, CurrencyAddAndSubtract) {
    Currency& c = records.primaryCurrency();
    c.Add(10.0);
    c.AddFromDroneAds(5.0);
    c.Subtract(20.0);
    EXPECT_DOUBLE_EQ(c.amount, -5.0) << "no lower bound: callers check first";
    // Both kinds of income count towards the total, 10 + 5, and the subtraction does not reduce
    // it.
    EXPECT_DOUBLE_EQ(c.totalAmount, 15.0);
    c.Reset();
    EXPECT_EQ(c.amount, 0.0);
    EXPECT_EQ(c.totalAmount, 0.0);
}

} // namespace
} // namespace lumo::test
