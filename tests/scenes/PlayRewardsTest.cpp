// The rewards as the player meets them on the real play scene, built headless from data/ with
// the shipped settings, the built-in test ad network in each of its modes, a physics world for
// the wheel and a manual clock: every screen from its button and the back key, the wheel earned
// through an advertisement and spun onto its drawn slice, the shop, the boost, the drone and the
// welcome back after two hours away.
#include "AdsPlayRun.h"

#include "economy/LocalSave.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/DeviceStatus.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Image.h"
#include "notation/NotationExtension.h"
#include "presentation/BackButtonManager.h"
#include "presentation/GameClips.h"
#include "rewards/DroneManager.h"
#include "rewards/FreeMultiplierManager.h"
#include "rewards/MultiplierShopItem.h"
#include "rewards/ProfitShopItem.h"
#include "rewards/RewardRecords.h"
#include "rewards/SpinnerManager.h"
#include "rewards/SpinRewardItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace lumo {
namespace {

// The authored reward values the scene hands its components; the tests check the scene against
// them, whatever the designers set.
const RewardRecords& Records() {
    static const RewardRecords records = [] {
        std::string error;
        std::optional<RewardRecords> read =
            RewardRecords::LoadFile(std::filesystem::path(LUMO_TEST_DATA_DIR) / kRewardRecordsFile, &error);
        if (!read) throw std::runtime_error(error);
        return *read;
    }();
    return records;
}

// One launch of the game with the shipped advertisement settings in a chosen mode, and the sounds
// it played.
class RewardsRun : public AdsPlayRun {
public:
    using AdsPlayRun::AdsPlayRun;

    int Sounds(const AudioClip& clip) const {
        int n = 0;
        for (const AudioCall& call : audio.Calls()) n += call.clip == clip.Name() ? 1 : 0;
        return n;
    }
    double Money() const { return Data().localSave.primaryCurrency->amount; }
};

class PlayRewardsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }
    void TearDown() override { run.reset(); }

    // A first launch that `edit` shapes and saves, then the launch under test `away` seconds later.
    void Launch(const std::function<void(DataManager&)>& edit, int64_t away = 0, TestAdFill fill = TestAdFill::Fills,
                bool closableEarly = false) {
        {
            RewardsRun first(folder.Path(), ShippedSettings(fill, closableEarly), kNow);
            if (edit) edit(first.Data());
            first.Data().SaveLocalData();
        }
        run.emplace(folder.Path(), ShippedSettings(fill, closableEarly), kNow + away);
        unhandledBackKeys = 0;
        BackButtonManager::Instance()->onBackButtonPress.Connect([this] { ++unhandledBackKeys; });
    }
    SpinnerManager& Spinner() const { return *SpinnerManager::Instance(); }
    // Opens the wheel, earns a spin through the advertisement and spins with the draw `r`.
    void EarnAndSpin(float r) {
        // The advertisement has loaded (it starts loading with the scene and after each close).
        run->Wait(static_cast<double>(run->settings.testAds.loadDelaySeconds) + 0.2);
        ASSERT_TRUE(run->Tap("play/header/wheel"));
        run->Wait(0.3);
        ASSERT_TRUE(run->Tap("play/globalPopUp/spinnerPanel/buttons/watch"));
        ASSERT_TRUE(run->WatchAdvertisement());
        ASSERT_TRUE(run->Shown("play/globalPopUp/spinnerPanel/buttons/spin")) << "the advertisement earned a spin";
        Spinner().drawValue = [r] { return r; };
        ASSERT_TRUE(run->Tap("play/globalPopUp/spinnerPanel/buttons/spin"));
    }

    TempFolder folder;
    std::optional<RewardsRun> run;
    int unhandledBackKeys = 0;
};

