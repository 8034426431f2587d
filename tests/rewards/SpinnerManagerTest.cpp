// The lucky wheel: the draw, the three phases of the spin landing on the drawn slice while the
// pins click, the hour of rest, the prize by kind, the advertisement that earns a spin and the
// back key's calls.
#include "WheelFixture.h"

#include "platform/Log.h"
#include "presentation/BackButtonManager.h"

#include <gtest/gtest.h>

#include <array>

namespace lumo::test {
namespace {

// --- The draw ---

// Slices made only for the draw: chances as given, ids in order.
class DrawSlices {
public:
    explicit DrawSlices(std::vector<float> chances) {
        for (size_t i = 0; i < chances.size(); ++i) {
            auto& item = items.emplace_back(std::make_unique<SpinRewardItem>());
            item->id = static_cast<int32_t>(i);
            item->chance = chances[i];
            pointers.push_back(item.get());
        }
    }
    int Pick(float r) const {
        const SpinRewardItem* picked = SpinnerManager::PickReward(pointers, r);
        return picked != nullptr ? picked->id : -1;
    }
    std::vector<std::unique_ptr<SpinRewardItem>> items;
    std::vector<SpinRewardItem*> pointers;
};

TEST(SpinnerDrawTest, TheFirstSliceWhoseRunningSumReachesTheDrawWins) {
    struct Case {
        const char* name;
        std::vector<float> chances;
        float r;
        int expected;
    };
    const Case cases[] = {
        {"a draw of 0 takes the first slice", {0.25f, 0.25f, 0.5f}, 0.0f, 0},
        {"a draw on a running sum takes the slice that reached it", {0.25f, 0.25f, 0.5f}, 0.25f, 0},
        {"just past a running sum takes the next slice", {0.25f, 0.25f, 0.5f}, 0.2500001f, 1},
        {"a draw of 1 takes the slice that reaches 1", {0.25f, 0.25f, 0.5f}, 1.0f, 2},
        {"a draw of 0 takes the first slice even with chance 0", {0.0f, 0.5f, 0.5f}, 0.0f, 0},
        {"a slice of chance 0 is passed over above its sum", {0.0f, 0.5f, 0.5f}, 0.1f, 1},
        {"a middle slice of chance 0 is drawn only on its sum", {0.5f, 0.0f, 0.5f}, 0.5f, 0},
        {"past that sum the slice after it wins", {0.5f, 0.0f, 0.5f}, 0.5000001f, 2},
        {"a draw of 1 stops before trailing slices of chance 0", {0.5f, 0.5f, 0.0f, 0.0f}, 1.0f, 1},
        {"a sum short of the draw falls to the last weighted slice", {0.3f, 0.3f, 0.3f, 0.0f}, 1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawSlices(c.chances).Pick(c.r), c.expected);
    }
    EXPECT_EQ(SpinnerManager::PickReward({}, 0.5f), nullptr);
}

TEST(SpinnerDrawTest, TheShippedSlicesAreEachReachableAndADrawOfOneTakesTheLast) {
    std::string error;
    const std::optional<WheelRecord> shipped =
        WheelRecord::LoadFile(std::filesystem::path(LUMO_TEST_DATA_DIR) / kRewardRecordsFile, &error);
    ASSERT_TRUE(shipped.has_value()) << error;
    std::vector<float> chances;
    for (const WheelRecord::Slice& s : shipped->slices) chances.push_back(s.chance);
    const DrawSlices slices(chances);
    // Whether the float sum lands a hair over or under 1, the last slice takes a draw of 1.
    EXPECT_EQ(slices.Pick(1.0f), 7);
    EXPECT_EQ(slices.Pick(0.0f), 0);
    float sum = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const float before = sum;
        sum += chances[static_cast<size_t>(i)];
        EXPECT_EQ(slices.Pick((before + sum) / 2.0f), i) << "middle of slice " << i;
    }
}

// --- The spin ---

using SpinnerSpinTest = WheelTest;

TEST_F(SpinnerSpinTest, ThreePhasesLandOnTheDrawnSliceWhileThePinsClick) {
    for (const int id : {0, 5, 7}) {
        SCOPED_TRACE("slice " + std::to_string(id));
        Launch();
        audio.ClearCalls();
        wheel->AdsRewarded();
        DrawSlice(id);
        wheel->SpinWheel();
        ASSERT_EQ(wheel->selectedReward, wheel->rewardItems[static_cast<size_t>(id)]);
        EXPECT_EQ(Sounds("start"), 1u);
        EXPECT_FALSE(wheel->spinButton->interactable());

        std::array<int, 3> steps{};      // fixed steps spent in each phase
        std::array<size_t, 3> ticks{};   // clicks heard in each phase
        std::optional<float> snapped;    // the angle right after the travel ended
        while (wheel->isSpinning && steps[0] + steps[1] + steps[2] < 1000) {
            const int phase = wheel->idDuration;
            const size_t before = Sounds("tick");
            Frames(1);
            ++steps[static_cast<size_t>(phase)];
            ticks[static_cast<size_t>(phase)] += Sounds("tick") - before;
            if (phase != 2 && wheel->idDuration == 2) snapped = wheel->rewardWheel->angle();
        }
        ASSERT_FALSE(wheel->isSpinning);
        // 2 s at full speed, id/8 s plus the 0.01 s overshoot, 4 s of run-out (0.02 s steps); the
        // step that ends a phase already counts as the next one's.
        EXPECT_NEAR(steps[0], 100, 1);
        EXPECT_NEAR(steps[1], (static_cast<float>(id) / 8.0f + 0.01f) / 0.02f, 1.5f);
        EXPECT_NEAR(steps[2], 200, 1);
        // The travel ends on the slice's angle, then the first run-out step turns 7.2 degrees on.
        ASSERT_TRUE(snapped.has_value());
        EXPECT_NEAR(*snapped, SpinnerManager::SliceAngle(id, 8) - 7.2f, 0.05f);

        // At rest: both wheels alike, still, and the pointer over the drawn slice.
        const float angle = wheel->rewardWheel->angle();
        EXPECT_NEAR(wheel->rewardPinWheel->angle(), angle, 0.001f);
        EXPECT_EQ(wheel->rewardWheel->angularVelocity(), 0.0f);
        EXPECT_LT(std::fabs(AngleBetween(angle, SpinnerManager::SliceAngle(id, 8))), 22.5f);

        // Two turns at full speed and two in the run-out: a click for each pin leaving the pointer,
        // none for the untagged bumps between them.
        EXPECT_NEAR(static_cast<double>(ticks[0]), 16.0, 1.0);
        EXPECT_NEAR(static_cast<double>(ticks[2]), 16.0, 1.0);
        EXPECT_LE(ticks[1], static_cast<size_t>(id) + 1u);
        EXPECT_EQ(Sounds("end"), 1u);
        EXPECT_FALSE(wheel->isRewarded);

        // The prize follows 0.2 s of unscaled time after the stop, and turning the resting wheel
        // by hand clicks no more.
        EXPECT_EQ(obtained, 0);
        Seconds(0.1f);
        EXPECT_EQ(obtained, 0);
        Seconds(0.14f);
        EXPECT_EQ(obtained, 1);
        const size_t ticksAtRest = Sounds("tick");
        wheel->rewardPinWheel->SetAngularVelocity(-360.0f);
        wheel->rewardWheel->SetAngularVelocity(-360.0f);
        Seconds(1.0f);
        EXPECT_EQ(Sounds("tick"), ticksAtRest);
    }
}

TEST_F(SpinnerSpinTest, ThePhaseTimersFollowTheDocumentedExample) {
    Launch();
    wheel->AdsRewarded();
    DrawSlice(5);
    LogCapture log;
    wheel->SpinWheel();
    while (wheel->idDuration == 0) Frames(1);
    // Slice 5 of 8: the travel lasts 5/8 s, and the log says so.
    EXPECT_TRUE(log.Contains("duration = 0.625")) << "no travel line";
    EXPECT_TRUE(log.Contains("selected reward = 5"));
    while (wheel->idDuration == 1) Frames(1);
    EXPECT_FLOAT_EQ(SpinnerManager::SliceAngle(5, 8), 247.5f);
    EXPECT_NEAR(wheel->duration, 4.0f - 0.02f, 1e-5f);
}

TEST_F(SpinnerSpinTest, ASecondPressWhileTurningChangesNothing) {
    Launch();
    wheel->AdsRewarded();
    DrawSlice(3);
    wheel->SpinWheel();
    Frames(30);
    const float left = wheel->duration;
    DrawSlice(6);
    wheel->SpinWheel();
    EXPECT_EQ(wheel->selectedReward->id, 3);
    EXPECT_EQ(wheel->idDuration, 0);
    EXPECT_FLOAT_EQ(wheel->duration, left);
    EXPECT_EQ(Sounds("start"), 1u);
}

// --- Buttons and the rest ---

using SpinnerRestTest = WheelTest;

TEST_F(SpinnerRestTest, ReadyThenEarnedShowsThePulsingSpinButton) {
    Launch();
    EXPECT_TRUE(Shown(&wheel->showAdsButton->object()));
    EXPECT_FALSE(Shown(&wheel->spinButton->object()));
    EXPECT_FALSE(Shown(wheel->timerButton));
    EXPECT_EQ(wheel->labelText->text(), "MENANGKAN HADIAH!");
    EXPECT_FALSE(wheel->durationOverlay->enabled());

    wheel->AdsRewarded();
    EXPECT_FALSE(Shown(&wheel->showAdsButton->object()));
    EXPECT_TRUE(Shown(&wheel->spinButton->object()));
    // The pulse: up to 1.2 in 0.4 s and back, for as long as the spin waits.
    Seconds(0.2f);
    EXPECT_NEAR(wheel->spinButton->object().localScale().x, 1.1f, 0.02f);
    Seconds(0.2f);
    EXPECT_NEAR(wheel->spinButton->object().localScale().x, 1.2f, 0.02f);
    Seconds(0.2f);
    EXPECT_NEAR(wheel->spinButton->object().localScale().x, 1.1f, 0.02f);
    // Spinning stops it at its own size.
    wheel->SpinWheel();
    EXPECT_FLOAT_EQ(wheel->spinButton->object().localScale().x, 1.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(wheel->spinButton->object().localScale().x, 1.0f);
}

TEST_F(SpinnerRestTest, AfterASpinTheRestTimerShowsTheHourFromItsFirstTick) {
    Launch();
    SpinToTheEnd(2);
    // The hour was added and saved at the stop, and the first tick came at once.
    EXPECT_EQ(Data().localSave.spinnerTimeTotals, 3600);
    EXPECT_EQ(Data().localSave.spinnerTimeRemainings, 3599);
    EXPECT_EQ(wheel->timerText->text(), "00:59:59");
    EXPECT_EQ(wheel->durationOverlay->text(), "00:59:59");
    EXPECT_TRUE(wheel->durationOverlay->enabled());
    EXPECT_EQ(wheel->labelText->text(), "PUTAR LAGI NANTI!");
    EXPECT_TRUE(Shown(wheel->timerButton));
    EXPECT_FALSE(Shown(&wheel->showAdsButton->object()));
    EXPECT_FALSE(Shown(&wheel->spinButton->object()));
    // One second a second, whatever ticked before.
    Seconds(10.0f);
    EXPECT_EQ(Data().localSave.spinnerTimeRemainings, 3589);
    EXPECT_EQ(wheel->timerText->text(), "00:59:49");
    // The rest was saved when it began and counts on while the game is closed: ten minutes away
    // and the first tick of the new start leave 3600 - 600 - 1.
    clock.Advance(600);
    Launch();
    EXPECT_EQ(Data().localSave.spinnerTimeRemainings, 2999);
    EXPECT_EQ(wheel->timerText->text(), "00:49:59");
    EXPECT_TRUE(Shown(wheel->timerButton));
    EXPECT_EQ(wheel->labelText->text(), "PUTAR LAGI NANTI!");
}

TEST_F(SpinnerRestTest, TheTickThatFindsNoRestLeftMakesTheWheelReadyAgain) {
    Launch();
    SpinToTheEnd(1);
    ASSERT_GT(Data().localSave.spinnerTimeRemainings, 0);
    wheel->StopTimer();
    Seconds(1.0f);
    EXPECT_EQ(Data().localSave.spinnerTimeTotals, 0);
    EXPECT_FALSE(wheel->durationOverlay->enabled());
    EXPECT_FALSE(Shown(wheel->timerButton));
    EXPECT_TRUE(Shown(&wheel->showAdsButton->object()));
    EXPECT_EQ(wheel->labelText->text(), "MENANGKAN HADIAH!");
    // The repeating tick stopped with it: a new countdown is not taken down by an old one.
    Data().localSave.spinnerTimeRemainings = 50;
    Seconds(3.0f);
    EXPECT_EQ(Data().localSave.spinnerTimeRemainings, 50);
}

// --- The prize ---

using SpinnerPrizeTest = WheelTest;

TEST_F(SpinnerPrizeTest, ThePanelDescribesTheDrawnPrize) {
    struct Case {
        SpinRewardType type;
        const char* picture;
        const char* description; // empty: hidden
        const char* typeText;    // empty: hidden
        bool money;
    };
    const Case cases[] = {
        {SpinRewardType::Diamond, "art/rewards/diamond-big.svg", "", "Berlian", false},
        {SpinRewardType::Profit, "art/rewards/slice-icon-money.svg", "Profit selama %d jam sebesar", "", true},
        // The scene shows the boost's own picture for a boost prize.
        {SpinRewardType::Multiplier, "art/rewards/boost-x3.svg", "3X Profit selama ", "Jam", false},
    };
    Launch();
    MakeTowerEarn(10);
    for (const Case& c : cases) {
        const int id = SliceOf(c.type);
        SCOPED_TRACE("slice " + std::to_string(id));
        DrawSlice(id);
        wheel->RandomReward();
        const int32_t value = wheel->rewardItems[static_cast<size_t>(id)]->rewardValue;
        EXPECT_EQ(wheel->rewardImage->sprite(), c.picture);
        std::string description = c.description;
        if (const size_t at = description.find("%d"); at != std::string::npos) description.replace(at, 2, std::to_string(value));
        // What the panel shows, hidden texts read as empty.
        const auto shownText = [](const Label* label) { return label->object().activeSelf() ? label->text() : std::string(); };
        EXPECT_EQ(shownText(wheel->rewardDescriptionText), description);
        EXPECT_EQ(shownText(wheel->rewardValueText), c.money ? std::string() : std::to_string(value));
        EXPECT_EQ(shownText(wheel->rewardTypeText), c.typeText);
        EXPECT_EQ(wheel->rewardMoneyText->object().activeSelf(), c.money);
        if (c.money) {
            EXPECT_GT(wheel->profitReward, 0.0);
            EXPECT_DOUBLE_EQ(wheel->rewardMoneyText->currency(), wheel->profitReward);
        }
    }
}

TEST_F(SpinnerPrizeTest, AProfitPrizeIsTheTowersProfitAtTheDrawPaidOnceAtTheClaim) {
    Launch();
    MakeTowerEarn(10);
    // Two hours of profit, worked out at the moment of the draw.
    const int id = [this] {
        for (size_t i = 0; i < record.slices.size(); ++i) {
            if (record.slices[i].rewardType == SpinRewardType::Profit && record.slices[i].rewardValue == 2) return static_cast<int>(i);
        }
        return -1;
    }();
    ASSERT_GE(id, 0) << "the shipped wheel has a 2-hour profit slice";
    const double expected = Data().GetTowerGeneratedCurrencyInSeconds(7200, false);
    ASSERT_GT(expected, 0.0);
    wheel->AdsRewarded();
    DrawSlice(id);
    wheel->SpinWheel();
    EXPECT_DOUBLE_EQ(wheel->profitReward, expected);
    // The tower grows while the wheel turns; the prize stays what was drawn.
    MakeTowerEarn(40);
    for (int guard = 0; wheel->isSpinning && guard < 1000; ++guard) Frames(1);
    Seconds(0.3f);
    const double before = Data().localSave.primaryCurrency->amount;
    wheel->ClaimReward();
    EXPECT_DOUBLE_EQ(Data().localSave.primaryCurrency->amount - before, expected);
    // A one-second coin shower with the cash sound for its length.
    EXPECT_FLOAT_EQ(coins->totalDuration, 1.0f);
    EXPECT_TRUE(coins->isGenerating);
    // The claim button and the back key on the same panel pay once.
    wheel->ClaimReward();
    EXPECT_DOUBLE_EQ(Data().localSave.primaryCurrency->amount - before, expected);
}

TEST_F(SpinnerPrizeTest, DiamondAndBoostPrizesGoWhereTheyBelong) {
    Launch();
    const int diamondSlice = SliceOf(SpinRewardType::Diamond);
    const int32_t diamondValue = record.slices[static_cast<size_t>(diamondSlice)].rewardValue;
    const int32_t owned = Data().localSave.ownedDiamond;
    SpinToTheEnd(diamondSlice);
    wheel->ClaimReward();
    EXPECT_EQ(Data().localSave.ownedDiamond, owned + diamondValue);
    EXPECT_EQ(diamonds->diamondText->text(), std::to_string(owned + diamondValue));

    // Next spin (after the rest): hours of x3, in seconds, on the boost.
    wheel->StopTimer();
    Seconds(1.0f);
    const int boostSlice = SliceOf(SpinRewardType::Multiplier);
    const int32_t hours = record.slices[static_cast<size_t>(boostSlice)].rewardValue;
    const int32_t totalsBefore = Data().localSave.multiplierTimeTotals;
    SpinToTheEnd(boostSlice);
    wheel->ClaimReward();
    EXPECT_EQ(Data().localSave.multiplierTimeTotals - totalsBefore, hours * 3600);
    EXPECT_EQ(Data().localSave.ownedDiamond, owned + diamondValue);
}

TEST_F(SpinnerPrizeTest, NothingIsCreditedWithoutAClaimButTheRestStartsAnyway) {
    Launch();
    const int32_t owned = Data().localSave.ownedDiamond;
    SpinToTheEnd(SliceOf(SpinRewardType::Diamond));
    EXPECT_EQ(Data().localSave.ownedDiamond, owned);
    EXPECT_EQ(Data().localSave.spinnerTimeTotals, 3600);
}

// --- The advertisement that earns a spin ---

using SpinnerAdTest = WheelTest;

TEST_F(SpinnerAdTest, OnlyAnAdvertisementWatchedToTheEndEarnsASpin) {
    struct Case {
        const char* name;
        TestAdFill fill;
        bool closableEarly;
        float watchSeconds; // before pressing close
        bool earns;
        int notReady;
    };
    const Case cases[] = {
        {"watched to the end", TestAdFill::Fills, false, 5.5f, true, 0},
        {"closed before the countdown ran out", TestAdFill::Fills, true, 1.0f, false, 0},
        {"no advertisement to show", TestAdFill::Fails, false, 5.5f, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adBehaviour.fill = c.fill;
        adBehaviour.closableEarly = c.closableEarly;
        Launch();
        int notReady = 0;
        request->onAdNotReady.Connect([&notReady] { ++notReady; });
        Seconds(1.5f); // the network's load delay
        wheel->showAdsButton->onClick.Invoke();
        Seconds(c.watchSeconds);
        run->ads.PressClose();
        Seconds(0.5f);
        EXPECT_EQ(notReady, c.notReady);
        EXPECT_EQ(wheel->isRewarded, c.earns);
        EXPECT_EQ(Shown(&wheel->spinButton->object()), c.earns);
        EXPECT_EQ(Shown(&wheel->showAdsButton->object()), !c.earns);
        EXPECT_EQ(wheel->labelText->text(), "MENANGKAN HADIAH!");
    }
}

// --- The back key ---

using SpinnerBackKeyTest = WheelTest;

TEST_F(SpinnerBackKeyTest, OnThePrizePanelItClaimsOnTheWheelPanelItResetsTheWheel) {
    Launch();
    auto* back = run->engine.scene()->root().AddChild("backKey")->AddComponent<BackButtonManager>();
    back->spinnerManager = wheel;
    Frames(1);

    const int id = SliceOf(SpinRewardType::Diamond);
    const int32_t owned = Data().localSave.ownedDiamond;
    SpinToTheEnd(id);
    ASSERT_TRUE(wheel->IsRewardPopUpShown());
    back->HandleBackKey();
    EXPECT_EQ(Data().localSave.ownedDiamond, owned + record.slices[static_cast<size_t>(id)].rewardValue);

    // The prize panel closed: the key now closes the wheel and turns both wheels back to 0.
    wheel->rewardPopUp->SetActive(false);
    ASSERT_TRUE(wheel->IsSpinnerPopUpShown());
    ASSERT_GT(std::fabs(AngleBetween(wheel->rewardWheel->angle(), 0.0f)), 1.0f);
    wheel->rewardWheel->SetAngularVelocity(-90.0f);
    back->HandleBackKey();
    for (Rigidbody2D* body : {wheel->rewardWheel, wheel->rewardPinWheel}) {
        EXPECT_FLOAT_EQ(body->angle(), 0.0f);
        EXPECT_FLOAT_EQ(body->object().localRotation(), 0.0f);
        EXPECT_FLOAT_EQ(body->angularVelocity(), 0.0f);
    }
    Frames(5);
    EXPECT_FLOAT_EQ(wheel->rewardWheel->angle(), 0.0f);
    EXPECT_EQ(Data().localSave.ownedDiamond, owned + record.slices[static_cast<size_t>(id)].rewardValue);

    // With neither panel shown the wheel is not the key's business.
    panel->SetActive(false);
    EXPECT_FALSE(wheel->IsSpinnerPopUpShown());
    EXPECT_FALSE(wheel->IsRewardPopUpShown());
}

} // namespace
} // namespace lumo::test
