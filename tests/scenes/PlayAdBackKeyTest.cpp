// The back key while an advertisement shows, on the real play scene with the test ad network: for
// every flow that shows one (drone, wheel, boost, welcome back, renovation; the shop shows none),
// the key pressed during the countdown, pressed after it, or the view closed by its button. The
// view takes the key as a phone's would: nothing beneath is closed or paid by it, and each flow
// pays exactly one reward of its own size.
#include "AdsPlayRun.h"

#include "economy/LocalSave.h"
#include "presentation/BackButtonManager.h"
#include "rewards/DroneManager.h"
#include "rewards/RewardRecords.h"
#include "rewards/SpinnerManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumo {
namespace {

const std::string kAd = "play/ad-view";
const std::string kRenovationConfirm = "play/footerTabPopUp/renovationPanel/confirmPanel";

// How the advertisement is left.
enum class Leave { BackDuringCountdown, BackAfterCountdown, CloseButton };


// Lifetime money worth 51.96 stars, none held yet: a renovation's confirmation opens at once.
void TowerWorthStars(DataManager& data) {
    HostedFloor(data);
    data.localSave.primaryCurrency->totalAmount = 1.2e14;
    data.localSave.primaryCurrency->amount = 5e9;
}

int32_t BoostAdSeconds() {
    std::string error;
    const std::optional<RewardRecords> records =
        RewardRecords::LoadFile(std::filesystem::path(LUMO_TEST_DATA_DIR) / kRewardRecordsFile, &error);
    if (!records) throw std::runtime_error(error);
    return records->boostAdSeconds;
}

// What a flow's advertisement must have paid, read after the view has gone.
struct Before {
    double money = 0.0;
    double offline = 0.0;    // the welcome back's earnings while away
    double droneAds = 0.0;   // the drone's advertisement reward
    double dronePlain = 0.0; // the drone's plain reward
};

// One advertisement flow: the save it starts from, the taps up to the advertisement, the panel
// that lies beneath it with a button on it that would pay or close, and the check of the one
// reward once the view has gone.
struct Flow {
    const char* name;
    std::function<void(DataManager&)> save;
    int64_t away;
    std::function<void(AdsPlayRun&)> open; // ends with the advertisement on screen
    std::string beneath;
    std::string beneathButton;
    std::function<void(AdsPlayRun&, const Before&)> paidOnce;
};

void OpenDrone(AdsPlayRun& run) {
    DroneManager& drone = *DroneManager::Instance();
    const auto flying = [&drone] {
        for (int kind = 0; kind < DroneManager::kDroneKinds; ++kind) {
            if (drone.Carrier(kind)->activeSelf()) return kind;
        }
        return -1;
    };
    run.Wait(31.0);
    ASSERT_TRUE(run.Tap("play/drones/drone-" + std::to_string(flying()) + "/image"));
    run.Wait(31.0);
    const int offering = flying();
    ASSERT_TRUE(offering == 3 || offering == 4) << offering;
    ASSERT_TRUE(run.Tap("play/drones/drone-" + std::to_string(offering) + "/image"));
    run.Wait(0.3);
    ASSERT_TRUE(run.Tap("play/globalPopUp/dronePanel/watch"));
}

void OpenFromHeader(AdsPlayRun& run, const std::string& button, const std::string& watch) {
    run.Wait(static_cast<double>(run.settings.testAds.loadDelaySeconds) + 0.2);
    ASSERT_TRUE(run.Tap(button));
    run.Wait(0.3);
    ASSERT_TRUE(run.Tap(watch));
}

void OpenWelcomeBack(AdsPlayRun& run) {
    run.Wait(1.2);
    ASSERT_TRUE(run.Tap("play/welcomePopUp/welcomePanel/x5"));
}

void OpenRenovation(AdsPlayRun& run) {
    run.Wait(1.5);
    ASSERT_TRUE(run.Tap("play/footer/renovation"));
    run.Wait(0.3);
    ASSERT_TRUE(run.Tap("play/footerTabPopUp/renovationPanel/renovate"));
    ASSERT_TRUE(run.Shown(kRenovationConfirm));
    ASSERT_TRUE(run.Tap(kRenovationConfirm + "/watchAd"));
}

std::vector<Flow> Flows() {
    const int32_t boostSeconds = BoostAdSeconds();
    return {
        {"drone", HostedFloor, 0, OpenDrone, "play/globalPopUp/dronePanel", "play/globalPopUp/dronePanel/decline",
         [](AdsPlayRun& run, const Before& before) {
             run.Wait(1.0); // the reward's routine credits it
             const double gain = run.Money() - before.money;
             EXPECT_GE(gain, before.droneAds * (1.0 - 1e-9)) << "the advertisement's reward";
             EXPECT_LT(gain, before.droneAds + before.dronePlain / 2.0) << "and not the plain reward on top";
             EXPECT_FALSE(run.Shown("play/globalPopUp/dronePanel")) << "the reward closes the offer";
         }},
        {"wheel", HostedFloor, 0,
         [](AdsPlayRun& run) {
             OpenFromHeader(run, "play/header/wheel", "play/globalPopUp/spinnerPanel/buttons/watch");
         },
         "play/globalPopUp/spinnerPanel", "play/globalPopUp/spinnerPanel/buttons/watch",
         [](AdsPlayRun& run, const Before&) {
             EXPECT_TRUE(SpinnerManager::Instance()->isRewarded) << "one spin earned";
             EXPECT_TRUE(run.Shown("play/globalPopUp/spinnerPanel/buttons/spin"));
         }},
        {"boost", HostedFloor, 0,
         [](AdsPlayRun& run) { OpenFromHeader(run, "play/header/boost", "play/globalPopUp/boostPanel/watch"); },
         "play/globalPopUp/boostPanel", "play/globalPopUp/boostPanel/watch",
         [boostSeconds](AdsPlayRun& run, const Before&) {
             EXPECT_EQ(run.Data().localSave.multiplierTimeRemainings, boostSeconds - 1) << "one grant of the time";
             EXPECT_TRUE(run.Shown("play/globalPopUp/boostPanel"));
         }},
        {"welcome back", HostedFloor, 7200, OpenWelcomeBack, "play/welcomePopUp/welcomePanel",
         "play/welcomePopUp/welcomePanel/claim",
         [](AdsPlayRun& run, const Before& before) {
             run.Wait(0.3);
             ASSERT_TRUE(run.Shown("play/welcomePopUp/multiplyPanel"));
             ASSERT_TRUE(run.Tap("play/welcomePopUp/multiplyPanel/claim"));
             run.Wait(0.2);
             // Four more times the absence's earnings (the first was credited on loading).
             EXPECT_GE(run.Money(), before.money + 4.0 * before.offline);
             EXPECT_LT(run.Money(), before.money + 4.0 * before.offline + before.offline / 100.0);
         }},
        {"renovation", TowerWorthStars, 0, OpenRenovation, kRenovationConfirm, kRenovationConfirm + "/confirm",
         [](AdsPlayRun& run, const Before&) {
             const double gain = 150.0 * std::sqrt(0.12);
             EXPECT_EQ(run.Data().localSave.totalPrestige, 1);
             EXPECT_NEAR(run.Data().localSave.currentRatings, 2.0 * gain, 1e-6) << "the stars twice, once";
             EXPECT_TRUE(run.Shown("play/renovation")) << "the renovation's scene plays";
         }},
    };
}

// Leaves the advertisement as `leave` says; during the countdown the key and a tap on a button
// beneath first do nothing.
void LeaveAdvertisement(AdsPlayRun& run, Leave leave, const Flow& flow) {
    const double countdown = static_cast<double>(run.settings.testAds.countdownSeconds);
    switch (leave) {
    case Leave::BackDuringCountdown:
        run.PressBack();
        EXPECT_TRUE(run.Shown(kAd)) << "the key does nothing while the countdown runs";
        EXPECT_TRUE(run.Shown(flow.beneath)) << "nor to the panel beneath";
        EXPECT_FALSE(run.Tap(flow.beneathButton)) << "the view lies over the panel's button";
        EXPECT_TRUE(run.Shown(kAd));
        EXPECT_TRUE(run.Shown(flow.beneath));
        ASSERT_TRUE(run.WatchAdvertisement());
        break;
    case Leave::BackAfterCountdown:
        run.Wait(countdown + 0.2);
        run.PressBack();
        EXPECT_FALSE(run.Shown(kAd)) << "once the close button shows, the key is that button";
        break;
    case Leave::CloseButton: ASSERT_TRUE(run.WatchAdvertisement()); break;
    }
}

const char* LeaveName(Leave leave) {
    switch (leave) {
    case Leave::BackDuringCountdown: return "back during the countdown";
    case Leave::BackAfterCountdown: return "back after the countdown";
    case Leave::CloseButton: return "the close button";
    }
    return "?";
}

class PlayAdBackKeyTest : public ::testing::TestWithParam<Leave> {
protected:
    void TearDown() override { run.reset(); }

