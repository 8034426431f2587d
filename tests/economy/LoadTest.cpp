// The load: time away, the boost and wheel timers, offline earnings; and the service's other rules.
#include "support/EconomyFixture.h"

#include "economy/Currency.h"
#include "economy/Multiplier.h"
#include "platform/Log.h"

#include <algorithm>

namespace lumo::test {
namespace {

// One host level on floor 1 with no factor, so the host can be hired without changing revenue.
const char* kPlainHostTable = R"({"rows":[{"floororder":1,"hostlevel":1,"cost":1,"multiplier":1,"targetorder":-2}]})";

// Fixture that writes one known save at t = 1000 and loads it again at a chosen time, so that a
// test fixes the time away exactly. Tables and clock must be set before a load, because the load
// reads both. Tests that loop over cases end each pass with Restart and DeleteAll, so that the
// next case does not begin from the previous save.
class LoadTest : public EconomyTest {
protected:
    LoadTest() { tables.hostUpgrades = kPlainHostTable; }

    // Saves floor 1 at level 1 (10 per cycle, 10 s cycle) at t = 1000 with the given state.
    void SaveAt1000(bool hosted, float timer, int boostLeft) {
        // The clock is set before the load and the save, so that the save carries 1000 as its last
        // play time. Time away is then the later load time minus 1000.
        clock.Set(1000);
        Load();
        FloorAt(1).owned = 1;
        FloorAt(1).timer = timer;
        HostOf(1).level = hosted ? 1 : 0;
        HostOf(1).working = hosted;
        // Remaining and total start equal, so a test can see the remainder shrink while the total
        // holds, and both reach 0 once the boost has run out.
        dm->localSave.multiplierTimeRemainings = boostLeft;
        dm->localSave.multiplierTimeTotals = boostLeft;
        dm->SaveLocalData();
        // The changed fields must be saved before this, as the next run knows only what is in the
        // store.
        Restart();
    }

