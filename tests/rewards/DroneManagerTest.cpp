/*
 * Runs the reward drone through launch, flight, tap and payout in a test scene stepped frame by
 * frame. A launch picks a drone and shows its carrier; a tap then pays money or diamonds at once
 * or, for drones 3 and 4 with an advertisement ready and a network, opens an offer. That offer is
 * settled by a decline, the back key or the end of an advertisement view. Payout tests note the
 * balance before the step under test and compare differences, so the starting money does not
 * matter. Clock-driven launches also need a floor that earns by itself.
 */
#include "DroneFixture.h"

#include "platform/Log.h"
#include "presentation/BackButtonManager.h"
#include "support/ClipLength.h"
#include "support/FakeScreens.h"
#include "support/FakeTutorial.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace lumo::test {
namespace {

// A tutorial standing at one step, as the drone sees it.
void StandAt(FakeTutorial& tutorial, int32_t step) {
    tutorial.running = true;
    tutorial.state = step;
}

// --- The cycle of three flights ---------------------------------------------------------------

TEST_F(DroneTest, FlightsComeAsMoneyThenAdvertisementThenDiamondAndStartOver) {
    // Several seeds, so both drones of each random pair must turn up somewhere.
    std::set<int> firsts;
    std::set<int> seconds;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        drone->SetRandomSeed(seed);
        // Each seed ends at stage 1, so without this reset the next one would begin with the
        // advertisement pair instead of the money pair.
        drone->stage = 0;
        std::vector<int> flown;
        // Three flights make the cycle and the fourth shows the wrap: it draws from the money pair
        // again and leaves the stage at 1.
        for (int flight = 0; flight < 4; ++flight) {
            drone->FlyDrone();
            flown.push_back(drone->selectedDrone);
            EXPECT_EQ(Flying(), drone->selectedDrone) << "only the chosen drone's carrier is shown";
            // No time passes in this loop, so the carrier is hidden by hand; otherwise Flying()
            // would meet two shown carriers on the next pass.
            drone->Carrier(drone->selectedDrone)->SetActive(false);
        }
        EXPECT_TRUE(flown[0] == 0 || flown[0] == 1) << "seed " << seed;
        EXPECT_TRUE(flown[1] == 3 || flown[1] == 4) << "seed " << seed;
        EXPECT_EQ(flown[2], DroneManager::kDiamondDrone) << "seed " << seed;
        EXPECT_TRUE(flown[3] == 0 || flown[3] == 1) << "seed " << seed;
        EXPECT_EQ(drone->stage, 1);
        firsts.insert(flown[0]);
        seconds.insert(flown[1]);
    }
    EXPECT_EQ(firsts, (std::set<int>{0, 1}));
    EXPECT_EQ(seconds, (std::set<int>{3, 4}));
}

TEST_F(DroneTest, FlyDroneWritesTheStageAndTheDroneToTheLog) {
    LogCapture log;
    drone->FlyDrone();
    EXPECT_TRUE(log.Contains("Stage-1 Fly Drone " + std::to_string(drone->selectedDrone)));
}

// --- Flight geometry --------------------------------------------------------------------------

struct GeometryCase {
    float width;
    // The crossing time grows with the canvas: width / 120, so 720 gives 6 s and 1080 gives 9 s.
    float seconds;
    // Half the width plus 72 units, which puts the drone outside the canvas: 720 / 2 + 72 = 432
    // and 1080 / 2 + 72 = 612.
    float edge;
};

class DroneGeometryTest : public DroneTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(DroneGeometryTest, FlightCrossesFromJustOffOneEdgeToJustOffTheOther) {
    const GeometryCase c = GetParam();
    // Set before the launch, since FlyDrone works out the duration and both ends of the path from
    // the canvas width.
    canvas->SetDesignSize({c.width, 1280.0f});
    std::set<float> starts;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        drone->SetRandomSeed(seed);
        drone->FlyDrone();
        SceneObject* carrier = drone->Carrier(drone->selectedDrone);
        EXPECT_FLOAT_EQ(drone->duration, c.seconds);
        EXPECT_FLOAT_EQ(drone->screenWidth, c.width);
        EXPECT_FLOAT_EQ(std::fabs(drone->startX), c.edge);
        EXPECT_FLOAT_EQ(drone->finishX, -drone->startX);
        EXPECT_GE(drone->posY, -200.0f);
        EXPECT_LE(drone->posY, 350.0f);
        EXPECT_FLOAT_EQ(carrier->localPosition().x, drone->startX);
        EXPECT_FLOAT_EQ(carrier->localPosition().y, drone->posY);
        starts.insert(drone->startX);

