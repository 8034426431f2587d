// The floor controller's logic on a live headless tower: the cycle on the fixed step, the tap,
// purchases with their milestone pop-ups and hooks, the maximum buy amount and hiring.
#include "tower/FloorTestFixture.h"

#include "economy/FloorHost.h"
#include "economy/Multiplier.h"
#include "notation/NotationExtension.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace lumo::test {
namespace {

// Checks a floor by driving its controller and reading back the money, the saved floor record, the
// view's widgets, the sound count and the recorded tutorial and analytics calls. Each test starts
// the tower first, puts a floor into a known state, then acts through the view (Generate, Buy,
// HireHost) and lets frames run. Record, HostOf and View reach the record, host and controller of
// the same floor by its order, so a level written to the record is what the controller acts on
// next. Counts of sounds and calls are compared with a value sampled, or a list cleared, just
// before the action. The milestone tests build on the same helpers with a small table of their
// own.
class FloorProductionTest : public FloorTest {
protected:
    // A floor of `owned` levels whose host has `hostLevel` (working when hired) and whose effective
    // cycle is `cycle` seconds, whatever factors the host brings.
    Floor& WithCycle(int order, float cycle, int owned, int hostLevel) {
        Floor& floor = Record(order);
        floor.owned = owned;
        floor.timer = 0.0f;
        HostOf(order).level = hostLevel;
        HostOf(order).working = hostLevel > 0;
        // The duration is set twice because the speed factor is known only after the multipliers
        // are recalculated for the new level and host. With a factor of 2, a wanted cycle of 3 s
        // is stored as 6 s, and the second recalculation brings it back to 3 s.
        floor.SetDuration(cycle);
        dm->CalculateAllFloorMultipliers();
        floor.SetDuration(cycle * floor.speedMultiplier);
        dm->CalculateAllFloorMultipliers();
        // The view is reset last, so it takes its state from the finished record and host, not
        // from the previous setup.
        View(order).ResetState();
        // Guards the helper itself: the frame counts in the tests hold only if the effective cycle
        // is the one asked for.
        EXPECT_FLOAT_EQ(floor.Duration(), cycle);
        return floor;
    }
};

TEST_F(FloorProductionTest, ASlowFloorWithoutAHostBroadcastsOnceAfterATapThenWaits) {
    StartTower();
    Floor& floor = WithCycle(2, 3.0f, 1, 0);
    FloorManager& view = View(2);
    Money() = 0.0;
    const double perCycle = floor.GetGeneratedCurrency(true);
    const size_t coins = Sounds("coin");
    ASSERT_TRUE(view.Idle());
    // 300 steps are more than one full cycle of 192, so a floor that ran untapped would have paid
    // by now.
    Frames(300);
    EXPECT_EQ(Money(), 0.0) << "an idle floor waits for its tap";

    view.Generate();
    EXPECT_FALSE(view.Idle());
    EXPECT_FALSE(Shown(view.idleOverlay));
    // A 3 s cycle takes 192 steps of 1/64 s. After 191 the floor is one step short: nothing is
    // paid yet and the bar stands at 191/192.
    Frames(191);
    EXPECT_EQ(Money(), 0.0);
    EXPECT_NEAR(view.timerBar->fillAmount, 191.0f / 192.0f, 1e-6f);
    Frames(1);
    EXPECT_DOUBLE_EQ(Money(), perCycle);
    EXPECT_TRUE(view.Idle());
    // Without a working host the timer goes back to exactly zero, so the next tap starts a full
    // cycle.
    EXPECT_EQ(floor.timer, 0.0f);
    EXPECT_TRUE(Shown(view.idleOverlay));
    EXPECT_TRUE(Shown(view.revenuePopUp));
    EXPECT_DOUBLE_EQ(view.revenuePopUp->currency(), perCycle);
    EXPECT_EQ(view.timerBar->fillAmount, 0.0f);
    EXPECT_EQ(Sounds("coin"), coins + 1);

    // 640 steps are 10 s, room for three more cycles, so money that hasn't moved shows that the
    // floor stopped after the first.
    Frames(640);
    EXPECT_DOUBLE_EQ(Money(), perCycle) << "one cycle per tap";
    EXPECT_EQ(Sounds("coin"), coins + 1) << "one pop-up per tap";
    EXPECT_FALSE(Shown(view.revenuePopUp)) << "the pop-up hides when its animation ends";
}

TEST_F(FloorProductionTest, AWorkingHostKeepsTheRemainderPastEachCycleAndShowsNoPopUp) {
    StartTower();
    Floor& floor = WithCycle(2, 3.0f, 1, 1);
    Money() = 0.0;
    const double perCycle = floor.GetGeneratedCurrency(true);
    const size_t coins = Sounds("coin");
    // Steps of 0.3125 s: 29 of them are 9.0625 s, three cycles only if each remainder carries on.
    engine.time().fixedDeltaTime = 0.3125f;
    // If the timer restarted from zero, each cycle would need ten steps (3.125 s) and 29 steps
    // would pay twice. Carrying the remainder pays three times and leaves 9.0625 - 9 = 0.0625 s.
    // These step sizes are exact in binary, so no rounding blurs the result.
    Frames(29);
    EXPECT_DOUBLE_EQ(Money(), 3.0 * perCycle);
    EXPECT_DOUBLE_EQ(floor.timer, 0.0625);
    EXPECT_FALSE(View(2).Idle());
    EXPECT_FALSE(Shown(View(2).revenuePopUp));
    EXPECT_EQ(Sounds("coin"), coins);
}

TEST_F(FloorProductionTest, ATenthOfASecondFloorPaysTenCyclesOncePerSecondWithAFullBar) {
    StartTower();
    Floor& floor = WithCycle(2, 0.1f, 3, 1);
    Money() = 0.0;
    const double perCycle = floor.GetGeneratedCurrency(true);
    // 63 steps are 63/64 s. About nine cycles of 0.1 s have passed, yet nothing is paid, because
    // so short a cycle is paid out in one sum per second.
    Frames(63);
    EXPECT_EQ(Money(), 0.0);
    EXPECT_EQ(View(2).timerBar->fillAmount, 1.0f);
    Frames(1);
    // The tolerance is relative because 0.1f is not exactly a tenth, so a second holds very
    // slightly less than ten cycles.
    EXPECT_NEAR(Money(), perCycle * 10.0, perCycle * 1e-6);
    Frames(64);
    EXPECT_NEAR(Money(), perCycle * 20.0, perCycle * 1e-6);
    EXPECT_FALSE(View(2).Idle());
    EXPECT_EQ(View(2).generateInSecondsText->text(),
              NotationExtension::LUMOTowerFormat(perCycle / static_cast<double>(0.1f)) + "/s");
}

TEST_F(FloorProductionTest, TheTapStartsOnlyAnOpenFloorAndAlwaysReportsToTheTutorial) {
    UseTutorial();
    StartTower();
    WithCycle(2, 3.0f, 0, 0);
    // Cleared after the setup, so the list holds only what the tap itself reports.
    tutorial.calls.clear();
    View(2).Generate();
    EXPECT_TRUE(View(2).Idle());
    EXPECT_EQ(tutorial.Events(), std::vector<std::string>{"check 4,7,9"});

    WithCycle(2, 3.0f, 2, 1);
    // WithCycle marks a hired host as working, so it has to be put to rest by hand before the tap
    // can wake it.
    HostOf(2).working = false;
    View(2).Generate();
    EXPECT_FALSE(View(2).Idle());
    EXPECT_TRUE(HostOf(2).working) << "the tap wakes a resting host";
}

TEST_F(FloorProductionTest, AfterALoadAFloorRunsWhenItHasAHostOrWasMidCycle) {
    StartTower();
    struct Case {
        const char* name;
        int hostLevel;
        float timer;
        bool idle;
    };
    const Case cases[] = {
        {"no host, nothing running", 0, 0.0f, true},
        {"no host, a cycle under way", 0, 1.5f, false},
        {"hired host, even resting", 2, 0.0f, false},
    };
    // A floor comes back idle only with both no hired host and a timer at zero. The third case
    // keeps the host resting to show that its level decides, not its working flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(2).owned = 4;
        Record(2).timer = c.timer;
        HostOf(2).level = c.hostLevel;
        HostOf(2).working = false;
        View(2).UpdateIdleStateAfterLoad();
        EXPECT_EQ(View(2).Idle(), c.idle);
        EXPECT_EQ(Shown(View(2).idleOverlay), c.idle);
    }
}