    DataManager& LoadAt(int64_t now) {
        clock.Set(now);
        return Load();
    }
};

TEST_F(LoadTest, BoostedCyclesWhileAwayCountThreeTimes) {
    // Money is counted in cycles of 10. At 2000, the 600 boosted seconds give 60 cycles worth 180
    // and the other 400 give 40, so 220 cycles or 2200 in money.
    struct Case { int64_t loadAt; int timePassed, boostLeft, boostTotal; double cyclesOfMoney; };
    const Case cases[] = {
        // 300 s away, all of it boosted: 30 cycles x 3.
        {1300, 300, 300, 600, 90.0},
        // 1000 s away, 600 of them boosted: 40 normal + 60 x 3.
        {2000, 1000, 0, 0, 40.0 + 180.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadAt);
        SaveAt1000(true, 0.0f, 600);
        DataManager& d = LoadAt(c.loadAt);
        EXPECT_EQ(d.timePassed, c.timePassed);
        EXPECT_EQ(d.localSave.multiplierTimeRemainings, c.boostLeft);
        EXPECT_EQ(d.localSave.multiplierTimeTotals, c.boostTotal);
        EXPECT_DOUBLE_EQ(d.primaryCurrencyGeneratedWhileOffline, 10.0 * c.cyclesOfMoney);
        // The balance was 0 when saved, so it must equal the offline earnings exactly. A double
        // credit would show here.
        EXPECT_DOUBLE_EQ(Money(), 10.0 * c.cyclesOfMoney);
        // 300 s and 1000 s are whole numbers of 10 s cycles, so no part of a cycle is left.
        EXPECT_FLOAT_EQ(static_cast<float>(FloorAt(1).timer), 0.0f);
        Restart();
        store->DeleteAll();
    }
}

TEST_F(LoadTest, AHostedFloorKeepsThePartOfACycleLeftOver) {
    SaveAt1000(true, 3.0f, 0);
    // 3 s already run plus 25 s away make 28 s: two full cycles pay 20 and 8 s stay on the timer.
    LoadAt(1025);
    EXPECT_DOUBLE_EQ(dm->primaryCurrencyGeneratedWhileOffline, 20.0);
    EXPECT_FLOAT_EQ(static_cast<float>(FloorAt(1).timer), 8.0f);
}

TEST_F(LoadTest, AFloorWithoutAHostFinishesOnlyItsRunningCycle) {
    struct Case { float timer; int boost; int64_t loadAt; double earned; float timerAfter; };
    // A timer above 0 means a cycle is running. In the second case the cycle needs 6 more seconds
    // and the boost has only 5, yet the whole cycle pays 30. In the third, 4 + 3 = 7 s is short of
    // 10.
    const Case cases[] = {
        {4.0f, 0, 1000 + 3600, 10.0, 0.0f},   // one cycle, then it waits for a tap
        {4.0f, 5, 1000 + 3600, 30.0, 0.0f},   // x3: the boost had time left when saved
        {4.0f, 0, 1003, 0.0, 7.0f},           // still inside the cycle
        {0.0f, 0, 1000 + 3600, 0.0, 0.0f},    // no cycle running: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer + static_cast<float>(c.loadAt));
        SaveAt1000(false, c.timer, c.boost);
        LoadAt(c.loadAt);
        EXPECT_DOUBLE_EQ(dm->primaryCurrencyGeneratedWhileOffline, c.earned);
        EXPECT_FLOAT_EQ(static_cast<float>(FloorAt(1).timer), c.timerAfter);
        Restart();
        store->DeleteAll();
    }
}

TEST_F(LoadTest, NoTimeAwayOrABackwardClockCreditsNothingAndKeepsTheTimers) {
    // A load at 400 would give -600 s away. That must read as 0 and neither add time to the boost
    // nor take any from the floor's timer.
    for (int64_t loadAt : {int64_t{1000}, int64_t{400}}) {
        SCOPED_TRACE(loadAt);
        SaveAt1000(true, 2.0f, 50);
        LoadAt(loadAt);
        EXPECT_EQ(dm->timePassed, 0);
        EXPECT_EQ(dm->primaryCurrencyGeneratedWhileOffline, 0.0);
        EXPECT_EQ(dm->localSave.multiplierTimeRemainings, 50);
        EXPECT_FLOAT_EQ(static_cast<float>(FloorAt(1).timer), 2.0f);
        Restart();
        store->DeleteAll();
    }
}

TEST_F(LoadTest, TheWheelCountdownRunsWhileAway) {
    struct Case { int64_t loadAt; int left, total; };
    // 100 s away leaves 3600 - 100 = 3500 and the total stands. At exactly 3600 s both become 0,
    // and after 7200 s they stay at 0 instead of going negative.
    const Case cases[] = {{1100, 3500, 3600}, {1000 + 3600, 0, 0}, {1000 + 7200, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadAt);
        clock.Set(1000);
        Load();
        dm->localSave.spinnerTimeRemainings = 3600;
        dm->localSave.spinnerTimeTotals = 3600;
        dm->SaveLocalData();
        Restart();
        LoadAt(c.loadAt);
        EXPECT_EQ(dm->localSave.spinnerTimeRemainings, c.left);
        EXPECT_EQ(dm->localSave.spinnerTimeTotals, c.total);
        Restart();
        store->DeleteAll();
    }
}

TEST_F(LoadTest, AFirstRunStampsItsTimesAndFindsNoSave) {
    clock.Set(5000);
    Load();
    EXPECT_FALSE(dm->hasSaves);
    EXPECT_TRUE(dm->isFirstPlay);
    EXPECT_EQ(dm->localSave.firstTimePlay, 5000);
    EXPECT_EQ(dm->localSave.timeSinceLastPrestige, 5000);
    EXPECT_EQ(dm->localSave.lastPlay, 5000);
    // The paid factor starts at 1 and not 0, since it multiplies revenue.
    EXPECT_EQ(dm->localSave.paidMultiplier, 1.0);
    dm->SaveLocalData();
    Restart();
    // The second run starts later, so a first play time that was stamped again would read 6000.
    LoadAt(6000);
    EXPECT_TRUE(dm->hasSaves);
    EXPECT_FALSE(dm->isFirstPlay);
    EXPECT_EQ(dm->localSave.firstTimePlay, 5000);
}

TEST_F(LoadTest, ASaveMadeIn2040LoadsWithItsTimesIntact) {
    const int64_t jan2040 = 2208988800; // past the 32-bit limit of January 2038
    clock.Set(jan2040);
    Load();
    FloorAt(1).owned = 1;
    HostOf(1).level = 1;
    HostOf(1).working = true;
    dm->SaveLocalData();
    // The comma ends the searched number, so the stored text must hold all its digits and nothing
    // after them.
    EXPECT_NE(StoredSave().find("\"lastPlay\":2208988800,"), std::string::npos);
    Restart();
    LoadAt(jan2040 + 100);
    EXPECT_EQ(dm->timePassed, 100);
    EXPECT_EQ(dm->localSave.firstTimePlay, jan2040);
    // 100 s away is ten 10 s cycles of 10 each.
    EXPECT_DOUBLE_EQ(dm->primaryCurrencyGeneratedWhileOffline, 100.0);
}

TEST_F(LoadTest, ALoadReplacesUnsavedChangesWithTheStoredState) {
    Load();
    FloorAt(1).owned = 3;
    dm->SaveLocalData();
    FloorAt(1).owned = 9;
    Money() = 12345.0;
    // Loading again with no save in between must drop the level 9 and the money, because the store
    // still holds level 3 and a balance of 0.
    Load();
    EXPECT_EQ(FloorAt(1).owned, 3);
    EXPECT_EQ(Money(), 0.0);
}

TEST_F(LoadTest, PaidMultiplierReplacesOneThenAdds) {
    Load();
    // The first purchase of 2 turns 1 into 2, not 3. Later ones add up: 2 + 2 = 4, then 4 + 3 = 7.
    const double steps[][2] = {{2, 2}, {2, 4}, {3, 7}};
    for (const auto& [add, expected] : steps) {
        dm->AddPaidMultiplier(add);
        EXPECT_EQ(dm->localSave.paidMultiplier, expected);
    }
    FloorAt(1).owned = 1;
    dm->AddPaidMultiplier(1);
    // 7 + 1 = 8 reaches the floor with no separate recalculation call in the test.
    EXPECT_NEAR(FloorAt(1).revenueMultiplier, 8.0, 1e-9) << "floors follow at once";
}

TEST_F(LoadTest, DiamondsAreSpentOnlyWhenThereAreEnough) {
    Load();
    dm->AddDiamonds(3);
    EXPECT_FALSE(dm->HaveSomeDiamonds(5));
    // Spending is all or nothing: asking for 5 with 3 owned takes none, while asking for exactly 3
    // empties the balance.
    dm->SpendDiamond(5);
    EXPECT_EQ(dm->localSave.ownedDiamond, 3);
    EXPECT_TRUE(dm->HaveSomeDiamonds(3));
    dm->SpendDiamond(3);
    EXPECT_EQ(dm->localSave.ownedDiamond, 0);
}

TEST_F(LoadTest, BoostAndWheelTimersTickAndSave) {
    Load();
    dm->AddMultiplierTime(2);
    EXPECT_TRUE(services.Called("BonusProfit 2"));
    EXPECT_NE(StoredSave().find("\"multiplierTimeRemainings\":2,"), std::string::npos) << "it saves";
    // The first two ticks bring 2 down to 0 and leave the total at 2. Only the third tick, which
    // finds nothing remaining, clears the total.
    dm->TickMultiplierTimePerSecond();
    dm->TickMultiplierTimePerSecond();
    EXPECT_EQ(dm->localSave.multiplierTimeRemainings, 0);
    EXPECT_EQ(dm->localSave.multiplierTimeTotals, 2) << "the total is cleared one tick after the end";
    dm->TickMultiplierTimePerSecond();
    EXPECT_EQ(dm->localSave.multiplierTimeTotals, 0);

    dm->AddSpinnerTime(10);
    // Reducing shortens the time left, 10 - 4 = 6, but not the total, and the new value is stored
    // at once.
    dm->ReduceSpinnerTime(4);
    EXPECT_EQ(dm->localSave.spinnerTimeRemainings, 6);
    EXPECT_EQ(dm->localSave.spinnerTimeTotals, 10);
    EXPECT_NE(StoredSave().find("\"spinnerTimeRemainings\":6,"), std::string::npos);
    dm->TickSpinnerTimePerSecond();
    EXPECT_EQ(dm->localSave.spinnerTimeRemainings, 5);
    dm->StopSpinnerTime();
    dm->StopMultiplierTime();
    EXPECT_EQ(dm->localSave.spinnerTimeTotals + dm->localSave.multiplierTimeTotals, 0);
}

TEST_F(LoadTest, ExpectedProfitCountsHostedFloorsAndOptionallyOneManualCycle) {
    Load();
    FloorAt(1).owned = 1;                 // hosted, 10 s cycles
    HostOf(1).level = 1;
    HostOf(1).working = true;
    FloorAt(2).owned = 1;                 // manual, 55 s into a 60 s cycle
    FloorAt(2).SetDuration(60.0f);
    FloorAt(2).timer = 55.0f;
    // With true only hosted floors count: 60 s is six cycles of floor 1, so 60. With false, floor
    // 2 also finishes its running cycle and adds 10.
    EXPECT_DOUBLE_EQ(dm->GetTowerGeneratedCurrencyInSeconds(60, true), 60.0);
    EXPECT_DOUBLE_EQ(dm->GetTowerGeneratedCurrencyInSeconds(60, false), 70.0);
    // In 4 s floor 1 gets to 4 of 10 s and floor 2 to 59 of 60 s, so neither completes a cycle.
    EXPECT_DOUBLE_EQ(dm->GetTowerGeneratedCurrencyInSeconds(4, false), 0.0);
    EXPECT_EQ(Money(), 0.0) << "nothing is credited";
}

TEST_F(LoadTest, TimeJumpCreditsTheCyclesOfTheJump) {
    Load();
    FloorAt(1).owned = 1;
    HostOf(1).level = 1;
    HostOf(1).working = true;
    FloorAt(2).owned = 1;
    FloorAt(2).timer = 4.0f;
    FloorAt(3).owned = 1;
    FloorAt(3).timer = 1.0f;
    // Hosted floor 1 completes two cycles and keeps 5 s. Floors 2 and 3 have no working host, so
    // each pays its one running cycle, however much of the 25 s is left.
    dm->TimeJump(25);
    EXPECT_DOUBLE_EQ(Money(), 20.0 + 10.0 + 10.0);
    EXPECT_FLOAT_EQ(static_cast<float>(FloorAt(1).timer), 5.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(FloorAt(2).timer), 0.0f);
    dm->TimeJump(3);
    EXPECT_FLOAT_EQ(static_cast<float>(FloorAt(2).timer), 0.0f) << "a finished manual floor waits for a tap";
    // A jump pays straight into the balance and leaves the offline figure alone.
    EXPECT_EQ(dm->primaryCurrencyGeneratedWhileOffline, 0.0);
}

TEST_F(LoadTest, PlayTimeGrowsEveryFrameAndTheSkinWaitsForItsChanger) {
    // Milestone 0 is reached without any stars, so the first load already has a skin to apply.
    // Effect 3 arrives as skin 2.
    tables.ratingUpgrades = R"({"rows":[{"milestone":0,"type":4,"effect":3}]})";
    Load();
    dm->StepPlayTime(0.5f);
    dm->StepPlayTime(0.25f);
    EXPECT_FLOAT_EQ(dm->localSave.totalPlayTime, 0.75f);
    dm->services.skinChanger = nullptr;
    dm->StepSkinRoutine();
    EXPECT_TRUE(dm->skinRoutinePending()) << "no skin changer in the scene yet";
    dm->services.skinChanger = &services;
    dm->StepSkinRoutine();
    // The extra step shows that an applied skin is not applied again.
    dm->StepSkinRoutine();
    EXPECT_FALSE(dm->skinRoutinePending());
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "ChangeSkin 2 stored"), 1);
}

