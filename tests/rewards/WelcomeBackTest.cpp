// The welcome-back screen: when it is offered, what it shows, the x2 and x5 offers with what they
// credit, the panel's leave, the coin shower's length by time away and the tutorial's turn.
#include "RewardsTestScene.h"

#include "support/FakeTutorial.h"
#include "services/GameEvent.h"
#include "services/AdsLoader.h"

#include <string>
#include <vector>

namespace lumo::test {
namespace {

using WelcomeBackTest = RewardsSceneTest;

// One situation on coming back and whether the screen should be offered. The start-up test and the
// resume test run the same rows, so both paths are held to one rule.
struct OfferCase {
    const char* what;
    bool saved;
    int32_t secondsAway;
    double earned;
    bool phoneOpen;
    bool offered;
};

// The first row passes with the smallest absence that counts, 31 s. Each later row breaks a single
// condition, and the last three use 3'600 s so that the time cannot be what refuses them.
const std::vector<OfferCase> kOfferCases = {
    {"31 s away with earnings", true, 31, 500.0, false, true},
    {"exactly 30 s is too short", true, 30, 500.0, false, false},
    {"nothing earned", true, 3'600, 0.0, false, false},
    {"no save was loaded", false, 3'600, 500.0, false, false},
    {"the phone shows a screen", true, 3'600, 500.0, true, false},
};

TEST_F(WelcomeBackTest, StartOffersTheScreenOnlyWhenEarningsWaitAndAlwaysFinishesTheCheck) {
    for (const OfferCase& c : kOfferCases) {
        SCOPED_TRACE(c.what);
        // Each case needs a controller that has not started yet: the last one goes, the builder
        // wires a new one.
        if (welcome != nullptr) welcome->object().DestroyComponent(welcome);
        offers = 0;
        // The absence goes into the data before the controller is added, because the check runs in
        // the first frame and judges what is there by then.
        ComeBack(c.secondsAway, c.earned, c.saved);
        AddWelcome();
        if (c.phoneOpen) phone->ShowPopUp(phoneItem);
        EXPECT_FALSE(welcome->checkDataFinished) << "not before the screen starts";
        Frames(1);
        EXPECT_TRUE(welcome->checkDataFinished);
        EXPECT_EQ(welcome->hasSave, c.offered);
        EXPECT_EQ(offers, c.offered ? 1 : 0);
        EXPECT_EQ(panelItem->isActive(), c.offered);
        // Both are emptied, or an open phone screen would refuse the next case and a panel left
        // showing would spoil its isActive check.
        if (c.phoneOpen) phone->HideAllPopUp();
        stack->HideAllPopUp();
    }
}

TEST_F(WelcomeBackTest, TheResumeEventOffersByTheSameRuleUnlessTheTutorialIsShownAndAlwaysAnswers) {
    // No time away and no earnings: the start-up check passes without an offer, so hasSave stays
    // false and the offers counted later come from the event.
    ComeBack(0, 0.0);
    AddWelcome();
    // The tower's resume, as the scene's events raise it. Listeners subscribe as they become
    // active, and the builder sets the event after adding the controller to this running scene:
    // it subscribes again, as it would have on the scene's start.
    GameEvent& resumed = areas->Ads().resume;
    ASSERT_EQ(welcome->gameEvent, &resumed);
    welcome->SetEnabled(false);
    welcome->SetEnabled(true);
    bool tutorialShown = false;
    welcome->tutorialCanvasShown = [&] { return tutorialShown; };
    int answers = 0;
    welcome->response.Connect([&] { ++answers; });
    Frames(1);
    ASSERT_EQ(offers, 0);

    for (const OfferCase& c : kOfferCases) {
        SCOPED_TRACE(c.what);
        offers = 0;
        answers = 0;
        ComeBack(c.secondsAway, c.earned, c.saved);
        if (c.phoneOpen) phone->ShowPopUp(phoneItem);
        // No frame runs between the raise and the checks: the listener decides and answers inside
        // Raise.
        resumed.Raise();
        EXPECT_EQ(offers, c.offered ? 1 : 0);
        EXPECT_EQ(answers, 1) << "the listener's own response fires either way";
        EXPECT_FALSE(welcome->hasSave) << "only the start-up check sets it";
        if (c.phoneOpen) phone->HideAllPopUp();
        stack->HideAllPopUp();
    }

    offers = 0;
    answers = 0;
    // This absence would be offered on its own (3'600 s, 500 earned, phone closed), so only the
    // tutorial can be what holds it back.
    ComeBack(3'600, 500.0);
    tutorialShown = true;
    resumed.Raise();
    EXPECT_EQ(offers, 0) << "not over the tutorial's layer";
    EXPECT_EQ(answers, 1);
}

// A text that ends on hours keeps the space after them, so 7'200 s gives "2 Jam ". Parts that are
// zero are skipped in the middle too: 172'859 s is 2 days and 59 s, with no hours or minutes
// named. 0 s gives an empty text.
TEST(WelcomeBackText, TimeAwayNamesEachPartAboveZero) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, ""},
        {5, "5 Detik"},
        {3'725, "1 Jam 2 Menit 5 Detik"},
        {7'200, "2 Jam "},
        {90'000, "1 Hari 1 Jam "},
        {90'061, "1 Hari 1 Jam 1 Menit 1 Detik"},
        {172'800 + 59, "2 Hari 59 Detik"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(WelcomeBackUIManager::TimeAwayText(seconds), text) << seconds << " s";
    }
}

TEST_F(WelcomeBackTest, TheFilledPanelShowsTheAbsenceAndTheThreeAmounts) {
    ComeBack(3'725, 1'000.0);
    AddWelcome();
    Frames(1);
    ASSERT_EQ(offers, 1);
    EXPECT_EQ(welcome->timeText->text(), "1 Jam 2 Menit 5 Detik");
    EXPECT_EQ(welcome->moneyText->currency(), 1'000.0);
    EXPECT_EQ(welcome->moneyTextX2->currency(), 2'000.0);
    EXPECT_EQ(welcome->moneyTextX5->currency(), 5'000.0);
    EXPECT_EQ(welcome->moneyTextX5->mainText->text(), "Rp5.000");

    // Without earnings the absence is not named and every amount reads 0.
    ComeBack(3'725, 0.0);
    // The fill is called directly, since the screen has already started. The absence is still
    // 3'725 s, so the empty time text comes from the missing earnings alone.
    welcome->SetWelcomeText();
    EXPECT_EQ(welcome->timeText->text(), "");
    EXPECT_EQ(welcome->moneyText->currency(), 0.0);
    EXPECT_EQ(welcome->moneyTextX5->currency(), 0.0);
}

// The offer costs 15 diamonds: 40 leaves 25 and 15 leaves 0, while 14 is refused and stays 14,
// with nothing taken in part.
struct DiamondCase {
    const char* what;
    int32_t owned;
    bool granted;
    int32_t left;
};

TEST_F(WelcomeBackTest, TimesTwoSpendsDiamondsAndTheClaimCreditsOneMoreShare) {
    const std::vector<DiamondCase> cases = {
        {"more than enough", 40, true, 25},
        {"exactly enough", 15, true, 0},
        {"one short", 14, false, 14},
    };
    ComeBack(3'600, 1'000.0);
    AddWelcome();
    Frames(1);
    for (const DiamondCase& c : cases) {
        SCOPED_TRACE(c.what);
        multiplied = diamondsShort = 0;
        // Each round restores the absence and reopens the panel, because a granted round closes
        // the panel and its claim clears the time away.
        ComeBack(3'600, 1'000.0);
        stack->ShowPopUp(panelItem);
        Data().localSave.ownedDiamond = c.owned;
        const double before = Money();

        welcome->ProfitX2();
        Settle();
        EXPECT_EQ(Data().localSave.ownedDiamond, c.left);
        EXPECT_EQ(diamondsShort, c.granted ? 0 : 1);
        EXPECT_EQ(multiplied, c.granted ? 1 : 0);
        EXPECT_EQ(welcome->isMultiplySuccess, c.granted);
        EXPECT_EQ(panelItem->isActive(), !c.granted) << "the panel stays open when nothing was granted";
        EXPECT_EQ(Money(), before) << "nothing is credited before the claim";
        if (!c.granted) continue;

        EXPECT_TRUE(resultItem->isActive());
        // The panel shows the whole x2 sum, 2 x 1'000, while the claim below pays only the part
        // that is not yet in the balance.
        EXPECT_EQ(welcome->moneyResultText->currency(), 2'000.0);
        welcome->ClaimReward();
        Settle();
        EXPECT_EQ(Money(), before + 1'000.0) << "the first share was credited at loading";
        EXPECT_FALSE(resultItem->isActive());
        EXPECT_FALSE(welcome->isMultiplySuccess);
        EXPECT_EQ(welcome->profitMultiplied, 0.0);
    }
}

// How the advertisement network answers a request in these tests.
enum class AdEnding { Rewarded, ClosedEarly, RewardAfterClose };

// Only the loader's reports differ between the cases. The close is the moment of decision, so a
// reward that arrives after it changes nothing.
struct AdCase {
    const char* what;
    AdEnding ending;
    bool granted;
};

TEST_F(WelcomeBackTest, TimesFiveIsGrantedOnlyWhenTheCloseFollowsAReward) {
    const std::vector<AdCase> cases = {
        {"watched to the end", AdEnding::Rewarded, true},
        {"closed before the reward", AdEnding::ClosedEarly, false},
        {"reward reported after the close", AdEnding::RewardAfterClose, false},
    };
    ComeBack(7'200, 1'000.0);
    AddWelcome();
    // Without this function, or with one that returns false, ShowAd begins no advertisement.
    welcome->rewardedAdLoaded = [] { return true; };
    // Asking hands the screen's own request to the ad loader; the network shows the advertisement
    // later and reports to the loader in this order.
    const auto play = [](AdEnding ending) {
        AdsLoader* loader = AdsLoader::Instance();
        ASSERT_NE(loader, nullptr);
        loader->OnRewardedAdStart();
        if (ending == AdEnding::Rewarded) loader->OnRewardedAdObtained();
        loader->OnRewarardedAdClosed();
        if (ending == AdEnding::RewardAfterClose) loader->OnRewardedAdObtained();
    };
    Frames(1);

    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.what);
        multiplied = notFinished = 0;
        ComeBack(7'200, 1'000.0);
        stack->ShowPopUp(panelItem);
        welcome->watchedAd = true; // left over from an earlier advertisement: asking clears it
        const double before = Money();

        welcome->ShowAd();
        EXPECT_EQ(adsBegun, 1);
        EXPECT_FALSE(welcome->watchedAd);
        adsBegun = 0;
        // A reload meanwhile changes the offline amount; the grant keeps what was asked for.
        Data().primaryCurrencyGeneratedWhileOffline = 3'000.0;
        play(c.ending);
        Settle();
        EXPECT_EQ(multiplied, c.granted ? 1 : 0);
        EXPECT_EQ(notFinished, c.granted ? 0 : 1);
        EXPECT_EQ(panelItem->isActive(), !c.granted);
        if (!c.granted) {
            EXPECT_EQ(Money(), before);
            continue;
        }
        EXPECT_EQ(welcome->profitWhileOffline, 1'000.0);
        // The two amounts part here: the panel reads the current data, 3'000 x 5 = 15'000, while
        // the claim uses the captured 1'000 and adds 4 x 1'000.
        EXPECT_EQ(welcome->moneyResultText->currency(), 15'000.0) << "the result shows the current amount x5";
        welcome->ClaimReward();
        EXPECT_EQ(Money(), before + 4'000.0) << "four more shares of the amount captured when asked";
    }
}

TEST_F(WelcomeBackTest, AnAdvertisementThatIsNotLoadedIsNotShownAndTheSecondNetworkPaysOnItsReward) {
    ComeBack(7'200, 1'000.0);
    AddWelcome();
    Frames(1);
    welcome->ShowAd();
    EXPECT_EQ(adsBegun, 0) << "no loaded test: nothing is loaded";
    welcome->rewardedAdLoaded = [] { return false; };
    welcome->ShowAd();
    EXPECT_EQ(adsBegun, 0);
    EXPECT_TRUE(panelItem->isActive()) << "the offers stay usable";
    EXPECT_EQ(welcome->profitWhileOffline, 1'000.0) << "the amount is captured all the same";

    // The second network is asked without a loaded test and reports only a finished view.
    welcome->ShowVideoNetworkAd();
    EXPECT_EQ(adsBegun, 1);
    EXPECT_FALSE(welcome->watchedAd);
    const double before = Money();
    welcome->GetRewardFromVideoNetworkAd();
    Settle();
    EXPECT_EQ(multiplied, 1);
    welcome->ClaimReward();
    EXPECT_EQ(Money(), before + 4'000.0);
}

TEST_F(WelcomeBackTest, ThePanelLeavesUpwardsWhileTheTopBarIsStraightThenBothReturnToRest) {
    ComeBack(3'600, 1'000.0);
    AddWelcome();
    Frames(1);
    ASSERT_TRUE(panelItem->isActive());
    // A tilt other than 0 makes both moves visible: straightening to 0 while the panel leaves, and
    // the return to 4 afterwards.
    topBar->SetLocalRotation(4.0f);
    const float restY = welcome->welcomeBackUI->localPosition().y;

    welcome->HidePopUp();
    // The first look, at 0.15 s, falls after the bar's 0.05 s and while the panel is still moving.
    // The second, at 0.25 s in all, falls after the panel has closed and both have been put back.
    Seconds(0.15);
    EXPECT_EQ(topBar->localRotation(), 0.0f) << "straightened in 0.05 s";
    EXPECT_GT(welcome->welcomeBackUI->localPosition().y, restY) << "on its way up after the delay";
    EXPECT_TRUE(panelItem->isActive());
    Seconds(0.1);
    EXPECT_FALSE(panelItem->isActive());
    EXPECT_TRUE(stack->CurrentlyShownPopUps().empty());
    EXPECT_EQ(topBar->localRotation(), 4.0f);
    EXPECT_EQ(welcome->welcomeBackUI->localPosition().y, 0.0f);
}

// The upper ends belong to the shorter shower: up to 1'800 s (30 min) it plays 0.75 s, up to
// 21'600 s (6 h) 1 s, up to 86'400 s (24 h) 2 s, and beyond that 3 s. The rows sit on both sides
// of each border.
struct CoinCase {
    int32_t secondsAway;
    float showerSeconds;
    int32_t coinCount; // with the shower's default flight and interval
};

TEST_F(WelcomeBackTest, ClosingPlaysCoinsByTimeAwayAndForgetsTheAbsence) {
    const std::vector<CoinCase> cases = {
        {31, 0.75f, 8}, {1'800, 0.75f, 8}, {1'801, 1.0f, 13}, {21'600, 1.0f, 13},
        {21'601, 2.0f, 33}, {86'400, 2.0f, 33}, {86'401, 3.0f, 52},
    };
    ComeBack(0, 0.0);
    AddWelcome();
    Frames(1);
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.secondsAway);
        ComeBack(c.secondsAway, 1'000.0);
        stack->ShowPopUp(panelItem);
        welcome->HidePopUp();
        EXPECT_EQ(coins->totalDuration, c.showerSeconds);
        EXPECT_EQ(coins->totalParticle, c.coinCount);
        EXPECT_EQ(coins->timePassed, c.secondsAway);
        // The coins and the controller keep their own copy of the absence, taken before the data's
        // value is cleared. Clearing first would leave 0 as the time to choose the shower from.
        EXPECT_EQ(welcome->timePassed, c.secondsAway);
        EXPECT_EQ(Data().timePassed, 0) << "the same absence is not offered again";
        EXPECT_FALSE(welcome->WelcomeBackCondition());
        Settle();
    }
}

TEST_F(WelcomeBackTest, AGrantedMultiplicationPlaysTheCoinsOnlyWhenClaimed) {
    ComeBack(90'000, 1'000.0);
    AddWelcome();
    Frames(1);
    Data().localSave.ownedDiamond = 15;
    welcome->ProfitX2();
    EXPECT_EQ(coins->totalParticle, 0) << "the result panel comes first";
    // The absence must outlive the result panel, because the shower's length is chosen from it at
    // the claim: 90'000 s is over 86'400 s and gives 3 s.
    EXPECT_EQ(Data().timePassed, 90'000);
    Settle();
    welcome->ClaimReward();
    EXPECT_EQ(coins->totalDuration, 3.0f);
    EXPECT_EQ(Data().timePassed, 0);
}

TEST_F(WelcomeBackTest, DuringTheTutorialItResumesOnlyAfterTheCoinsHavePlayed) {
    lumo::test::FakeTutorial tutorial;
    int initiated = 0;
    ComeBack(3'000, 1'000.0);
    AddWelcome();
    welcome->tutorialInitiate = [&] { ++initiated; };
    Frames(1);

    welcome->HidePopUp();
    Seconds(0.5);
    EXPECT_EQ(initiated, 0) << "no tutorial running: no hand-over";

    tutorial.running = true;
    ComeBack(3'000, 1'000.0); // a 1 s shower
    stack->ShowPopUp(panelItem);
    welcome->HidePopUp();
    // 0.9 s is just inside the 1 s shower and 1.1 s just past it. The 2 s after that show that the
    // hand-over happens once and not on every later frame.
    Seconds(0.9);
    EXPECT_EQ(initiated, 0);
    Seconds(0.2);
    EXPECT_EQ(initiated, 1);
    Seconds(2.0);
    EXPECT_EQ(initiated, 1);
}

TEST_F(WelcomeBackTest, TheDebugShortcutCreditsFourSharesAtOnce) {
    ComeBack(3'600, 1'000.0);
    AddWelcome();
    Frames(1);
    welcome->ShowVideoNetworkAd();
    const double before = Money();
    // The shortcut pays 4 x 1'000 directly, without a claim and without the multiplied reaction,
    // so the balance is read before Settle.
    welcome->DebugProfitX5();
    EXPECT_EQ(Money(), before + 4'000.0);
    EXPECT_EQ(multiplied, 0);
    Settle();
    EXPECT_FALSE(panelItem->isActive());
}

} // namespace
} // namespace lumo::test