TEST_F(FloorProductionTest, TheFirstLevelOfTheFirstFloorIsFreeAndStartsItsFirstCycle) {
    StartTower();
    FloorManager& view = View(1);
    // With no money at all, a purchase that goes through can only be a free one.
    Money() = 0.0;
    ASSERT_EQ(Record(1).owned, 0);
    view.Buy();
    EXPECT_EQ(Record(1).owned, 1);
    EXPECT_EQ(Money(), 0.0);
    EXPECT_FALSE(view.Idle());
    EXPECT_EQ(view.ownedCountText->text(), "1");
    EXPECT_TRUE(analyticsService.events.empty()) << "no unlock event for the gift";
    // Runs one whole cycle: the gift starts it without a tap, and with no host the floor is idle
    // again afterwards.
    Seconds(Record(1).Duration());
    EXPECT_GT(Money(), 0.0);
    EXPECT_TRUE(view.Idle());
}

TEST_F(FloorProductionTest, AnUnaffordablePurchaseChangesNothingButStillPlaysItsSound) {
    UseTutorial();
    StartTower();
    Money() = 0.0;
    tutorial.calls.clear();
    const size_t coins = Sounds("coin");
    View(2).Buy();
    EXPECT_EQ(Record(2).owned, 0);
    EXPECT_TRUE(View(2).Idle());
    EXPECT_EQ(Sounds("coin"), coins + 1);
    // The same check that Generate reports: pressing buy on a floor at level 0 counts as a tap for
    // the tutorial even when nothing is bought.
    EXPECT_EQ(tutorial.Count("check 4,7,9"), 1u) << "an unopened floor still taps";
}