TEST_F(PlayRewardsTest, EachScreenOpensFromItsButtonAndTheBackKeyClosesIt) {
    Launch(HostedFloor);
    struct Case {
        const char* button;
        const char* panel;
    };
    const Case cases[] = {
        {"play/footer/shop", "play/footerTabPopUp/shopPanel"},
        {"play/header/boost", "play/globalPopUp/boostPanel"},
        {"play/header/wheel", "play/globalPopUp/spinnerPanel"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(run->Tap(c.button)) << c.button;
        run->Wait(0.3);
        EXPECT_TRUE(run->Shown(c.panel)) << c.panel;
        run->PressBack();
        EXPECT_FALSE(run->Shown(c.panel)) << c.panel;
    }
    EXPECT_EQ(unhandledBackKeys, 0);
    run->PressBack();
    EXPECT_EQ(unhandledBackKeys, 1) << "with every screen closed the key is left to the game";
}

TEST_F(PlayRewardsTest, BackKeyTakesTheNoticeThenTheWelcomeBackThenThePrizeThenTheWheel) {
    Launch(HostedFloor, 7200);
    ASSERT_TRUE(run->Shown("play/welcomePopUp/welcomePanel"));
    // x2 with no diamonds: the notice comes up over the welcome back.
    ASSERT_TRUE(run->Tap("play/welcomePopUp/welcomePanel/x2"));
    run->Wait(0.3);
    ASSERT_TRUE(run->Shown("play/childPopUp/diamondsShort"));

    run->PressBack();
    EXPECT_FALSE(run->Shown("play/childPopUp/diamondsShort"));
    EXPECT_TRUE(run->Shown("play/welcomePopUp/welcomePanel")) << "one screen per key";
    run->PressBack();
    EXPECT_FALSE(run->Shown("play/welcomePopUp/welcomePanel"));
    EXPECT_EQ(run->Data().timePassed, 0) << "the absence is not offered twice";

    // A diamond prize (slice 1) over the wheel.
    EarnAndSpin(0.3f);
    run->Wait(7.0);
    ASSERT_TRUE(run->Shown("play/globalPopUp/spinnerPanel/prizePanel"));
    const int32_t diamonds = run->Data().localSave.ownedDiamond;
    ASSERT_EQ(Spinner().selectedReward->rewardType, SpinRewardType::Diamond);
    const int32_t prize = Spinner().selectedReward->rewardValue;
    run->PressBack();
    EXPECT_FALSE(run->Shown("play/globalPopUp/spinnerPanel/prizePanel"));
    EXPECT_EQ(run->Data().localSave.ownedDiamond, diamonds + prize) << "the back key claims the prize";
    EXPECT_TRUE(run->Shown("play/globalPopUp/spinnerPanel"));
    run->PressBack();
    EXPECT_FALSE(run->Shown("play/globalPopUp/spinnerPanel"));
    EXPECT_FLOAT_EQ(run->Find("play/globalPopUp/spinnerPanel/wheelArea/wheel")->localRotation(), 0.0f)
        << "the wheel is put back at rest";
    EXPECT_EQ(unhandledBackKeys, 0);
}

// The draw at both ends and in the middle: the wheel runs its three phases, the pins tick past the
// pointer, and it comes to rest with the drawn slice's picture under the pointer.
TEST_F(PlayRewardsTest, TheWheelStopsOnTheDrawnSliceWithThePinsTicking) {
    Launch(HostedFloor);
    struct Case {
        float draw;
        int slice;
        const char* kind; // the prize panel's type text; null: a profit prize, shown as an amount
    };
    const Case cases[] = {{0.0f, 0, nullptr}, {0.5f, 2, "Jam"}, {1.0f, 7, "Berlian"}};
    const std::string wheel = "play/globalPopUp/spinnerPanel/wheelArea/wheel";
    for (const Case& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(c.draw));
        Spinner().StopTimer();
        run->Frames(2);
        EarnAndSpin(c.draw);
        const int ticksBefore = run->Sounds(GameClips::Shared().spinnerTick);
        const int endsBefore = run->Sounds(GameClips::Shared().spinnerEnd);
        // Phase 0 (2 s), phase 1 (id / 8 s), phase 2 (4 s), then the prize after 0.2 s.
        run->Wait(2.0 + c.slice / 8.0 + 4.3);
        EXPECT_EQ(Spinner().selectedReward->id, c.slice);
        EXPECT_FALSE(Spinner().isSpinning);
        // The run-out ends a few degrees past the slice's middle, well inside its 45 degrees.
        const float rest = std::fmod(std::fmod(run->Find(wheel)->localRotation(), 360.0f) + 360.0f, 360.0f);
        EXPECT_NEAR(rest, 45.0f * static_cast<float>(c.slice) + 22.5f, 5.0f);
        // The slice's picture stands under the pointer: above the wheel's centre, within its slice.
        const Vector3 centre = run->Find(wheel)->position();
        const Vector3 icon = run->Find(wheel + "/slice-" + std::to_string(c.slice) + "/icon")->position();
        const float fromTop = std::atan2(icon.x - centre.x, icon.y - centre.y) * 180.0f / 3.14159265f;
        EXPECT_LT(std::fabs(fromTop), 22.5f) << "the pointer is " << fromTop << " degrees off the slice's middle";
        // Four full turns go past the eight pins 32 times; the way to the slice adds fewer than eight.
        const int ticks = run->Sounds(GameClips::Shared().spinnerTick) - ticksBefore;
        EXPECT_GE(ticks, 32);
        EXPECT_LE(ticks, 41);
        EXPECT_EQ(run->Sounds(GameClips::Shared().spinnerEnd) - endsBefore, 1);
        ASSERT_TRUE(run->Shown("play/globalPopUp/spinnerPanel/prizePanel"));
        if (c.kind == nullptr) {
            EXPECT_FALSE(run->Shown("play/globalPopUp/spinnerPanel/prizePanel/card/type"));
            EXPECT_TRUE(run->Shown("play/globalPopUp/spinnerPanel/prizePanel/card/money"));
        } else {
            EXPECT_EQ(run->Text("play/globalPopUp/spinnerPanel/prizePanel/card/type"), c.kind);
            EXPECT_FALSE(run->Shown("play/globalPopUp/spinnerPanel/prizePanel/card/money"));
        }
        ASSERT_TRUE(run->Tap("play/globalPopUp/spinnerPanel/prizePanel/card/claim"));
        run->Wait(0.3);
        EXPECT_FALSE(run->Shown("play/globalPopUp/spinnerPanel/prizePanel"));
        ASSERT_TRUE(run->Tap("play/globalPopUp/spinnerPanel/close"));
        run->Wait(0.3);
    }
}

