// The production cycle of one floor: the fixed-step tick, the tap, level purchases, the maximum
// affordable buy and hiring the host.
#include "support/EconomyFixture.h"

#include "economy/Currency.h"
#include "economy/FloorCycle.h"
#include "platform/scene/Time.h"

#include <cmath>

namespace lumo::test {
namespace {

// A step length that float sums hold exactly, so "after 3 s" means the 192nd step.
constexpr float kExactStep = 1.0f / 64.0f;
// The step the game ships with, which float sums do not hold exactly (50 of them fall short of 1 s).
const float kShippedStep = Time{}.fixedDeltaTime;

// Each test holds the idle flag itself and passes it by reference to FloorCycle, which reads and
// changes it, while timer, level and host state live in the floor. A test prepares a floor with
// Ready, sets the timer, host and money where they matter, then drives it with Tap, BuyLevels or
// HireHost, usually followed by Steps. SetUp loads first because Ready works on the loaded
// DataManager.
class FloorCycleTest : public EconomyTest {
protected:
    void SetUp() override { Load(); }

    // A floor of `owned` levels with a base cycle of `seconds` and no factors (10 per level a cycle).
    Floor& Ready(int order, float seconds, int owned) {
        // The recalculation comes last, since the split of factors between speed and revenue
        // depends on the cycle length. Only duration and level are set here, so a loop that reuses
        // one floor sets the timer, host and balance itself.
        Floor& floor = FloorAt(order);
        floor.SetDuration(seconds);
        floor.owned = owned;
        dm->CalculateAllFloorMultipliers();
        return floor;
    }

    // Both fields are needed: a host with a level but working false is hired and resting. Setting
    // them directly spends no money and needs no upgrade table.
    void MakeHostWork(int order) {
        HostOf(order).level = 1;
        HostOf(order).working = true;
    }