// Milestones of floor 2 at 25 (x2) and 50 (x3), of floors 5 and 10 at 25 and 50, global ones at 25 (x5)
// and 50 (x7).
class FloorMilestoneTest : public FloorProductionTest {
protected:
    // The table is set before StartTower so that the tower's milestones come from it. Rows with
    // floor order 0 are the global ones.
    void SetUp() override {
        tables.floorUnlocks = R"({"rows":[)"
                              R"({"floororder":2,"level":25,"multiplier":2,"targetorder":2},)"
                              R"({"floororder":2,"level":50,"multiplier":3,"targetorder":2},)"
                              R"({"floororder":5,"level":25,"multiplier":2,"targetorder":5},)"
                              R"({"floororder":5,"level":50,"multiplier":2,"targetorder":5},)"
                              R"({"floororder":10,"level":25,"multiplier":2,"targetorder":10},)"
                              R"({"floororder":10,"level":50,"multiplier":2,"targetorder":10},)"
                              R"({"floororder":0,"level":25,"multiplier":5,"targetorder":0},)"
                              R"({"floororder":0,"level":50,"multiplier":7,"targetorder":0}]})";
        StartTower();
        // Enough for every purchase in these tests, so a pop-up that stays hidden is not explained
        // by a lack of money. A test about money sets its own amount afterwards.
        Money() = 1e40;
    }

    // Buys `amount` levels of floor `order` from `from`, with every pop-up hidden first.
    void BuyFrom(int order, int from, int amount) {
        // Pop-ups from an earlier case could still be showing, so all are hidden and emptied;
        // whatever shows afterwards comes from this purchase.
        for (FloorManager* view : floors) {
            view->multiplierPopUp->SetText("");
            view->multiplierPopUp->object().SetActive(false);
        }
        Record(order).owned = from;
        // The level was written straight into the record, so the multipliers are recalculated to
        // match it before the purchase.
        dm->CalculateAllFloorMultipliers();
        View(order).SetNextBuy(amount);
        View(order).Buy();
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run after it.
        ASSERT_EQ(Record(order).owned, from + amount);
    }
    std::string PopUpOn(int order) {
        FloorManager& view = View(order);
        return Shown(view.multiplierPopUp) ? view.multiplierPopUp->text() : std::string("(none)");
    }
};