TEST_F(PlayRewardsTest, AfterASpinTheWheelRestsAnHourAndItsClockShowsOnTheHeader) {
    Launch(HostedFloor);
    EarnAndSpin(0.5f);
    // Stopped, and the first tick of the rest timer taken at once.
    run->Wait(6.9);
    ASSERT_TRUE(run->Shown("play/globalPopUp/spinnerPanel/prizePanel"));
    EXPECT_EQ(run->Data().localSave.spinnerTimeRemainings, 3599);
    EXPECT_EQ(run->Text("play/header/wheel/durationOverlay"), "00:59:59");
    EXPECT_TRUE(run->ComponentAt<Label>("play/header/wheel/durationOverlay").enabled());
    EXPECT_EQ(run->Text("play/globalPopUp/spinnerPanel/label"), "PUTAR LAGI NANTI!");
    // A multiplier prize (slice 2) goes to the boost, an hour for each of its hours.
    ASSERT_EQ(Spinner().selectedReward->rewardType, SpinRewardType::Multiplier);
    const int32_t hours = Spinner().selectedReward->rewardValue;
    ASSERT_TRUE(run->Tap("play/globalPopUp/spinnerPanel/prizePanel/card/claim"));
    run->Frames(2);
    EXPECT_EQ(run->Data().localSave.multiplierTimeRemainings, hours * 3600 - 1) << "its first second taken at once";
    EXPECT_TRUE(run->Shown("play/globalPopUp/spinnerPanel/buttons/timer"));
    EXPECT_FALSE(run->Shown("play/globalPopUp/spinnerPanel/buttons/watch"));
}

