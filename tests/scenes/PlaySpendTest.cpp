// What the player spends and is owed, on the real play scene: a drawn wheel prize is paid once
// whatever happens between the draw and the claim (the back key, a closed panel, a quit), a quick
// double tap on a diamond purchase pays once, and the pop-up stacks finish or drop what is asked
// of them while the welcome back comes up or a panel slides away, frame by frame.
#include "AdsPlayRun.h"

#include "economy/LocalSave.h"
#include "economy/PreferenceKeys.h"
#include "platform/scene/SceneObject.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "rewards/MultiplierShopItem.h"
#include "rewards/ShopManager.h"
#include "rewards/SpinRewardItem.h"
#include "rewards/SpinnerManager.h"
#include "tutorial/FooterButtonsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace lumo {
namespace {

const std::string kWheel = "play/globalPopUp/spinnerPanel";
const std::string kPrize = kWheel + "/prizePanel";
const std::string kWelcome = "play/welcomePopUp/welcomePanel";
const std::string kShop = "play/footerTabPopUp/shopPanel";


class PlaySpendTest : public ::testing::Test {
protected:
    void TearDown() override { run.reset(); }

    // A first launch that `edit` shapes and saves.
    void Prepare(const std::function<void(DataManager&)>& edit) {
        AdsPlayRun first(folder->Path(), ShippedSettings(), kNow);
        if (edit) edit(first.Data());
        first.Data().SaveLocalData();
    }
    // The launch under test, `at` seconds after the first.
    void Launch(int64_t at) { run.emplace(folder->Path(), ShippedSettings(), kNow + at); }
    // Quits the launch under test as the game does: the save written, the scene gone.
    void Quit() {
        run->Data().SaveLocalData();
        run.reset();
    }
    SpinnerManager& Spinner() const { return *SpinnerManager::Instance(); }
    bool PrizeKept() const { return run->store->HasKey(PreferenceKeys::PREF_WHEEL_PRIZE); }
    int32_t Diamonds() const { return run->Data().localSave.ownedDiamond; }
    // Opens the wheel, earns a spin through the advertisement and spins onto the diamond slice.
    void SpinForDiamonds() {
        // Whatever an earlier case left, the wheel is ready.
        Spinner().StopTimer();
        run->Frames(2);
        run->Wait(static_cast<double>(run->settings.testAds.loadDelaySeconds) + 0.2);
        ASSERT_TRUE(run->Tap("play/header/wheel"));
        run->Wait(0.3);
        ASSERT_TRUE(run->Tap(kWheel + "/buttons/watch"));
        ASSERT_TRUE(run->WatchAdvertisement());
        Spinner().drawValue = [] { return 0.3f; }; // slice 1: diamonds
        ASSERT_TRUE(run->Tap(kWheel + "/buttons/spin"));
        ASSERT_EQ(Spinner().selectedReward->rewardType, SpinRewardType::Diamond);
    }
    PopUpManager& Stack(const std::string& layer) const { return run->ComponentAt<PopUpManager>("play/" + layer); }
    // The footer's raised tab; a missing footer fails the test by name.
    static SceneObject* RaisedTab(const PlayRun& launch) {
        const SceneObject* footer = launch.Find("play/footer");
        const FooterButtonsManager* menu =
            footer != nullptr ? footer->GetComponentInChildren<FooterButtonsManager>() : nullptr;
        if (menu == nullptr) throw std::runtime_error("no footer menu");
        return menu->currentActiveButton;
    }