TEST_F(FloorMilestoneTest, APurchaseThatCrossesAFloorMilestoneShowsItsFactorOnItsTargets) {
    struct Case {
        const char* name;
        int order, from, amount;
        std::string shown;
        std::vector<std::string> events;
    };
    // A milestone shows when the level before is below it and the level after is at or above it:
    // 24 to 25 counts, 25 to 35 does not. The highest one is the exception, so 45 to 55 crosses 50
    // and shows nothing.
    const Case cases[] = {
        {"20 to 30 crosses 25", 2, 20, 10, "Profit x2", {}},
        {"24 to 25 lands on it", 2, 24, 1, "Profit x2", {}},
        {"25 to 35 starts past it", 2, 25, 10, "(none)", {}},
        {"10 to 20 reaches nothing", 2, 10, 10, "(none)", {}},
        {"crossing the last milestone shows nothing", 2, 45, 10, "(none)", {}},
        {"floor 5 reports its bonus", 5, 20, 10, "Profit x2", {"Floor 5 Bonus 1"}},
        {"floor 10 reports its bonus", 10, 20, 10, "Profit x2", {"Floor 10 Bonus 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analyticsService.events.clear();
        BuyFrom(c.order, c.from, c.amount);
        EXPECT_EQ(PopUpOn(c.order), c.shown);
        // Looks at one floor that is not a target: floor 3 when floor 2 buys, floor 2 otherwise.
        // Floor 1 stays at level 0 throughout, which keeps the global milestones out of these
        // cases.
        EXPECT_EQ(PopUpOn(c.order == 2 ? 3 : 2), "(none)") << "only the targets show it";
        EXPECT_EQ(analyticsService.events, c.events);
    }
}

// A floor the scene gave no tower controller buys all the same, shows no pop-up, and says once in
// the log what it went without.
TEST_F(FloorMilestoneTest, WithoutItsTowerControllerAFloorBuysShowsNoPopUpAndSaysSoOnce) {
    View(2).towerManager = nullptr;
    LogCapture log;
    BuyFrom(2, 20, 10);
    EXPECT_EQ(PopUpOn(2), "(none)");
    // BuyFrom puts the level back to 20, so 25 is crossed again and the warning gets a second
    // chance to appear.
    BuyFrom(2, 20, 10);
    const auto warnings = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return line.find("FloorManager: no tower controller") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
}

TEST_F(FloorMilestoneTest, AGlobalMilestoneShowsOnlyWhenThisPurchaseLiftsTheLowestFloorOverIt) {
    struct Case {
        const char* name;
        int order, from, amount;
        int others;     // level of every other floor
        int straggler;  // level of floor 7 (when it is not the one bought), -1 = like the others
        std::string shown;
    };
    // What counts is the lowest level in the tower before and after. Floor 3 going from 24 to 25
    // with the others at 30 lifts it over 25; with floor 7 still at 24 it stays at 24 and nothing
    // shows.
    const Case cases[] = {
        {"the last floor below 25 reaches it", 3, 24, 1, 30, -1, "Profit x5"},
        {"the first floor too", 1, 24, 1, 30, -1, "Profit x5"},
        {"another floor is still at 24", 3, 24, 1, 30, 24, "(none)"},
        {"already over it", 3, 30, 5, 30, -1, "(none)"},
        {"the last global milestone shows nothing", 3, 49, 1, 60, -1, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: all floors first, then the straggler, and last the bought floor,
        // whose level BuyFrom overwrites.
        for (Floor* floor : dm->localSave.floors) floor->owned = c.others;
        if (c.straggler >= 0) Record(7).owned = c.straggler;
        BuyFrom(c.order, c.from, c.amount);
        // Floor 10 was not bought, so its pop-up shows that a global milestone reaches other
        // floors too. Floors 1 and 3 have no milestones of their own in the table, so the text can
        // only be the global one.
        EXPECT_EQ(PopUpOn(10), c.shown);
        EXPECT_EQ(PopUpOn(c.order), c.shown);
    }
}

TEST_F(FloorMilestoneTest, NoPopUpWhenThePurchaseCannotBePaid) {
    // Going from 20 to 30 would cross 25 if it were paid. BuyFrom is not used here because it
    // asserts that the purchase succeeds.
    Record(2).owned = 20;
    dm->CalculateAllFloorMultipliers();
    View(2).SetNextBuy(10);
    Money() = Record(2).GetTotalCostForNextBuy(10) * 0.99;
    View(2).Buy();
    EXPECT_EQ(Record(2).owned, 20);
    EXPECT_EQ(PopUpOn(2), "(none)");
}

TEST_F(FloorProductionTest, MaximumModeBuysWhatTheMoneyPaysForAndFollowsTheMoney) {
    StartTower();
    Floor& floor = WithCycle(2, 3.0f, 0, 0);
    FloorManager& view = View(2);
    // Half the price of one level: the amount does not drop below 1, and the button is switched
    // off instead.
    Money() = floor.GetTotalCostForNextBuy(1) * 0.5;
    view.SetNextBuyMax();
    EXPECT_EQ(view.nextBuy(), 1);
    EXPECT_EQ(view.nextBuyText->text(), "+1");
    EXPECT_FALSE(view.buyButton->interactable());

    // The extra 1 keeps rounding from costing the third level and is too little to pay for a
    // fourth.
    Money() = floor.GetTotalCostForNextBuy(3) + 1.0;
    view.SetNextBuyMax();
    EXPECT_EQ(view.nextBuy(), 3);
    EXPECT_EQ(view.nextBuyText->text(), "+3");
    EXPECT_TRUE(view.buyButton->interactable());
    EXPECT_DOUBLE_EQ(view.buyButtonText->currency(), floor.GetTotalCostForNextBuy(3));

    Money() = floor.GetTotalCostForNextBuy(5) + 1.0;
    Frames(1);
    EXPECT_EQ(view.nextBuy(), 5) << "the amount follows the money on every step";

    // Choosing a fixed amount leaves maximum mode, so money for eight levels no longer changes it.
    view.SetNextBuy(1);
    Money() = floor.GetTotalCostForNextBuy(8) + 1.0;
    Frames(1);
    EXPECT_EQ(view.nextBuy(), 1);
    EXPECT_EQ(view.nextBuyText->text(), "+1");
}

TEST_F(FloorProductionTest, TheFirstFloorsPurchasesStepTheTutorial) {
    UseTutorial();
    StartTower();
    const std::vector<std::string> hooks{"check 14", "check 15", "check 16", "check 17", "bypass 16", "bypass 18"};
    struct Case {
        int levelAfter;
        int state;
        std::vector<std::string> expected;
    };
    // The hook depends on the level reached and on the tutorial step. Reaching 16 gives "check 15"
    // at step 0 but "bypass 16" at step 14, and reaching 21 gives "bypass 18" at step 15 but
    // "check 17" at step 18.
    const Case cases[] = {
        {15, 13, {"check 14"}},          {16, 0, {"check 15"}},   {20, 0, {"check 16"}},
        {21, 0, {"check 17"}},           {17, 0, {}},             {16, 14, {"bypass 16"}},
        {20, 15, {"bypass 16"}},         {21, 15, {"bypass 18"}}, {30, 17, {"bypass 18"}},
        {21, 18, {"check 17"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.levelAfter << ", step " << c.state);
        tutorial.state = c.state;
        // One level below the target, so that buying a single level lands exactly on it.
        Record(1).owned = c.levelAfter - 1;
        Money() = 1e20;
        tutorial.calls.clear();
        View(1).Buy();
        std::vector<std::string> got;
        for (const std::string& call : tutorial.calls) {
            // Purchases report other calls as well; only the hooks listed above are compared, in
            // the order they came.
            if (std::find(hooks.begin(), hooks.end(), call) != hooks.end()) got.push_back(call);
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(tutorial.Count("special 38"), c.levelAfter >= 25 ? 1u : 0u);
    }
}

TEST_F(FloorProductionTest, OtherFloorsPurchasesReportTheirTutorialSteps) {
    UseTutorial();
    StartTower();
    struct Case {
        int order;
        bool tutorialRunning;
        std::string expected;
    };
    const Case cases[] = {
        {3, true, "show next buy"}, {4, false, "check 21"}, {5, false, "check 24"},
        {6, false, "check 27"},     {7, false, "check 28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // Floor 3's report depends on both flags, so they are set anew for each case; the purchase
        // before may have changed them.
        tutorial.running = c.tutorialRunning;
        tutorial.nextBuyShown = false;
        Record(c.order).owned = 3;
        Money() = 1e20;
        tutorial.calls.clear();
        View(c.order).Buy();
        EXPECT_EQ(tutorial.Count(c.expected), 1u);
    }
    // Floor 3 again with only the running flag turned off, so the absent report is due to that
    // flag and not to the hint having been shown already.
    tutorial.running = false;
    tutorial.nextBuyShown = false;
    tutorial.calls.clear();
    View(3).Buy();
    EXPECT_EQ(tutorial.Count("show next buy"), 0u) << "only during the tutorial";
}

// Floor 1's host: level 1 costs 2400 in the shipped tables.
TEST_F(FloorProductionTest, HiringAHostStartsAWaitingFloorAtOnce) {
    UseTutorial();
    StartTower();
    Floor& floor = WithCycle(1, 2.0f, 5, 0);
    FloorManager& view = View(1);
    const double price = HostOf(1).GetNextLevelUpPrice();
    ASSERT_GT(price, 0.0);
    // Exactly the price, so the hire also shows that equal money is enough and that nothing is
    // left over.
    Money() = price;
    const size_t coins = Sounds("coin");
    ASSERT_TRUE(view.Idle());
    ASSERT_FALSE(Shown(view.host));
    tutorial.calls.clear();
    view.HireHost();
    EXPECT_EQ(HostOf(1).level, 1);
    EXPECT_TRUE(HostOf(1).working);
    EXPECT_FALSE(view.Idle());
    EXPECT_EQ(Money(), 0.0);
    EXPECT_TRUE(Shown(view.host));
    EXPECT_EQ(Sounds("coin"), coins + 1);
    EXPECT_EQ(tutorial.Count("special 20"), 1u);
    // Two cycles plus 0.1 s: the margin absorbs rounding and stays well short of a third payment.
    // The duration and the income are read after the hire, so they include whatever the new host
    // changes.
    Seconds(floor.Duration() * 2.0f + 0.1f);
    EXPECT_NEAR(Money(), 2.0 * floor.GetGeneratedCurrency(true), 1e-6) << "it broadcasts by itself";
    EXPECT_FALSE(view.Idle());
}

TEST_F(FloorProductionTest, HiringWithoutTheMoneyOrPastTheLastLevelDoesNothing) {
    StartTower();
    const int lastLevel = static_cast<int>(HostOf(1).upgrades.size());
    ASSERT_GT(lastLevel, 0);
    struct Case {
        const char* name;
        int level;
        double money;
    };
    // Each case has one reason to refuse: the first is 1 below the first upgrade's price, the
    // second has ample money but a level equal to the number of upgrades, so there is no next one
    // to buy.
    const Case cases[] = {{"a little short", 0, HostOf(1).upgrades[0]->price - 1.0}, {"last level", lastLevel, 1e300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithCycle(1, 2.0f, 5, c.level);
        // WithCycle sets a hired host working; resting it here lets the check below notice a
        // refused hire that wakes it all the same.
        HostOf(1).working = false;
        View(1).UpdateIdleStateAfterLoad();
        // The state before differs between the cases, idle without a host and running with one, so
        // it is sampled rather than written into the table.
        const bool idleBefore = View(1).Idle();
        Money() = c.money;
        const size_t coins = Sounds("coin");
        View(1).HireHost();
        EXPECT_EQ(HostOf(1).level, c.level);
        EXPECT_FALSE(HostOf(1).working);
        EXPECT_EQ(View(1).Idle(), idleBefore);
        EXPECT_EQ(Money(), c.money);
        EXPECT_EQ(Sounds("coin"), coins) << "no sound";
    }
}

} // namespace
} // namespace lumo::test