    // A first launch that the flow's save shapes, then the launch under test, its time away later.
    void Launch(const Flow& flow) {
        run.reset();
        folder.emplace();
        {
            AdsPlayRun first(folder->Path(), ShippedSettings(), kNow);
            flow.save(first.Data());
            first.Data().SaveLocalData();
        }
        run.emplace(folder->Path(), ShippedSettings(), kNow + flow.away);
        unhandledBackKeys = 0;
        BackButtonManager::Instance()->onBackButtonPress.Connect([this] { ++unhandledBackKeys; });
    }

    std::optional<TempFolder> folder; // a fresh store for each flow
    std::optional<AdsPlayRun> run;
    int unhandledBackKeys = 0;
};

TEST_P(PlayAdBackKeyTest, EachAdvertisementTakesTheBackKeyAndPaysOneReward) {
    for (const Flow& flow : Flows()) {
        SCOPED_TRACE(flow.name);
        Launch(flow);
        Before before;
        before.money = run->Money();
        before.offline = run->Data().primaryCurrencyGeneratedWhileOffline;
        flow.open(*run);
        if (HasFatalFailure()) return;
        run->Frames(2);
        ASSERT_TRUE(run->Shown(kAd)) << "the advertisement shows";
        ASSERT_TRUE(run->Shown(flow.beneath));
        ASSERT_TRUE(run->Shown(flow.beneathButton)) << "a button under the view to try";
        before.money = run->Money();
        before.droneAds = DroneManager::Instance()->droneMoneyRewardAds;
        before.dronePlain = DroneManager::Instance()->droneMoneyReward();

        LeaveAdvertisement(*run, GetParam(), flow);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(run->Shown(kAd));
        flow.paidOnce(*run, before);
        EXPECT_EQ(unhandledBackKeys, 0) << "the key never reached the game beneath";
    }
}

INSTANTIATE_TEST_SUITE_P(Leaves, PlayAdBackKeyTest,
                         ::testing::Values(Leave::BackDuringCountdown, Leave::BackAfterCountdown,
                                           Leave::CloseButton),
                         [](const ::testing::TestParamInfo<Leave>& param) {
                             std::string name = LeaveName(param.param);
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
} // namespace lumo