// An advertisement that does not pay earns no spin and tells the player why.
TEST_F(PlayRewardsTest, AWheelAdvertisementThatDoesNotPayEarnsNoSpin) {
    struct Case {
        TestAdFill fill;
        bool closableEarly;
        const char* notice;
    };
    const Case cases[] = {
        {TestAdFill::Fills, true, "play/childPopUp/adNotFinished"},
        {TestAdFill::Fails, false, "play/childPopUp/adNotReady"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        run.reset();
        Launch(HostedFloor, 0, c.fill, c.closableEarly);
        run->Wait(1.5); // past the load delay
        ASSERT_TRUE(run->Tap("play/header/wheel"));
        run->Wait(0.3);
        ASSERT_TRUE(run->Tap("play/globalPopUp/spinnerPanel/buttons/watch"));
        run->Frames(2);
        // Closed at once, before the countdown has run out.
        if (run->Shown("play/ad-view")) {
            ASSERT_TRUE(run->Tap("play/ad-view/close"));
        }
        run->Wait(0.5);
        EXPECT_FALSE(run->Shown("play/ad-view"));
        EXPECT_TRUE(run->Shown(c.notice));
        EXPECT_FALSE(Spinner().isRewarded);
        EXPECT_FALSE(run->Shown("play/globalPopUp/spinnerPanel/buttons/spin"));
        EXPECT_TRUE(run->Find("play/globalPopUp/spinnerPanel/buttons/watch")->activeSelf());
    }
}

TEST_F(PlayRewardsTest, TheShopSellsProfitAndMultipliersForDiamondsAndSaysWhenTheyAreShort) {
    const RewardRecords::ProfitOffer profit = Records().profitOffers.at(0);
    const RewardRecords::MultiplierOffer multiplier = Records().multiplierOffers.at(0);
    // Enough for the profit and then exactly the multiplier.
    const int32_t owned = profit.itemPrice + multiplier.itemPrice;
    Launch([owned](DataManager& data) {
        HostedFloor(data);
        data.localSave.ownedDiamond = owned;
    });
    ASSERT_TRUE(run->Tap("play/footer/shop"));
    run->Wait(0.3);
    const std::string shop = "play/footerTabPopUp/shopPanel";
    ASSERT_TRUE(run->Shown(shop));
    EXPECT_EQ(run->Text(shop + "/diamonds/text"), std::to_string(owned));
    EXPECT_EQ(run->Text(shop + "/profit-1/header"), ProfitShopItem::HeaderText(profit.profitInSeconds));
    EXPECT_EQ(run->Text(shop + "/multiplier-1/header"), MultiplierShopItem::HeaderText(multiplier.multiplier));
    EXPECT_NE(run->Text(shop + "/profit-1/buy").find(std::to_string(profit.itemPrice)), std::string::npos);
    EXPECT_EQ(run->Text(shop + "/totalMultiplier"), "1X");
    EXPECT_TRUE(run->Shown(shop + "/profit-" + std::to_string(Records().profitOffers.size())))
        << "a card for every authored offer";
    const auto& offer = run->ComponentAt<ProfitShopItem>(shop + "/profit-1");
    ASSERT_GT(offer.result, 0.0) << "the tower's profit over the offer's time";
    EXPECT_EQ(run->Text(shop + "/profit-1/amount").rfind("RP", 0), 0u);

    // The profit: credited at once, with the notice and its amount.
    const double money = run->Money();
    const double bought = offer.result;
    ASSERT_TRUE(run->Tap(shop + "/profit-1/buy"));
    run->Wait(0.3);
    EXPECT_NEAR(run->Money(), money + bought, bought * 1e-9);
    EXPECT_EQ(run->Data().localSave.ownedDiamond, multiplier.itemPrice);
    EXPECT_TRUE(run->Shown("play/childPopUp/profitBought"));
    ASSERT_TRUE(run->Tap("play/childPopUp/profitBought/ok"));
    run->Wait(0.3);

    // The multiplier for exactly the diamonds left: the neutral 1 is replaced by it.
    ASSERT_TRUE(run->Tap(shop + "/multiplier-1/buy"));
    run->Frames(2);
    EXPECT_DOUBLE_EQ(run->Data().localSave.paidMultiplier, multiplier.multiplier);
    EXPECT_EQ(run->Data().localSave.ownedDiamond, 0);
    EXPECT_EQ(run->Text(shop + "/totalMultiplier"), std::to_string(multiplier.multiplier) + "X");
    EXPECT_EQ(run->Text(shop + "/diamonds/text"), "0");
    EXPECT_EQ(run->Text("play/header/diamonds"), "0");
    EXPECT_TRUE(run->Shown("play/childPopUp/multiplierBought")) << "the purchase is told";
    ASSERT_TRUE(run->Tap("play/childPopUp/multiplierBought/ok"));
    run->Wait(0.3);

    // Nothing left: the notice, and nothing spent or credited.
    const double before = run->Money();
    ASSERT_TRUE(run->Tap(shop + "/profit-1/buy"));
    run->Wait(0.3);
    EXPECT_TRUE(run->Shown("play/childPopUp/diamondsShort"));
    EXPECT_LT(run->Money(), before + bought / 2.0);
    EXPECT_EQ(run->Data().localSave.ownedDiamond, 0);
}

TEST_F(PlayRewardsTest, TheBoostAdvertisementRunsTheX3ForTheAuthoredTime) {
    Launch(HostedFloor);
    run->Wait(1.2); // the advertisement loads
    ASSERT_TRUE(run->Tap("play/header/boost"));
    run->Wait(0.3);
    const std::string panel = "play/globalPopUp/boostPanel";
    EXPECT_EQ(run->Text(panel + "/body"), "DAPATKAN PROFIT X3");
    EXPECT_EQ(run->Text(panel + "/watch/label"), "GRATIS");
    EXPECT_FALSE(run->Shown(panel + "/timerBar"));
    ASSERT_TRUE(run->Tap(panel + "/watch"));
    ASSERT_TRUE(run->WatchAdvertisement());
    // The authored time, the first second taken at once.
    const int32_t granted = Records().boostAdSeconds;
    ASSERT_GT(granted, 1);
    EXPECT_EQ(run->Data().localSave.multiplierTimeRemainings, granted - 1);
    EXPECT_EQ(run->Text(panel + "/body"), "PROFIT X3 AKTIF");
    EXPECT_EQ(run->Text(panel + "/watch/label"), "TAMBAH DURASI");
    EXPECT_EQ(run->Text("play/header/boost/durationOverlay"), NotationExtension::LUMOShortTimeFormat(granted - 1));
    EXPECT_TRUE(run->Shown(panel + "/timerBar"));
    EXPECT_NEAR(run->ComponentAt<Image>(panel + "/timerBar/fill").fillAmount(),
                static_cast<float>(granted - 1) / static_cast<float>(granted), 1e-4f);
    // It keeps running with the panel closed.
    run->PressBack();
    run->Wait(2.0);
    EXPECT_EQ(run->Data().localSave.multiplierTimeRemainings, granted - 3);
}

// The drone's cycle over the real tower: a money drone, an advertisement drone whose offer the
// back key declines for the plain reward, then the diamond drone.
TEST_F(PlayRewardsTest, TheDroneCycleOverTheTowerPaysEachTap) {
    Launch(HostedFloor);
    DroneManager& drone = *DroneManager::Instance();
    const auto flying = [&drone] {
        for (int kind = 0; kind < DroneManager::kDroneKinds; ++kind) {
            if (drone.Carrier(kind)->activeSelf()) return kind;
        }
        return -1;
    };
    run->Wait(31.0);
    const int first = flying();
    ASSERT_TRUE(first == 0 || first == 1) << first;
    double money = run->Money();
    ASSERT_TRUE(run->Tap("play/drones/drone-" + std::to_string(first) + "/image"));
    EXPECT_GT(run->Money(), money);

    run->Wait(31.0);
    const int second = flying();
    ASSERT_TRUE(second == 3 || second == 4) << second;
    ASSERT_TRUE(run->Tap("play/drones/drone-" + std::to_string(second) + "/image"));
    run->Wait(0.3);
    ASSERT_TRUE(run->Shown("play/globalPopUp/dronePanel")) << "online with advertisements ready";
    money = run->Money();
    const double plain = drone.droneMoneyReward();
    run->PressBack();
    EXPECT_FALSE(run->Shown("play/globalPopUp/dronePanel"));
    EXPECT_NEAR(run->Money() - money, plain, plain * 0.05) << "the plain reward, not five times it";

    run->Wait(31.0);
    ASSERT_EQ(flying(), 2);
    const int32_t diamonds = run->Data().localSave.ownedDiamond;
    ASSERT_TRUE(run->Tap("play/drones/drone-2/image"));
    EXPECT_EQ(run->Data().localSave.ownedDiamond, diamonds + drone.diamondReward);
}

TEST_F(PlayRewardsTest, TheWelcomeBackComesAfterMoreThanThirtySeconds) {
    struct Case {
        int64_t away;
        bool offered;
    };
    for (const Case c : {Case{30, false}, Case{31, true}}) {
        SCOPED_TRACE(c.away);
        run.reset();
        Launch(HostedFloor, c.away);
        EXPECT_EQ(run->Shown("play/welcomePopUp/welcomePanel"), c.offered);
    }
}

TEST_F(PlayRewardsTest, TwoHoursAwayTheWelcomeBackTakesX5ThroughTheAdvertisement) {
    Launch(HostedFloor, 7200);
    const std::string panel = "play/welcomePopUp/welcomePanel";
    ASSERT_TRUE(run->Shown(panel));
    EXPECT_EQ(run->Text(panel + "/time"), "2 Jam ");
    const double offline = run->Data().primaryCurrencyGeneratedWhileOffline;
    ASSERT_GT(offline, 0.0);
    run->Wait(1.2); // the advertisement loads
    const double money = run->Money();
    ASSERT_TRUE(run->Tap(panel + "/x5"));
    ASSERT_TRUE(run->WatchAdvertisement());
    run->Wait(0.3);
    EXPECT_FALSE(run->Shown(panel));
    ASSERT_TRUE(run->Shown("play/welcomePopUp/multiplyPanel"));
    ASSERT_TRUE(run->Tap("play/welcomePopUp/multiplyPanel/claim"));
    run->Wait(0.2);
    // Four more times the absence's earnings (the first was credited on loading), plus what the
    // floor made during the advertisement.
    EXPECT_GE(run->Money(), money + 4.0 * offline);
    EXPECT_LT(run->Money(), money + 4.0 * offline + offline / 100.0);
    EXPECT_FALSE(run->Shown("play/welcomePopUp/multiplyPanel"));
    EXPECT_FALSE(run->Find("play/particles/coins")->children().empty()) << "the coin shower plays";
}

} // namespace
} // namespace lumo