        // Halfway it is over the centre; bobbing moves only its height, within 65 units.
        Seconds(static_cast<double>(c.seconds) / 2.0);
        // Two percent of the edge, 8.64 units for 432, allows for the halfway moment falling
        // between two frames.
        EXPECT_NEAR(carrier->localPosition().x, 0.0f, c.edge * 0.02f);
        EXPECT_GE(carrier->localPosition().y, drone->posY - 0.01f);
        EXPECT_LE(carrier->localPosition().y, drone->posY + 65.01f);
        EXPECT_TRUE(carrier->activeSelf());
        // The extra 0.1 s takes the flight past its end, so the step that hides the carrier has
        // run before the check and the next seed starts with an empty sky.
        Seconds(static_cast<double>(c.seconds) / 2.0 + 0.1);
        EXPECT_FALSE(carrier->activeSelf()) << "an untapped drone is hidden at the far side";
        EXPECT_NEAR(carrier->localPosition().x, drone->finishX, 0.01f);
    }
    EXPECT_EQ(starts, (std::set<float>{-c.edge, c.edge})) << "both sides are drawn";
}

INSTANTIATE_TEST_SUITE_P(Canvases, DroneGeometryTest,
                         ::testing::Values(GeometryCase{720.0f, 6.0f, 432.0f}, GeometryCase{1080.0f, 9.0f, 612.0f}));

// --- The launch schedule ----------------------------------------------------------------------

TEST_F(DroneTest, DroneLaunchesAfterThirtySecondsOnlyWhileAHostedFloorEarns) {
    Host(false);
    Seconds(40.0);
    EXPECT_EQ(Flying(), -1) << "nothing earns by itself: no drone";
    EXPECT_GT(drone->elapsedTime, 39.0f) << "the timer keeps counting past 30";

    Host(true);
    // One frame is enough: the clock already stands past 30 s and only the earning floor was
    // lacking.
    Frame();
    EXPECT_GE(Flying(), 0) << "the waiting drone leaves as soon as a floor earns";
    // The launch sets the clock back to zero rather than subtracting 30, so the ten seconds waited
    // in excess are not carried over.
    EXPECT_LT(drone->elapsedTime, 0.1f);

    drone->Carrier(drone->selectedDrone)->SetActive(false);
    // 29.9 s stays just short of the interval and the further 0.2 s crosses it at about 30.1 s.
    Seconds(29.9);
    EXPECT_EQ(Flying(), -1);
    Seconds(0.2);
    EXPECT_GE(Flying(), 0);
}

TEST_F(DroneTest, WelcomeBackPanelAndPauseStopTheClockButAPopUpOnlyDelaysTheLaunch) {
    Host(true);
    testing::CallLog calls;
    testing::FakeWelcomeBack welcome(calls);
    drone->welcomeBackUI = &welcome;
    welcome.panelShown = true;
    const float start = drone->elapsedTime;
    // 40 s would have been enough for a launch, yet the clock must still hold the exact value it
    // had before the panel.
    Seconds(40.0);
    EXPECT_FLOAT_EQ(drone->elapsedTime, start);
    welcome.panelShown = false;

    {
        LogCapture log;
        engine.SendPause(true);
        EXPECT_TRUE(log.Contains("Drone Pause = True"));
    }
    Seconds(5.0);
    EXPECT_FLOAT_EQ(drone->elapsedTime, start);
    engine.SendPause(false);
    EXPECT_FALSE(drone->isPause);

    globalStack->ShowPopUp(offer);
    // 35 s is past the 30 s interval, so the launch is already due and the pop-up alone holds it
    // back; one frame after closing suffices.
    Seconds(35.0);
    EXPECT_EQ(Flying(), -1);
    EXPECT_GT(drone->elapsedTime, 34.0f) << "the clock runs while a pop-up is open";
    globalStack->HideAllPopUp();
    Frame();
    EXPECT_GE(Flying(), 0);
}

TEST_F(DroneTest, TutorialKeepsTheSkyClearBeforeStep28) {
    Host(true);
    {
        // The inner block ends this tutorial's life before the one at step 28 is created, so the
        // two never stand side by side.
        FakeTutorial tutorial;
        StandAt(tutorial, 27);
        const float start = drone->elapsedTime;
        Seconds(40.0);
        EXPECT_EQ(Flying(), -1);
        EXPECT_FLOAT_EQ(drone->elapsedTime, start) << "the clock does not even run";
    }
    FakeTutorial tutorial;
    StandAt(tutorial, 28);
    // The clock stood still through step 27, so the drone still has to wait out its interval here.
    Seconds(30.1);
    EXPECT_GE(Flying(), 0);
}