    // Runs `steps` fixed steps, adding up what was credited and how often the floor stopped.
    struct Run {
        double credited = 0.0;
        int popUps = 0;
        std::vector<int> paidAt; // 1-based steps that paid
    };
    // The idle flag is the caller's, so a second call carries on from where the first one stopped.
    // Counting from 1 makes a step number times the step length equal the elapsed time: step 192
    // of 1/64 s ends at 3 s.
    Run Steps(Floor& floor, bool& idle, float delta, int steps) {
        Run run;
        for (int i = 1; i <= steps; ++i) {
            const FloorStepResult r = FloorCycle::Step(floor, idle, delta);
            run.credited += r.credited;
            if (r.becameIdle) ++run.popUps;
            if (r.finishedCycle) run.paidAt.push_back(i);
        }
        return run;
    }
};

// A 3 s floor of level 1 (10 a cycle), tapped once, with or without a working host.
TEST_F(FloorCycleTest, ANormalFloorPaysWholeCyclesAndStopsWithoutAWorkingHost) {
    struct Case {
        const char* name;
        bool host;
        float delta;
        int steps;
        double cycles;
        float timer;
        bool idle;
        int popUps;
    };
    const Case cases[] = {
        {"just short of 3 s", false, kExactStep, 191, 0, 191 * kExactStep, false, 0},
        {"3 s: one cycle, then idle", false, kExactStep, 192, 1, 0.0f, true, 1},
        {"idle floors wait for a tap", false, kExactStep, 640, 1, 0.0f, true, 1},
        {"a long step still pays whole cycles", false, 7.0f, 1, 2, 0.0f, true, 1},
        {"host: the remainder carries", true, 1.25f, 3, 1, 0.75f, false, 0},
        {"host: every 3 s", true, 1.25f, 10, 4, 0.5f, false, 0},
        {"host: a long step", true, 7.0f, 1, 2, 1.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor& floor = Ready(1, 3.0f, 1);
        floor.timer = 0.0f;
        HostOf(1).level = c.host ? 1 : 0;
        HostOf(1).working = c.host;
        Money() = 0.0;
        bool idle = true;
        FloorCycle::Tap(floor, idle);
        ASSERT_FALSE(idle);
        const Run run = Steps(floor, idle, c.delta, c.steps);
        EXPECT_DOUBLE_EQ(run.credited, 10.0 * c.cycles);
        EXPECT_DOUBLE_EQ(Money(), 10.0 * c.cycles);
        EXPECT_FLOAT_EQ(static_cast<float>(floor.timer), c.timer);
        EXPECT_EQ(idle, c.idle);
        EXPECT_EQ(run.popUps, c.popUps);
    }
}

// 400 steps are 6.25 s, longer than two cycles, yet an idle floor earns nothing and its timer does
// not even start. The tap then needs a full 192 steps, so no waiting time is credited afterwards.
TEST_F(FloorCycleTest, AStoppedFloorMovesNoFurtherUntilTapped) {
    Floor& floor = Ready(1, 3.0f, 1);
    bool idle = true;
    EXPECT_EQ(Steps(floor, idle, kExactStep, 400).credited, 0.0);
    EXPECT_EQ(floor.timer, 0.0f);
    FloorCycle::Tap(floor, idle);
    EXPECT_DOUBLE_EQ(Steps(floor, idle, kExactStep, 192).credited, 10.0);
}

// Over one second of exact steps: cycles above 0.2 s pay per cycle, the rest once per second.
TEST_F(FloorCycleTest, FloorsOfAFifthOfASecondOrLessPayOncePerSecond) {
    struct Case {
        float cycle;
        std::vector<int> paidAt;
        double paidEach;
    };
    // A cycle of exactly 0.2f already belongs to the once-per-second group. It pays 10 / 0.2,
    // about 50, at step 64, while 0.25 s pays 10 at every 16th step. The divisor is the float
    // widened to double, so the expected value carries the same rounding as the floor's duration.
    const Case cases[] = {
        {0.25f, {16, 32, 48, 64}, 10.0},
        {0.2f, {64}, 10.0 / static_cast<double>(0.2f)},
        {0.1f, {64}, 10.0 / static_cast<double>(0.1f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycle);
        Floor& floor = Ready(1, c.cycle, 1);
        floor.timer = 0.0f;
        MakeHostWork(1);
        bool idle = false;
        const Run run = Steps(floor, idle, kExactStep, 64);
        EXPECT_EQ(run.paidAt, c.paidAt);
        EXPECT_NEAR(run.credited, c.paidEach * static_cast<double>(c.paidAt.size()), 1e-9);
        EXPECT_FALSE(idle);
        EXPECT_EQ(floor.timer, 0.0f);
    }
}

TEST_F(FloorCycleTest, ATenthOfASecondFloorWithAHostPaysTenCyclesEverySecondOfFixedSteps) {
    Floor& floor = Ready(1, 0.1f, 3);
    MakeHostWork(1);
    const double cycle = floor.GetGeneratedCurrency(true);
    bool idle = false;
    double paid = 0.0;
    std::vector<int> paidAt;
    constexpr float kStep = 0.02f;
    for (int i = 1; i <= 600; ++i) {
        const FloorStepResult r = FloorCycle::Step(floor, idle, kStep);
        if (r.finishedCycle) {
            paidAt.push_back(i);
            EXPECT_NEAR(r.credited, cycle * 10.0, 1e-5) << "step " << i;
            EXPECT_EQ(floor.timer, 0.0f) << "the part beyond one second is dropped";
        }
        paid += r.credited;
    }
    ASSERT_EQ(paidAt.size(), 12u);
    // A payment each time the timer reaches one second: never sooner, never a step later.
    int previous = 0;
    for (int step : paidAt) {
        EXPECT_EQ(step - previous, 50) << "step " << step;
        previous = step;
    }
    EXPECT_DOUBLE_EQ(Money(), paid);
    EXPECT_FALSE(idle);
}

// A minute of the shipped fixed step: a cycle of d seconds ends on the step where d is reached, so
// a hosted floor pays 60 / d times (a fast floor once a second), a step apart of d / step each
// time, and a floor without a host pays once on that step and waits.
TEST_F(FloorCycleTest, AtTheShippedStepACycleEndsOnTheStepThatReachesItsTime) {
    struct Case {
        float cycle;
        bool host;
        int payouts;   // in 60 s
        int firstStep; // 1-based step of the first payout
        int apart;     // steps between payouts (0: not evenly spaced, or a single payout)
    };
    const Case cases[] = {
        {0.1f, true, 60, 50, 50},  {0.25f, true, 240, 13, 0}, {1.0f, true, 60, 50, 50},
        {3.0f, true, 20, 150, 150}, {6.0f, true, 10, 300, 300}, {12.0f, true, 5, 600, 600},
        {0.1f, false, 1, 50, 0},   {1.0f, false, 1, 50, 0},    {12.0f, false, 1, 600, 0},
    };
    const int minute = static_cast<int>(std::lround(60.0 / static_cast<double>(kShippedStep)));
    ASSERT_EQ(minute, 3000) << "the shipped step is expected to be 0.02 s";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cycle << (c.host ? " s, hosted" : " s, no host"));
        Floor& floor = Ready(1, c.cycle, 1);
        floor.timer = 0.0f;
        HostOf(1).level = c.host ? 1 : 0;
        HostOf(1).working = c.host;
        Money() = 0.0;
        const double perPayout = c.cycle > 0.2f ? 10.0 : 10.0 / static_cast<double>(c.cycle);
        bool idle = false;
        const Run run = Steps(floor, idle, kShippedStep, minute);
        EXPECT_EQ(static_cast<int>(run.paidAt.size()), c.payouts);
        if (run.paidAt.empty()) continue;
        EXPECT_EQ(run.paidAt.front(), c.firstStep);
        if (c.apart > 0) {
            std::vector<int> expected;
            for (int i = 0; i < c.payouts; ++i) expected.push_back(c.firstStep + i * c.apart);
            EXPECT_EQ(run.paidAt, expected);
        }
        EXPECT_NEAR(Money(), perPayout * c.payouts, 1e-6 * perPayout * c.payouts);
        EXPECT_EQ(idle, !c.host);
    }
}

// The long cycles run for tens of thousands of steps: a float sum of them drifted by dozens of steps
// (a 600 s cycle ended 0.6 s early, one of 20,000 s some 400 steps late).
TEST_F(FloorCycleTest, LongCyclesEndOnTheStepThatReachesTheirTime) {
    const float cycles[] = {45.0f, 90.0f, 180.0f, 300.0f, 600.0f, 3600.0f, 20000.0f};
    for (const float cycle : cycles) {
        SCOPED_TRACE(testing::Message() << cycle << " s, hosted");
        Floor& floor = Ready(1, cycle, 1);
        floor.timer = 0.0;
        HostOf(1).level = 1;
        HostOf(1).working = true;
        const int perCycle = static_cast<int>(std::lround(static_cast<double>(cycle) / static_cast<double>(kShippedStep)));
        bool idle = false;
        const Run run = Steps(floor, idle, kShippedStep, 2 * perCycle);
        EXPECT_EQ(run.paidAt, (std::vector<int>{perCycle, 2 * perCycle}));
    }
}

// 200 steps are 3.125 s, enough for three payments if the floor kept running. Only step 64 pays,
// ten cycles of 10, and the stop is reported once although idle steps follow.
TEST_F(FloorCycleTest, AFastFloorWithoutAWorkingHostPaysOneSecondThenStops) {
    Floor& floor = Ready(1, 0.1f, 1);
    bool idle = false;
    const Run run = Steps(floor, idle, kExactStep, 200);
    EXPECT_EQ(run.paidAt, std::vector<int>{64});
    EXPECT_EQ(run.popUps, 1);
    EXPECT_NEAR(run.credited, 100.0, 1e-5);
    EXPECT_TRUE(idle);
    EXPECT_EQ(floor.timer, 0.0f);
}

TEST_F(FloorCycleTest, TheTapStartsAnOpenFloorAndWakesAHiredHost) {
    struct Case {
        const char* name;
        int owned;
        int hostLevel;
        bool hostWorking;
        bool idleAfter;
        bool workingAfter;
        bool woke;
    };
    const Case cases[] = {
        {"not open yet", 0, 0, false, true, false, false},
        {"open, no host", 4, 0, false, false, false, false},
        {"hired host resting", 4, 2, false, false, true, true},
        {"hired host already working", 4, 2, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor& floor = Ready(2, 10.0f, c.owned);
        HostOf(2).level = c.hostLevel;
        HostOf(2).working = c.hostWorking;
        bool idle = true;
        const FloorTap tap = FloorCycle::Tap(floor, idle);
        EXPECT_EQ(tap.started, !c.idleAfter);
        EXPECT_EQ(tap.wokeHost, c.woke);
        EXPECT_EQ(idle, c.idleAfter);
        EXPECT_EQ(HostOf(2).working, c.workingAfter);
        EXPECT_EQ(floor.timer, 0.0f) << "a full cycle follows the tap";
    }
}

// Floors of 10 s, price 100 growing by 1.07 a level. Every row starts idle with 2 s on the timer
// and the host resting, so a purchase that should leave the floor alone shows it did.
TEST_F(FloorCycleTest, BuyingLevels) {
    struct Case {
        const char* name;
        int order, owned;
        double money;
        int amount;
        bool bought, gift, opened;
        int ownedAfter;
        double moneyAfter;
        bool idleAfter;
        std::vector<std::string> calls;
    };
    const double threeLevels = 100.0 * (std::pow(1.07, 3) - 1.0) / 0.07;
    const Case cases[] = {
        {"floor 1 opens for free", 1, 0, 0.0, 1, true, true, true, 1, 0.0, false, {}},
        {"floor 1 opens with one level whatever the amount", 1, 0, 5000.0, 10, true, true, true, 1, 5000.0, false, {}},
        {"floor 1 pays once it is open", 1, 1, 1000.0, 1, true, false, false, 2, 1000.0 - 107.0, true, {}},
        {"another floor pays to open", 2, 0, 130.0, 1, true, false, true, 1, 30.0, false, {"FloorUnlock 2"}},
        {"opening with several levels", 2, 0, 400.0, 3, true, false, true, 3, 400.0 - threeLevels, false,
         {"FloorUnlock 2"}},
        {"too little money to open", 2, 0, 99.0, 1, false, false, true, 0, 99.0, true, {}},
        {"too little money on an open floor", 2, 3, 50.0, 1, false, false, false, 3, 50.0, true, {}},
        {"an open floor is not started by a purchase", 2, 3, 1000.0, 1, true, false, false, 4,
         1000.0 - 100.0 * std::pow(1.07, 3), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.calls.clear();
        Floor& floor = Ready(c.order, 10.0f, c.owned);
        floor.timer = 2.0f;
        Money() = c.money;
        bool idle = true;
        const FloorPurchase purchase = FloorCycle::BuyLevels(floor, idle, c.amount);
        EXPECT_EQ(purchase.bought, c.bought);
        EXPECT_EQ(purchase.gift, c.gift);
        EXPECT_EQ(purchase.opened, c.opened);
        EXPECT_EQ(purchase.tap.started, c.opened && c.bought);
        EXPECT_EQ(floor.owned, c.ownedAfter);
        EXPECT_NEAR(Money(), c.moneyAfter, 1e-4);
        EXPECT_EQ(idle, c.idleAfter);
        EXPECT_EQ(floor.timer, 2.0f) << "a purchase never moves the cycle";
        EXPECT_EQ(services.calls, c.calls);
        floor.owned = 0;
        floor.timer = 0.0f;
    }
}

TEST_F(FloorCycleTest, AFloorJustLoadedWaitsOnlyWithoutAHostAndWithoutARunningCycle) {
    struct Case {
        const char* name;
        int hostLevel;
        bool working;
        float timer;
        bool idle;
    };
    const Case cases[] = {
        {"no host, no cycle", 0, false, 0.0f, true},
        {"no host, a cycle under way", 0, false, 4.0f, false},
        {"a hired host resting", 2, false, 0.0f, false},
        {"a hired host working", 1, true, 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor& floor = Ready(2, 10.0f, 3);
        HostOf(2).level = c.hostLevel;
        HostOf(2).working = c.working;
        floor.timer = c.timer;
        EXPECT_EQ(FloorCycle::IdleAfterLoad(floor), c.idle);
    }
}

// What the door, the bot and the purchase all count as the price.
TEST_F(FloorCycleTest, TheGiftCostsNothingAndEveryOtherPurchaseItsGeometricPrice) {
    struct Case {
        const char* name;
        int order, owned, amount;
        bool gift;
        double price;
    };
    const Case cases[] = {
        {"floor 1 closed", 1, 0, 1, true, 0.0},
        {"floor 1 closed, ten asked", 1, 0, 10, true, 0.0},
        {"floor 1 open", 1, 1, 1, false, 107.0},
        {"floor 2 closed", 2, 0, 1, false, 100.0},
        {"floor 2 closed, three asked", 2, 0, 3, false, 100.0 * (std::pow(1.07, 3) - 1.0) / 0.07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor& floor = Ready(c.order, 10.0f, c.owned);
        EXPECT_EQ(FloorCycle::IsGift(floor), c.gift);
        EXPECT_NEAR(FloorCycle::PurchasePrice(floor, c.amount), c.price, 1e-4);
        floor.owned = 0;
    }
}

// A purchase pays and then works every floor's multipliers out again, so a milestone it reaches is
// in force at once; the gift of floor 1's first level does neither.
class FloorMilestoneBuyTest : public FloorCycleTest {
protected:
    void SetUp() override {
        tables.floorUnlocks = Rows({R"({"floororder":1,"level":1,"multiplier":2,"targetorder":0})",
                                    R"({"floororder":2,"level":2,"multiplier":3,"targetorder":0})"});
        Load();
    }
};

TEST_F(FloorMilestoneBuyTest, APurchaseRecalculatesEveryFloorAndTheGiftDoesNot) {
    Floor& first = Ready(1, 10.0f, 0);
    Floor& second = Ready(2, 10.0f, 1);
    Money() = 1e6;
    bool idle = true;
    ASSERT_TRUE(FloorCycle::BuyLevels(first, idle, 1).gift);
    EXPECT_FLOAT_EQ(second.speedMultiplier, 1.0f) << "the gift recalculates nothing";
    ASSERT_TRUE(FloorCycle::BuyLevels(second, idle, 1).bought);
    // Both milestones are now reached and act on every floor.
    EXPECT_FLOAT_EQ(first.speedMultiplier, 6.0f);
    EXPECT_FLOAT_EQ(second.speedMultiplier, 6.0f);
}

TEST_F(FloorCycleTest, TheFreeFirstLevelStartsTheFirstCycleAtOnce) {
    Floor& floor = Ready(1, 3.0f, 0);
    Money() = 0.0;
    bool idle = true;
    ASSERT_TRUE(FloorCycle::BuyLevels(floor, idle, 1).bought);
    EXPECT_DOUBLE_EQ(Steps(floor, idle, kExactStep, 192).credited, 10.0);
    EXPECT_TRUE(idle);
}

// Floor 2: price 100 growing by 1.07 a level.
TEST_F(FloorCycleTest, TheMaximumBuyIsTheMostLevelsTheMoneyPaysForAndAtLeastOne) {
    struct Case {
        const char* name;
        int owned;
        double money;
        int expected;
    };
    // Three levels cost 100 + 107 + 114.49 = 321.49, and the fourth would need another 122.50.
    // From level 10 the next level costs about 196.72, and five of them about 1131. For a million,
    // 1.07^n may not exceed 701, which gives n = 96.
    const Case cases[] = {
        {"no money", 0, 0.0, 1},
        {"less than one level", 0, 50.0, 1},
        {"three levels (321.49) and a little more", 0, 331.49, 3},
        {"five levels from level 10 (about 1131) and a little more", 10, 1140.0, 5},
        {"a million", 0, 1e6, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor& floor = Ready(2, 10.0f, c.owned);
        Money() = c.money;
        const int32_t n = FloorCycle::MaxBuyAmount(floor);
        EXPECT_EQ(n, c.expected);
        EXPECT_FALSE(floor.CanBuy(n + 1));
        // The answer is at least 1 even when that one level is too dear, so callers still have to
        // check CanBuy. Balances below the first price of 100 are left out here for that reason.
        if (c.money >= 100.0) {
            EXPECT_TRUE(floor.CanBuy(n));
        }
    }
}

// SetUp replaces the inherited one instead of calling it, because the host table has to be filled
// in before Load reads it. Floor 1 gets two host levels, costing 50 and 500.
class FloorHostHireTest : public FloorCycleTest {
protected:
    void SetUp() override {
        tables.hostUpgrades = R"({"rows":[{"floororder":1,"hostlevel":1,"cost":50,"multiplier":2,"targetorder":1},)"
                              R"({"floororder":1,"hostlevel":2,"cost":500,"multiplier":2,"targetorder":1}]})";
        Load();
    }
};

// A balance equal to the price is enough. The factor of 2 goes to speed because 10 s is far above
// the 0.2 s line, so each cycle still pays 10 but ends every 320 steps.
TEST_F(FloorHostHireTest, HiringAHostStartsAWaitingFloorWithoutATap) {
    Floor& floor = Ready(1, 10.0f, 1);
    Money() = 50.0;
    bool idle = true;
    ASSERT_TRUE(FloorCycle::HireHost(floor, idle));
    EXPECT_EQ(HostOf(1).level, 1);
    EXPECT_TRUE(HostOf(1).working);
    EXPECT_FALSE(idle);
    EXPECT_DOUBLE_EQ(Money(), 0.0);
    EXPECT_FLOAT_EQ(floor.Duration(), 5.0f) << "the first host level makes the floor twice as fast";
    // Two 5 s cycles in 10 s, and still running.
    const Run run = Steps(floor, idle, kExactStep, 640);
    EXPECT_EQ(run.paidAt, (std::vector<int>{320, 640}));
    EXPECT_DOUBLE_EQ(run.credited, 20.0);
    EXPECT_FALSE(idle);
}

TEST_F(FloorHostHireTest, HiringIsRefusedWithoutTheMoneyOrPastTheLastLevel) {
    struct Case {
        const char* name;
        int level;
        double money;
    };
    // The third case has money to spare but no row for a third level, so the end of the table
    // alone refuses it. In each case level, working, idle and balance must come out untouched.
    const Case cases[] = {{"short of 50", 0, 49.99}, {"short of 500", 1, 499.0}, {"last level reached", 2, 1e9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor& floor = Ready(1, 10.0f, 1);
        HostOf(1).level = c.level;
        HostOf(1).working = false;
        Money() = c.money;
        bool idle = true;
        EXPECT_FALSE(FloorCycle::HireHost(floor, idle));
        EXPECT_EQ(HostOf(1).level, c.level);
        EXPECT_FALSE(HostOf(1).working);
        EXPECT_TRUE(idle);
        EXPECT_EQ(Money(), c.money);
    }
}

// The roof host: two levels at 1000 and 5000, each doubling every floor.
class GlobalHostHireTest : public FloorCycleTest {
protected:
    void SetUp() override {
        tables.hostUpgrades = R"({"rows":[{"floororder":0,"hostlevel":1,"cost":1000,"multiplier":2,"targetorder":0},)"
                              R"({"floororder":0,"hostlevel":2,"cost":5000,"multiplier":2,"targetorder":0}]})";
        Load();
    }
};

TEST_F(GlobalHostHireTest, HiringTheRoofHostPaysSetsItWorkingAndSpeedsEveryFloor) {
    struct Case {
        const char* name;
        int level;
        double money;
        bool hired;
        float cycleAfter; // of every 10 s floor
    };
    const Case cases[] = {
        {"hired", 0, 1000.0, true, 5.0f},
        {"short of the first level", 0, 999.0, false, 10.0f},
        {"second level", 1, 5000.0, true, 2.5f},
        {"last level reached", 2, 1e9, false, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloorHost& roof = *dm->localSave.globalHost;
        roof.level = c.level;
        roof.working = false;
        Ready(1, 10.0f, 1);
        Money() = c.money;
        const double price = roof.GetNextLevelUpPrice();
        EXPECT_EQ(FloorCycle::HireGlobalHost(roof), c.hired);
        EXPECT_EQ(roof.level, c.level + (c.hired ? 1 : 0));
        EXPECT_EQ(roof.working, c.hired);
        EXPECT_DOUBLE_EQ(Money(), c.hired ? c.money - price : c.money);
        for (int order = 1; order <= 3; ++order) EXPECT_FLOAT_EQ(FloorAt(order).Duration(), c.cycleAfter) << order;
    }
}

} // namespace
} // namespace lumo::test