namespace lumo {
namespace {

// The welcome back hears the tower's resume through the scene's event; coming back from an
// advertisement (either network's flag) is not coming back to the game, once.
TEST_F(PlayRewardsTest, ResumingAfterTwoHoursOffersTheWelcomeBackUnlessAnAdvertisementTookThePlayerAway) {
    Launch(HostedFloor);
    const auto awayTwoHours = [this] {
        run->engine.SendPause(true);
        run->clock.Advance(7200);
        run->engine.SendPause(false);
        run->Wait(0.3);
    };
    ASSERT_FALSE(run->Shown("play/welcomePopUp/welcomePanel"));
    awayTwoHours();
    ASSERT_TRUE(run->Shown("play/welcomePopUp/welcomePanel"));
    EXPECT_EQ(run->Text("play/welcomePopUp/welcomePanel/time").rfind("2 Jam", 0), 0u);
    ASSERT_TRUE(run->Tap("play/welcomePopUp/welcomePanel/claim"));
    run->Wait(0.5);
    ASSERT_FALSE(run->Shown("play/welcomePopUp/welcomePanel"));

    // The boost's advertisement: the adapter's flag is up when the game comes back.
    run->Wait(1.2);
    ASSERT_TRUE(run->Tap("play/header/boost"));
    run->Wait(0.3);
    ASSERT_TRUE(run->Tap("play/globalPopUp/boostPanel/watch"));
    ASSERT_TRUE(run->WatchAdvertisement());
    run->PressBack();
    awayTwoHours();
    EXPECT_FALSE(run->Shown("play/welcomePopUp/welcomePanel")) << "the advertisement's return is no return";
    awayTwoHours();
    EXPECT_TRUE(run->Shown("play/welcomePopUp/welcomePanel")) << "the next return counts again";
}

} // namespace
} // namespace lumo