// --- Money and diamond rewards ----------------------------------------------------------------

struct MoneyCase {
    int index;
    // Seconds of the tower's profit paid by a tap: 30 for drone 0 and 60 for drone 1.
    int profitSeconds;
};

class DroneMoneyTest : public DroneTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(DroneMoneyTest, TapPaysTheTowersProfitForTheDronesStretch) {
    const MoneyCase c = GetParam();
    Host(true);
    FlyUntil(c.index);
    Frames(10);
    const double before = Balance();
    const double lifetime = Data().localSave.primaryCurrency->totalAmount;
    SceneObject* carrier = drone->Carrier(c.index);
    const Vector3 tappedAt = carrier->position();
    drone->OnClick_Drone();

    EXPECT_DOUBLE_EQ(drone->droneMoneyReward(), ProfitOf(c.profitSeconds));
    EXPECT_DOUBLE_EQ(Balance() - before, ProfitOf(c.profitSeconds));
    EXPECT_DOUBLE_EQ(Data().localSave.primaryCurrency->totalAmount - lifetime, ProfitOf(c.profitSeconds));
    // The cast drops any fraction, so the text shows whole money while the balance receives the
    // exact amount.
    EXPECT_EQ(moneyText->mainText->text(), "+Rp" + std::to_string(static_cast<int>(ProfitOf(c.profitSeconds))));
    EXPECT_TRUE(moneyText->object().activeSelf());
    EXPECT_FLOAT_EQ(moneyText->object().position().x, tappedAt.x);
    EXPECT_FALSE(drone->IsAdsPanelShown());

    // A second tap while the drone fades pays nothing more.
    drone->OnClick_Drone();
    EXPECT_DOUBLE_EQ(Balance() - before, ProfitOf(c.profitSeconds));

    Seconds(0.25);
    EXPECT_FALSE(carrier->activeSelf()) << "the tapped drone is gone after its fade";
    // The same image object serves this drone's later flights, so the fade has to leave scale and
    // alpha at 1 again or the drone would return altered.
    EXPECT_FLOAT_EQ(images[c.index]->localScale().x, 1.0f) << "its image is ready for the next flight";
    const Image* picture = images[c.index]->GetComponent<Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->color().a, 1.0f);
    Seconds(1.0);
    EXPECT_FALSE(moneyText->object().activeSelf()) << "the floating text hides after its rise";
    EXPECT_DOUBLE_EQ(Balance() - before, ProfitOf(c.profitSeconds)) << "the flight's end pays nothing";
}

INSTANTIATE_TEST_SUITE_P(MoneyDrones, DroneMoneyTest, ::testing::Values(MoneyCase{0, 30}, MoneyCase{1, 60}));

TEST_F(DroneTest, DiamondDronePaysExactlyTwoDiamondsAndRefreshesTheCounter) {
    Host(true);
    FlyUntil(DroneManager::kDiamondDrone);
    const double money = Balance();
    const int32_t before = Diamonds();
    drone->OnClick_Drone();
    EXPECT_EQ(Diamonds(), before + 2);
    EXPECT_EQ(counterText->text(), std::to_string(before + 2));
    EXPECT_DOUBLE_EQ(Balance(), money) << "no money from the diamond drone";
    EXPECT_EQ(diamondText->text(), "+2 <sprite name=\"diamond\">");
    EXPECT_TRUE(diamondText->object().activeSelf());
    EXPECT_EQ(coinParent->children().size(), 0u) << "no coin shower for diamonds";
    Seconds(1.1);
    EXPECT_FALSE(diamondText->object().activeSelf()) << "hidden once its fade ends";
}

TEST_F(DroneTest, TapBurstsStarsWhereTheDroneWas) {
    Host(true);
    FlyUntil(0);
    Frames(20);
    const Vector3 at = drone->Carrier(0)->position();
    drone->OnClick_Drone();
    EXPECT_FLOAT_EQ(stars->object().position().x, at.x);
    EXPECT_FLOAT_EQ(stars->object().position().y, at.y);
    // The scene keeps the star's template inside the burst, hidden: one child more than the stars.
    EXPECT_EQ(stars->object().children().size(), static_cast<size_t>(stars->starCount) + 1u);
}

// --- The advertisement offer ------------------------------------------------------------------