TEST_F(LoadTest, ASecondServiceWarnsAndDoesNotTakeOver) {
    Load();
    // Capturing starts after the first service is up, so the warning can only come from building
    // the second.
    LogCapture log;
    DataManager second(*store, clock, tables);
    EXPECT_EQ(DataManager::Instance(), dm.get());
    EXPECT_TRUE(log.Contains("W: [SINGLETON WARNING] Too Many DataManager in this scene!"));
}

TEST_F(LoadTest, LowestLevelsAndGlobalMilestones) {
    tables.floorUnlocks = R"({"rows":[{"floororder":0,"level":25,"multiplier":2,"targetorder":0},
                                      {"floororder":0,"level":50,"multiplier":2,"targetorder":0}]})";
    Load();
    FloorAt(1).owned = 24;
    FloorAt(2).owned = 30;
    FloorAt(3).owned = 60;
    EXPECT_EQ(dm->GetLowestFloorLevel(), 24);
    // The result is the minimum as if the given floor had the new level: floor 1 at 25 gives 25,
    // while floor 3 at 70 leaves floor 1's 24 lowest.
    EXPECT_EQ(dm->GetLowestFloorLevelAfterLevelUp(FloorAt(1), 25), 25);
    EXPECT_EQ(dm->GetLowestFloorLevelAfterLevelUp(FloorAt(3), 70), 24);
    // Global milestones follow the lowest floor, so 24 is one short of the first, even with floor
    // 3 at 60.
    EXPECT_EQ(dm->unlockedGlobalMilestoneCount(), 0);
    EXPECT_EQ(dm->nextGlobalMilestone(), 25);
    EXPECT_EQ(dm->previousGlobalMilestone(), 0);
    EXPECT_EQ(dm->GetPreviousGlobalFloorMilestoneAtLevel(25), 25);
    EXPECT_EQ(dm->GetPreviousGlobalFloorMilestoneAtLevel(60), 0) << "the last one reached reads 0";
    ASSERT_NE(dm->GetLatestGlobalFloorUnlockOnLevel(30), nullptr);
    EXPECT_EQ(dm->GetLatestGlobalFloorUnlockOnLevel(30)->level, 25);
}

} // namespace
} // namespace lumo::test
