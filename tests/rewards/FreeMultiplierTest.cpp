// The x3 boost: its one-second step, the clock, the bar and the panel's texts, time added while
// idle and while running, running out, and the icon's state.
#include "RewardsTestScene.h"

#include "platform/ui/Image.h"
#include "rewards/FreeMultiplierManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace lumo::test {
namespace {

class FreeMultiplierTest : public RewardsSceneTest {
protected:
    // The boost as the scene wires it on its panel and the header's button, added to the running
    // scene (it starts with the next frame); its icon's states are recorded here instead.
    FreeMultiplierManager& AddBoost() {
        boost = areas->Boost();
        EXPECT_NE(boost, nullptr) << "the shipped reward records were read";
        boost->iconAnimator = [this](bool active) { iconStates.push_back(active); };
        return *boost;
    }

    int32_t Remaining() const { return Data().localSave.multiplierTimeRemainings; }
    int32_t Totals() const { return Data().localSave.multiplierTimeTotals; }

    // The fill is the remaining time over the total, so 3'599 s left of 3'600 s is a bar just
    // short of full.
    void ExpectRunning(const std::string& shown, float fill) const {
        EXPECT_EQ(boost->timerText->text(), shown);
        EXPECT_EQ(boost->durationOverlay->text(), shown);
        EXPECT_TRUE(boost->durationOverlay->enabled());
        EXPECT_EQ(boost->bodyText->text(), "PROFIT X3 AKTIF");
        EXPECT_EQ(boost->buttonText->text(), "TAMBAH DURASI");
        EXPECT_TRUE(boost->timerBar->activeSelf());
        EXPECT_FLOAT_EQ(boost->timerProgressBar->fillAmount(), fill);
    }
    void ExpectIdle() const {
        EXPECT_EQ(boost->bodyText->text(), "DAPATKAN PROFIT X3");
        EXPECT_EQ(boost->buttonText->text(), "GRATIS");
        EXPECT_FALSE(boost->durationOverlay->enabled());
        EXPECT_FALSE(boost->timerBar->activeSelf());
        EXPECT_FALSE(boost->IsTicking());
    }

    FreeMultiplierManager* boost = nullptr;
    std::vector<bool> iconStates; // every "isActive" the icon was given
};

TEST_F(FreeMultiplierTest, TimeAddedWhileIdleTicksAtOnceThenEverySecond) {
    AddBoost();
    Frames(1);
    ExpectIdle();
    ASSERT_EQ(iconStates, std::vector<bool>{false});

    // Nothing remains at either call, and the first one's step has not run yet: one step only.
    boost->AddMultiplier(0);
    // The added time stays whole until the next frame, whose first step takes one second off:
    // 3'600 becomes 3'599.
    boost->AddMultiplier(3'600);
    EXPECT_EQ(iconStates.back(), true);
    Frames(1);
    EXPECT_EQ(Remaining(), 3'599);
    ExpectRunning("00:59:59", 3'599.0f / 3'600.0f);
    // Half a second is 30 frames and 0.55 s is 33. Together they make 63 frames since the first
    // step, past the 60 of one second but well short of a second one, so exactly one more step
    // falls in the second wait.
    Seconds(0.5);
    EXPECT_EQ(Remaining(), 3'599);
    Seconds(0.55);
    EXPECT_EQ(Remaining(), 3'598) << "one second off per second";
    ExpectRunning("00:59:58", 3'598.0f / 3'600.0f);
}

TEST_F(FreeMultiplierTest, TimeAddedWhileRunningGrowsBothCountersSoTheBarDrops) {
    AddBoost();
    Frames(1);
    boost->AddMultiplier(3'600);
    Frames(1);
    ASSERT_EQ(Remaining(), 3'599);
    // Both counters grow by 3'600, but one step has already been taken: 3'599 becomes 7'199 while
    // 3'600 becomes 7'200. Adding to a running boost takes no extra step of its own.
    boost->AddMultiplier(3'600);
    EXPECT_EQ(Remaining(), 7'199);
    EXPECT_EQ(Totals(), 7'200);
    Seconds(1.0);
    ExpectRunning("01:59:58", 7'198.0f / 7'200.0f);
}

TEST_F(FreeMultiplierTest, RunningOutShowsTheIdlePanelStopsTheStepAndLeavesTheIcon) {
    // Written before the component exists, so its start finds a boost already under way. The first
    // step leaves 1 s of 10, which is the 0.1 of the bar.
    Data().localSave.multiplierTimeRemainings = 2;
    Data().localSave.multiplierTimeTotals = 10;
    AddBoost();
    Frames(1);
    EXPECT_EQ(iconStates, std::vector<bool>{true}) << "the stored time sets the icon at start";
    ExpectRunning("00:00:01", 0.1f);
    Seconds(1.0);
    EXPECT_EQ(Remaining(), 0);
    ExpectIdle();
    EXPECT_EQ(iconStates, std::vector<bool>{true}) << "the icon keeps its state until time is added";
    Seconds(3.0);
    EXPECT_EQ(Totals(), 10) << "no step runs once it is idle";

    // The total still holds the 10 from the boost that ran out, so 60 more make 70. The remaining
    // time starts from 0 and loses one second in the first step: 59.
    boost->AddMultiplier(60);
    Frames(1);
    EXPECT_EQ(Totals(), 70) << "the totals count since the boost last ran out at a step";
    EXPECT_EQ(Remaining(), 59);
}

TEST_F(FreeMultiplierTest, TheClockShowsOnlyTheHoursOfTheDayAndStopTimerEndsTheBoost) {
    AddBoost();
    Frames(1);
    // Remaining time before one step, and the clock after it.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {86'400 + 3'600 + 1, "01:00:00"}, {86'400 + 1, "00:00:00"}, {3'600 * 23 + 1, "23:00:00"}, {2, "00:00:01"}};
    for (const auto& [before, shown] : cases) {
        SCOPED_TRACE(shown);
        Data().localSave.multiplierTimeRemainings = before;
        Data().localSave.multiplierTimeTotals = before;
        // Called directly with no frame between, so each case gets exactly one step.
        boost->Tick();
        EXPECT_EQ(boost->timerText->text(), shown);
        EXPECT_EQ(boost->durationOverlay->text(), shown);
    }
    // The last case leaves one second in the save data (2 less one step). It is stopped first, so
    // that the 600 s are added to an idle boost.
    Data().StopMultiplierTime();
    boost->AddMultiplier(600);
    Frames(1);
    ASSERT_TRUE(boost->IsTicking());
    boost->StopTimer();
    // Both counters are zero as soon as StopTimer returns; the panel is looked at only after a
    // second of frames.
    EXPECT_EQ(Remaining(), 0);
    EXPECT_EQ(Totals(), 0);
    Seconds(1.0);
    ExpectIdle();
}

TEST_F(FreeMultiplierTest, AddedTimeIsSavedAtOnce) {
    AddBoost();
    Frames(1);
    boost->AddMultiplier(7'200);
    const std::string saved = areas->Store().GetString("localSave");
    EXPECT_THAT(saved, ::testing::HasSubstr("\"multiplierTimeRemainings\":7200"));
    EXPECT_THAT(saved, ::testing::HasSubstr("\"multiplierTimeTotals\":7200"));
}

} // namespace
} // namespace lumo::test