struct OfferCase {
    bool ready;
    bool online;
    bool panel; // the offer is shown; otherwise the plain reward is paid at once
};

class DroneOfferConditionTest : public DroneTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(DroneOfferConditionTest, OfferNeedsAReadyAdvertisementAndANetwork) {
    const OfferCase c = GetParam();
    Host(true);
    adsReady = c.ready;
    network.online = c.online;
    FlyUntil(DroneManager::kAdsDroneShort);
    const double before = Balance();
    drone->OnClick_Drone();
    Frames(12);
    EXPECT_EQ(drone->IsAdsPanelShown(), c.panel);
    // The advertisement amount is worked out at the tap in all three cases, shown or not: 5 x 30
    // s, worth 150 s of profit.
    EXPECT_DOUBLE_EQ(drone->droneMoneyRewardAds, 5.0 * ProfitOf(30));
    EXPECT_EQ(drone->adsRewardText->mainText->text(), "Rp" + std::to_string(static_cast<int>(5.0 * ProfitOf(30))));
    // With the offer open, payment waits for the player's choice; otherwise the tap has already
    // credited the plain 30 s.
    EXPECT_DOUBLE_EQ(Balance() - before, c.panel ? 0.0 : ProfitOf(30));
}

INSTANTIATE_TEST_SUITE_P(Readiness, DroneOfferConditionTest,
                         ::testing::Values(OfferCase{true, true, true}, OfferCase{false, true, false},
                                           OfferCase{true, false, false}));

class DroneOfferTest : public DroneTest {
protected:
    // Drone 4 tapped with an advertisement ready: the offer of 5 x 60 s is up.
    void OpenOffer() {
        Host(true);
        FlyUntil(DroneManager::kAdsDroneLong);
        drone->OnClick_Drone();
        Frames(12);
        // ASSERT_ macros return from the function they stand in, which is why this helper returns
        // void.
        ASSERT_TRUE(drone->IsAdsPanelShown());
        // Read once the offer is open, so later differences hold only what settling it pays.
        before = Balance();
    }
    double before = 0.0;
};

TEST_F(DroneOfferTest, DecliningPaysSixtySecondsOfProfit) {
    OpenOffer();
    globalStack->HidePopUp(offer);
    drone->ClaimDefaultReward();
    EXPECT_DOUBLE_EQ(Balance() - before, ProfitOf(60));
}

TEST_F(DroneOfferTest, WatchingToTheEndPaysFiveTimesInsteadOfThePlainReward) {
    OpenOffer();
    int claimed = 0;
    drone->OnRewardClaimed.Connect([&] { ++claimed; });
    drone->WatchAd();
    ASSERT_NE(loader->rewardedAdRequest, nullptr);
    ASSERT_EQ(&loader->rewardedAdRequest->object(), &offer->object()) << "the offer's own request is being served";
    loader->OnRewardedAdStart();
    loader->OnRewardedAdObtained();
    EXPECT_DOUBLE_EQ(Balance(), before) << "nothing is granted before the close";
    loader->OnRewarardedAdClosed();
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(drone->watchedAd);
    EXPECT_DOUBLE_EQ(Balance(), before) << "paid after a short delay";
    // Long enough for the delayed credit. The difference is 300 s of profit, not 360, so the plain
    // 60 s is not paid on top.
    Seconds(0.15);
    EXPECT_DOUBLE_EQ(Balance() - before, 5.0 * ProfitOf(60));
    EXPECT_EQ(moneyText->mainText->text(), "+Rp" + std::to_string(static_cast<int>(5.0 * ProfitOf(60))));
    EXPECT_FALSE(drone->IsAdsPanelShown());
}

TEST_F(DroneOfferTest, ClosingBeforeTheRewardPaysNothingAndKeepsTheOffer) {
    OpenOffer();
    int notFinished = 0;
    drone->OnNotFinishWatchAd.Connect([&] { ++notFinished; });
    drone->WatchAd();
    loader->OnRewardedAdStart();
    loader->OnRewarardedAdClosed();
    // A credit arrives within 0.15 s of a rewarded close, so an unchanged balance after 0.5 s
    // shows that none is on its way.
    Seconds(0.5);
    EXPECT_EQ(notFinished, 1);
    EXPECT_DOUBLE_EQ(Balance(), before);
    EXPECT_TRUE(drone->IsAdsPanelShown());

    // A reward reported after the close counts for nothing either.
    loader->OnRewardedAdObtained();
    Seconds(0.5);
    EXPECT_DOUBLE_EQ(Balance(), before);

    // The player may still decline.
    globalStack->HidePopUp(offer);
    drone->ClaimDefaultReward();
    EXPECT_DOUBLE_EQ(Balance() - before, ProfitOf(60));
}