    std::optional<TempFolder> folder{std::in_place}; // a fresh one per case where a case saves
    std::optional<AdsPlayRun> run;
};

// --- The drawn wheel prize ---

// The back key at any moment of the turn, up to the prize coming up, leaves the wheel open; the
// prize then shows, is paid once and its kept copy goes.
TEST_F(PlaySpendTest, TheBackKeyWhileTheWheelTurnsDoesNothingAndThePrizeIsPaidOnce) {
    Prepare(HostedFloor);
    // Full speed, the run-out, and the 0.2 s between the stop (6.125 s for slice 1) and the prize.
    for (const double backAt : {0.5, 4.0, 6.2}) {
        SCOPED_TRACE("back at " + std::to_string(backAt) + " s");
        Launch(0);
        ASSERT_NO_FATAL_FAILURE(SpinForDiamonds());
        const int32_t before = Diamonds();
        const int32_t prize = Spinner().selectedReward->rewardValue;
        EXPECT_TRUE(PrizeKept()) << "kept from the draw";
        run->Wait(backAt);
        run->headless->input().PushBack();
        run->Frames(2);
        EXPECT_TRUE(run->Shown(kWheel)) << "the turning wheel stays";
        run->Wait(7.0 - backAt);
        ASSERT_TRUE(run->Shown(kPrize)) << "the prize comes up";
        EXPECT_EQ(Diamonds(), before);
        ASSERT_TRUE(run->Tap(kPrize + "/card/claim"));
        run->Wait(0.3);
        EXPECT_EQ(Diamonds(), before + prize);
        EXPECT_FALSE(PrizeKept()) << "a claim clears the kept prize";
        run->PressBack();
        EXPECT_FALSE(run->Shown(kWheel)) << "at rest the key closes the wheel";
        EXPECT_EQ(Diamonds(), before + prize) << "paid once";
        Quit();
    }
}

// A quit between the draw and the claim: the next start brings the wheel up with the prize (after
// the welcome back when there is one), it is paid once, and the start after shows nothing more.
TEST_F(PlaySpendTest, APrizeNotClaimedBeforeAQuitIsShownAndPaidOnceAtTheNextStart) {
    struct Case {
        const char* name;
        double quitAfter;   // seconds from the spin
        int64_t away;       // seconds to the next start; over 30 the welcome back comes first
    };
    const Case cases[] = {
        {"quit while it turns", 1.0, 10},
        {"quit with the prize shown", 7.0, 10},
        {"quit while it turns, back after two hours", 1.0, 7200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(HostedFloor);
        Launch(0);
        ASSERT_NO_FATAL_FAILURE(SpinForDiamonds());
        const int32_t before = Diamonds();
        const int32_t prize = Spinner().selectedReward->rewardValue;
        run->Wait(c.quitAfter);
        Quit();

        Launch(c.away);
        run->Frames(3);
        if (c.away > 30) {
            ASSERT_TRUE(run->Shown(kWelcome));
            EXPECT_FALSE(run->Shown(kWheel)) << "the welcome back comes first";
            ASSERT_TRUE(run->Tap(kWelcome + "/claim"));
            run->Wait(1.0);
            EXPECT_FALSE(run->Shown(kWelcome));
        }
        run->Wait(0.3);
        ASSERT_TRUE(run->Shown(kPrize)) << "the kept prize comes up on the wheel";
        EXPECT_EQ(run->Text(kPrize + "/card/type"), "Berlian");
        EXPECT_EQ(run->Text(kPrize + "/card/value"), std::to_string(prize));
        EXPECT_GT(run->Data().localSave.spinnerTimeRemainings, 0) << "the spin was used: the wheel rests";
        EXPECT_EQ(Diamonds(), before) << "not paid before it is claimed";
        ASSERT_TRUE(run->Tap(kPrize + "/card/claim"));
        run->Wait(0.3);
        EXPECT_EQ(Diamonds(), before + prize);
        EXPECT_FALSE(PrizeKept());
        Quit();

        Launch(c.away + 20);
        run->Wait(1.0);
        EXPECT_FALSE(run->Shown(kPrize));
        EXPECT_FALSE(run->Shown(kWheel));
        EXPECT_EQ(Diamonds(), before + prize) << "never paid twice";
        Quit();
        run.reset();
        folder.emplace();
    }
}

// A kept prize that no slice of the wheel matches (a damaged or outdated store) is dropped with a
// warning instead of showing a wheel with no prize.
TEST_F(PlaySpendTest, AKeptPrizeThatCannotBeReadIsDropped) {
    Prepare(HostedFloor);
    for (const char* text : {"", "x 1 0", "99 0 1", "1 -5 1", "1 0 2", "1 nan 1"}) {
        SCOPED_TRACE(std::string("kept \"") + text + "\"");
        {
            std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(folder->Path() / "prefs.db");
            ASSERT_TRUE(store->SetString(PreferenceKeys::PREF_WHEEL_PRIZE, text));
        }
        Launch(0);
        run->Wait(0.5);
        EXPECT_FALSE(run->Shown(kWheel));
        EXPECT_FALSE(PrizeKept());
        run.reset();
    }
}

// --- Purchases for diamonds ---

// Every button that spends diamonds, tapped twice one frame apart, pays once; tapped again after
// its feedback (the notice) has gone, it pays again where the offer can be bought twice.
TEST_F(PlaySpendTest, AQuickDoubleTapOnADiamondPurchasePaysOnce) {
    struct Case {
        const char* name;
        bool inShop;                           // false: on the welcome back
        std::string button;
        std::string notice;                    // the purchase's feedback on the child stack
        bool twiceAfterFeedback;               // the button is still there after its feedback
    };
    const Case cases[] = {
        {"instant profit", true, kShop + "/profit-1/buy", "play/childPopUp/profitBought", true},
        {"permanent multiplier", true, kShop + "/multiplier-1/buy", "play/childPopUp/multiplierBought", true},
        {"welcome back x2", false, kWelcome + "/x2", "", false},
    };
    for (const Case& c : cases) {
        for (const bool afterFeedback : {false, true}) {
            if (afterFeedback && !c.twiceAfterFeedback) continue;
            SCOPED_TRACE(std::string(c.name) + (afterFeedback ? ", again after the notice" : ", one frame apart"));
            Prepare([](DataManager& data) {
                HostedFloor(data);
                data.localSave.ownedDiamond = 5000;
            });
            Launch(7200);
            run->Wait(0.5);
            ASSERT_TRUE(run->Shown(kWelcome));
            if (c.inShop) {
                ASSERT_TRUE(run->Tap(kWelcome + "/claim"));
                run->Wait(1.0);
                ASSERT_TRUE(run->Tap("play/footer/shop"));
                run->Wait(0.3);
            }
            const int32_t before = Diamonds();
            ASSERT_TRUE(run->Tap(c.button));
            const int32_t price = before - Diamonds();
            ASSERT_GT(price, 0) << "the first tap buys";
            if (afterFeedback) {
                run->Wait(0.3);
                ASSERT_TRUE(run->Shown(c.notice));
                ASSERT_TRUE(run->Tap(c.notice + "/ok"));
                run->Wait(0.3);
            }
            run->TapOver(c.button);
            run->Wait(0.5);
            EXPECT_EQ(Diamonds(), before - (afterFeedback ? 2 : 1) * price);
            if (!c.notice.empty()) {
                EXPECT_TRUE(run->Shown(c.notice)) << "the purchase is told";
            }
            run.reset();
            folder.emplace();
        }
    }
}

// The multiplier's notice says what was added and the total it makes.
TEST_F(PlaySpendTest, TheMultiplierNoticeSaysWhatWasBought) {
    Prepare([](DataManager& data) { data.localSave.ownedDiamond = 5000; });
    Launch(0);
    ASSERT_TRUE(run->Tap("play/footer/shop"));
    run->Wait(0.3);
    const int32_t added = run->ComponentAt<MultiplierShopItem>(kShop + "/multiplier-1").multiplier;
    ASSERT_TRUE(run->Tap(kShop + "/multiplier-1/buy"));
    run->Wait(0.3);
    ASSERT_TRUE(run->Shown("play/childPopUp/multiplierBought"));
    EXPECT_EQ(run->Text("play/childPopUp/multiplierBought/factor"),
              ShopManager::TotalMultiplierText(run->Data().localSave.paidMultiplier) + " (+" + std::to_string(added) +
                  "X)");
}

// --- The pop-up stacks ---

// A tap in the first frames on a button that opens a panel, then the welcome back: the welcome
// back is on top in every frame it shows, and once taken nothing is left over the tower.
TEST_F(PlaySpendTest, ATapInTheFirstFramesLeavesNoPanelUnderTheWelcomeBack) {
    struct Case {
        std::string button;
        std::string panel;
        std::string stack;
    };
    const Case cases[] = {
        {"play/footer/shop", kShop, "footerTabPopUp"},
        {"play/header/wheel", kWheel, "globalPopUp"},
        {"play/header/boost", "play/globalPopUp/boostPanel", "globalPopUp"},
    };
    Prepare(HostedFloor);
    int64_t launches = 0;
    for (const Case& c : cases) {
        for (const int tapFrame : {0, 1, 2, 4}) {
            SCOPED_TRACE(c.button + " tapped in frame " + std::to_string(tapFrame));
            // From the scene's very first frame, as the game starts.
            // Two hours after the last run, whose save each run writes at its end.
            PlayRunSetup setup;
            setup.now = kNow + 7200 * ++launches;
            PlayRun start(folder->Path(), std::move(setup));
            start.Frames(tapFrame);
            start.TapOver(c.button);
            for (int frame = 0; frame < 30; ++frame) {
                start.Frames(1);
                if (start.Shown(kWelcome)) {
                    EXPECT_FALSE(start.Shown(c.panel)) << "frame " << frame;
                }
            }
            ASSERT_TRUE(start.Shown(kWelcome));
            ASSERT_TRUE(start.Tap(kWelcome + "/claim")) << "the welcome back is on top";
            start.Wait(1.0);
            EXPECT_FALSE(start.Shown(kWelcome));
            EXPECT_FALSE(start.Shown(c.panel));
            EXPECT_FALSE(start.ComponentAt<PopUpManager>("play/" + c.stack).IsBusy()) << "nothing half-shown";
            EXPECT_EQ(RaisedTab(start), nullptr) << "no tab left raised";
            DataManager::Instance()->SaveLocalData();
        }
    }
}

// A footer tab tapped while the footer's panel slides out opens once the slide has ended: another
// tab's panel, or the same one again.
TEST_F(PlaySpendTest, AFooterTabTappedWhileAPanelSlidesOutOpensAfterTheSlide) {
    struct Case {
        std::string tab;
        std::string panel;
    };
    const Case cases[] = {
        {"play/footer/renovation", "play/footerTabPopUp/renovationPanel"},
        {"play/footer/shop", kShop},
    };
    Prepare(HostedFloor);
    Launch(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(run->Tap("play/footer/shop"));
        run->Wait(0.3);
        ASSERT_TRUE(run->Shown(kShop));
        ASSERT_TRUE(run->Tap(kShop + "/close"));
        ASSERT_TRUE(Stack("footerTabPopUp").IsLeaving());
        ASSERT_TRUE(run->Tap(c.tab)) << "the tab is reached during the slide";
        for (int frame = 0; frame < 20; ++frame) run->Frames(1);
        EXPECT_TRUE(run->Shown(c.panel));
        const auto& shown = Stack("footerTabPopUp").CurrentlyShownPopUps();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(&shown.front()->object(), run->Find(c.panel));
        EXPECT_EQ(RaisedTab(*run), run->Find(c.tab)) << "its tab raised";
        run->PressBack();
        EXPECT_FALSE(run->Shown(c.panel));
    }
}

} // namespace
} // namespace lumo
