// The developer panel on the real play scene: how it opens, and what each of its buttons and
// every floor's read-out do.
#include "PlayRun.h"

#include "debug/FPSDebug.h"
#include "economy/PreferenceKeys.h"
#include "notation/NotationExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <regex>

namespace lumo {
namespace {

class DeveloperPanelTest : public ::testing::Test {
protected:
    void Start(bool openAtStart = true) {
        PlayRunSetup setup;
        setup.developerPanel = openAtStart;
        // A fresh save folder each time: a case's second start must not find the first one's save.
        run.reset();
        folder = std::make_unique<TempFolder>();
        run = std::make_unique<PlayRun>(folder->Path(), std::move(setup));
        run->Frames(3);
    }
    DataManager& Data() const { return *DataManager::Instance(); }
    void PressDeveloperKey() {
        run->headless->input().PushDeveloperPanel();
        run->Frames(2);
    }
    // Floor `order` at `levels`, with a working host when asked, and the multipliers recalculated.
    void Own(int order, int32_t levels, bool hosted = false) {
        Floor& floor = run->FloorOfOrder(order);
        floor.owned = levels;
        if (hosted) {
            floor.host->level = 1;
            floor.host->working = true;
        }
        Data().CalculateAllFloorMultipliers();
    }
    // The number after `key: ` in a read-out's text; NaN when it is not there.
    static double Figure(const std::string& text, const std::string& key) {
        const std::regex pattern(key + ": ([-0-9.eE+]+)");
        std::smatch match;
        if (!std::regex_search(text, match, pattern)) return std::numeric_limits<double>::quiet_NaN();
        return std::strtod(match[1].str().c_str(), nullptr);
    }

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<PlayRun> run; // after the folder: destroyed before it
};

TEST_F(DeveloperPanelTest, APlayerNeverMeetsThePanelTheDeveloperKeyOpensAndClosesIt) {
    Start(false);
    EXPECT_FALSE(run->Shown("play/debug"));
    EXPECT_FALSE(run->Tap("play/debug/diamonds"));
    EXPECT_EQ(Data().localSave.ownedDiamond, 0);
    PressDeveloperKey();
    EXPECT_TRUE(run->Shown("play/debug"));
    EXPECT_TRUE(run->Tap("play/debug/diamonds"));
    EXPECT_EQ(Data().localSave.ownedDiamond, 100);
    PressDeveloperKey();
    EXPECT_FALSE(run->Shown("play/debug"));
}

TEST_F(DeveloperPanelTest, TheDeveloperOptionOpensThePanelFromTheStart) {
    Start(true);
    EXPECT_TRUE(run->Shown("play/debug"));
    EXPECT_TRUE(run->Tap("play/debug/debug"));
}

// Debug mode shows every floor's read-out; its figures add up: the bought and earned share plus
// the star share is the whole factor, and the base cycle over the speed factor is the cycle run.
TEST_F(DeveloperPanelTest, DebugModeShowsEveryFloorsMultipliersAndTheyAddUp) {
    Start();
    Data().localSave.currentRatings = 40.0;
    Data().localSave.paidMultiplier = 2.0;
    Own(1, 30);
    for (int order = 1; order <= PlayScene::kFloorCount; ++order) {
        EXPECT_FALSE(run->Shown("play/tower/floor-" + std::to_string(order) + "/debug")) << order;
    }
    ASSERT_TRUE(run->Tap("play/debug/debug"));
    EXPECT_TRUE(Data().isDebug);
    for (int order = 1; order <= PlayScene::kFloorCount; ++order) {
        EXPECT_TRUE(run->Shown("play/tower/floor-" + std::to_string(order) + "/debug")) << order;
    }
    run->Frames(1);
    const Floor& floor = run->FloorOfOrder(1);
    const std::string revenue = run->Text("play/tower/floor-1/debug/revenue");
    const std::string speed = run->Text("play/tower/floor-1/debug/speed");
    EXPECT_EQ(revenue.rfind("init_revenue: " + NotationExtension::LUMOTowerFormat(floor.initialRevenue) + "\n", 0), 0u)
        << revenue;
    EXPECT_NE(revenue.find("total_revenue: " + NotationExtension::LUMOTowerFormat(floor.GetGeneratedCurrency(true))),
              std::string::npos) << revenue;
    const double rating = Figure(revenue, "rating_multiplier");
    EXPECT_DOUBLE_EQ(rating, 40.0 * Data().ratingMultiplier);
    EXPECT_GT(rating, 0.0);
    EXPECT_DOUBLE_EQ(Figure(revenue, "revenue_multiplier") + rating, Figure(revenue, "total_multiplier"));
    EXPECT_DOUBLE_EQ(Figure(revenue, "total_multiplier"), floor.revenueMultiplier);
    EXPECT_FLOAT_EQ(static_cast<float>(Figure(speed, "init_speed") / Figure(speed, "speed_multiplier")),
                    static_cast<float>(Figure(speed, "final_speed")));
    EXPECT_FLOAT_EQ(static_cast<float>(Figure(speed, "final_speed")), floor.Duration());

    // Refilled every frame while debug is on: a purchase shows at once.
    Own(1, 31);
    run->Frames(1);
    EXPECT_NE(run->Text("play/tower/floor-1/debug/revenue"), revenue);

    ASSERT_TRUE(run->Tap("play/debug/debug"));
    EXPECT_FALSE(Data().isDebug);
    EXPECT_FALSE(run->Shown("play/tower/floor-1/debug"));
}

TEST_F(DeveloperPanelTest, TheFrameRateShowsNothingUntilSwitchedOnAndStartsAtThirty) {
    Start();
    run->Wait(1.0);
    const FPSDebug& fps = run->ComponentAt<FPSDebug>("play/debug");
    EXPECT_FALSE(run->Shown("play/debug/fpsText"));
    EXPECT_EQ(run->Text("play/debug/fpsText"), "");
    // The headless frames run faster than 30 a second: the lowest seen stays where it started.
    EXPECT_EQ(fps.lowest(), 30.0f);
    EXPECT_GE(fps.highest(), 30.0f);

    ASSERT_TRUE(run->Tap("play/debug/fps"));
    run->Wait(0.5);
    EXPECT_TRUE(run->Shown("play/debug/fpsText"));
    const std::string text = run->Text("play/debug/fpsText");
    EXPECT_TRUE(std::regex_match(text, std::regex("HiFPS: [0-9]+\nFPS: [0-9]+\nLoFPS: 30"))) << text;

    ASSERT_TRUE(run->Tap("play/debug/fps"));
    EXPECT_FALSE(run->Shown("play/debug/fpsText"));
}

// A working floor earns its whole cycles in the jumped time, as the game state's time jump pays them.
TEST_F(DeveloperPanelTest, EachTimeJumpPaysTheCyclesOfItsSpan) {
    struct Jump {
        const char* button;
        int32_t seconds;
    };
    for (const Jump& jump : {Jump{"jump-minute", 60}, Jump{"jump-hour", 3600}, Jump{"jump-day", 86400}}) {
        SCOPED_TRACE(jump.button);
        Start();
        Own(1, 25, true);
        const Floor& floor = run->FloorOfOrder(1);
        const double perCycle = floor.GetGeneratedCurrency(true);
        const double expected =
            std::floor((static_cast<double>(floor.timer) + jump.seconds) / static_cast<double>(floor.Duration())) * perCycle;
        const double before = run->Money();
        ASSERT_TRUE(run->Tap(std::string("play/debug/") + jump.button));
        // The tap's own frame may finish one more cycle.
        EXPECT_NEAR(run->Money() - before, expected, perCycle * 1.01);
        EXPECT_GT(run->Money() - before, 0.0);
    }
}

TEST_F(DeveloperPanelTest, TheDiamondCheatAddsAHundredAndStopsAtTheLargestCount) {
    Start();
    ASSERT_TRUE(run->Tap("play/debug/diamonds"));
    ASSERT_TRUE(run->Tap("play/debug/diamonds"));
    EXPECT_EQ(Data().localSave.ownedDiamond, 200);
    Data().localSave.ownedDiamond = std::numeric_limits<int32_t>::max() - 50;
    ASSERT_TRUE(run->Tap("play/debug/diamonds"));
    EXPECT_EQ(Data().localSave.ownedDiamond, std::numeric_limits<int32_t>::max());
}

// The paid multiplier goes back to 1 at once, but a floor's revenue follows only at its next
// recalculation: each of the three that the game makes.
TEST_F(DeveloperPanelTest, AfterTheMultiplierResetAFloorKeepsItsRevenueUntilTheNextRecalculation) {
    struct Trigger {
        const char* name;
        std::function<void(PlayRun&)> recalculate;
    };
    const Trigger triggers[] = {
        {"purchase", [](PlayRun& r) { ASSERT_TRUE(r.FloorOfOrder(1).Buy(1)); }},
        {"host level-up", [](PlayRun& r) { ASSERT_TRUE(r.FloorOfOrder(1).host->LevelUp()); }},
        {"load", [](PlayRun& r) {
             r.engine.SendPause(true);
             r.engine.SendPause(false);
             r.Frames(1);
         }},
    };
    for (const Trigger& trigger : triggers) {
        SCOPED_TRACE(trigger.name);
        Start();
        Data().localSave.paidMultiplier = 2.0;
        Own(2, 10);
        run->Frames(1);
        const double doubled = run->FloorOfOrder(2).revenueMultiplier;
        ASSERT_TRUE(run->Tap("play/debug/resetMultiplier"));
        EXPECT_EQ(Data().localSave.paidMultiplier, 1.0);
        run->Frames(5);
        EXPECT_EQ(run->FloorOfOrder(2).revenueMultiplier, doubled);
        Data().localSave.primaryCurrency->amount = 1e30;
        trigger.recalculate(*run);
        EXPECT_DOUBLE_EQ(run->FloorOfOrder(2).revenueMultiplier, doubled / 2.0);
    }
}

TEST_F(DeveloperPanelTest, TheForecastStartsOnlyWithStarsHeld) {
    Start();
    Own(1, 25, true);
    ASSERT_TRUE(run->Tap("play/debug/forecast"));
    EXPECT_EQ(Data().forecastInterval, 0.0f); // no stars: no goal to forecast
    Data().localSave.currentRatings = 100.0;
    ASSERT_TRUE(run->Tap("play/debug/forecast"));
    EXPECT_GT(Data().forecastInterval, 0.0f);
    EXPECT_FALSE(Data().isForecasting); // the forecast runs to its end in the call
}

// The clean reset asks first; a second tap on it takes the question back.
TEST_F(DeveloperPanelTest, TheCleanResetDeletesEveryKeyAndResetsTheGameOnlyAfterTheConfirmation) {
    Start();
    Own(2, 10, true);
    Data().localSave.primaryCurrency->amount = 5e6;
    Data().localSave.ownedDiamond = 70;
    ASSERT_TRUE(Data().SaveLocalData());
    ASSERT_TRUE(run->store->SetInt("someOtherKey", 3));

    EXPECT_FALSE(run->Shown("play/debug/cleanReset/confirm"));
    ASSERT_TRUE(run->Tap("play/debug/cleanReset"));
    EXPECT_TRUE(run->Shown("play/debug/cleanReset/confirm"));
    ASSERT_TRUE(run->Tap("play/debug/cleanReset"));
    EXPECT_FALSE(run->Shown("play/debug/cleanReset/confirm"));
    EXPECT_TRUE(run->store->HasKey(PreferenceKeys::PREF_LOCAL_SAVE));
    EXPECT_EQ(run->FloorOfOrder(2).owned, 10);

    ASSERT_TRUE(run->Tap("play/debug/cleanReset"));
    ASSERT_TRUE(run->Tap("play/debug/cleanReset/confirm"));
    EXPECT_FALSE(run->Shown("play/debug/cleanReset/confirm"));
    EXPECT_FALSE(run->store->HasKey(PreferenceKeys::PREF_LOCAL_SAVE));
    EXPECT_FALSE(run->store->HasKey(PreferenceKeys::PREF_LOCAL_SAVE_BACKUP));
    EXPECT_FALSE(run->store->HasKey("someOtherKey"));
    EXPECT_EQ(Data().localSave.ownedDiamond, 0);
    EXPECT_EQ(Data().localSave.paidMultiplier, 1.0);
    EXPECT_EQ(run->FloorOfOrder(2).owned, 0);
    EXPECT_FALSE(run->FloorOfOrder(2).host->unlocked());
    EXPECT_LT(run->Money(), 5e6);
    // The model is whole again: the hosts have their levels to buy.
    EXPECT_FALSE(run->FloorOfOrder(2).host->upgrades.empty());
}

} // namespace
} // namespace lumo