TEST_F(DroneOfferTest, AWatchStartedAfterAnEarlierRewardDoesNotInheritIt) {
    OpenOffer();
    drone->WatchAd();
    loader->OnRewardedAdObtained();
    // Asking again starts from no reward: only this request's own outcomes count.
    drone->WatchAd();
    // This close answers the second request, whose WatchAd call discarded the reward obtained
    // under the first.
    loader->OnRewarardedAdClosed();
    Seconds(0.5);
    EXPECT_DOUBLE_EQ(Balance(), before) << "the second watch had no reward of its own";
}

TEST_F(DroneOfferTest, SecondNetworksFinishedViewPaysTheAdvertisementReward) {
    OpenOffer();
    // This route needs no loader callbacks, yet ends in the same delayed credit as a rewarded
    // close.
    drone->GetRewardFromVideoNetworkAd();
    Seconds(0.15);
    EXPECT_DOUBLE_EQ(Balance() - before, 5.0 * ProfitOf(60));
}

TEST_F(DroneOfferTest, BackKeyClosesTheOfferWithThePlainReward) {
    OpenOffer();
    auto* back = root->AddChild("back")->AddComponent<BackButtonManager>();
    back->globalPopUp = globalStack;
    back->droneManager = drone;
    // One call does both halves of a decline: the money is there at once, and the panel is gone
    // within twelve frames.
    back->HandleBackKey();
    EXPECT_DOUBLE_EQ(Balance() - before, ProfitOf(60));
    Frames(12);
    EXPECT_FALSE(drone->IsAdsPanelShown());
}

TEST_F(DroneTest, AfterAnAdvertisementDroneEveryMoneyCreditGoesThroughTheLoggedPath) {
    Host(true);
    FlyUntil(0);
    {
        LogCapture log;
        drone->OnClick_Drone();
        EXPECT_FALSE(log.Contains("Currency before drone reward")) << "no advertisement drone yet: a plain credit";
    }
    // Without a ready advertisement the tap pays at once and leaves no offer open, yet it still
    // switches later money credits to the logged path.
    adsReady = false;
    FlyUntil(DroneManager::kAdsDroneShort);
    drone->OnClick_Drone();
    FlyUntil(0);
    // Opened after the advertisement drone's tap, so the lines found can come only from the last
    // money drone.
    LogCapture log;
    const double before = Balance();
    drone->OnClick_Drone();
    EXPECT_DOUBLE_EQ(Balance() - before, ProfitOf(30)) << "still the plain amount";
    EXPECT_TRUE(log.Contains("Currency before drone reward"));
    EXPECT_TRUE(log.Contains("Currency after drone reward"));
}

// --- The showers of the drone's rewards -------------------------------------------------------

class DroneShowerTest : public DroneTest {
protected:
    // Frames until the profit sound started by the reward has been stopped; its length in seconds.
    double ProfitSoundLength() { return ClipLength(audio, "profit", kFrame, [this] { Frame(); }); }
};

struct SoundCase {
    int drone;
    double seconds; // the shower's length: (drone + 1) x 0.5 s
};

class DroneShowerSoundTest : public DroneShowerTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(DroneShowerSoundTest, MoneyRewardShowersForTheDronesLengthWithTheProfitSound) {
    const SoundCase c = GetParam();
    // The shower's length follows selectedDrone, so setting it by hand replaces a launch.
    drone->selectedDrone = c.drone;
    drone->ShowMoneyReward(100.0);
    EXPECT_FLOAT_EQ(particles->totalDuration, static_cast<float>(c.seconds));
    // The end of the sound is noticed only at a frame, hence a tolerance of one frame; the rest
    // absorbs rounding.
    EXPECT_NEAR(ProfitSoundLength(), c.seconds, kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Drones, DroneShowerSoundTest,
                         ::testing::Values(SoundCase{0, 0.5}, SoundCase{1, 1.0}, SoundCase{3, 2.0}, SoundCase{4, 2.5}));

TEST_F(DroneShowerTest, DiamondRewardPlaysTheProfitSoundForOneSecond) {
    drone->ShowDiamondReward(2);
    EXPECT_NEAR(ProfitSoundLength(), 1.0, kFrame + 1e-6);
}

} // namespace
} // namespace lumo::test
