// The primary ad adapter on the test network, wired as the play scene wires it: start-up loads,
// a rewarded and a plain video served through the loader, failures, the flag the tower reads, the
// events and log lines of each network callback, and the single instance.
#include "AdsSceneFixture.h"

namespace lumo::testing {
namespace {

using Lines = std::vector<std::string>;

// The network's behaviour goes in through the constructor because the adapter is already
// initialised when a test body begins, so changing it there would come too late for the start-up
// loads. Tests that need another behaviour therefore derive a fixture, as the two further down do.
class MobileAdsScriptTest : public AdsSceneFixture {
protected:
    explicit MobileAdsScriptTest(TestAdBehaviour behaviour = Quick()) : AdsSceneFixture(std::move(behaviour)) {}
};

TEST_F(MobileAdsScriptTest, StartsTheNetworkAndLoadsBothFormatsForTheTestDevices) {
    EXPECT_TRUE(ads->Initialized);
    EXPECT_EQ(network.primaryAppId, ShippedLikeIds().AndroidAppId);
    // Start-up has sent its requests by now but no time has passed, so both checks are still
    // false. One second of Run is enough for the loads to finish, which is why most tests here
    // begin with it.
    EXPECT_FALSE(ads->IsRewardedAdLoaded());
    EXPECT_FALSE(ads->isAnyAdsReady());
    Run(1.0);
    EXPECT_TRUE(ads->IsRewardedAdLoaded());
    EXPECT_TRUE(ads->isAnyAdsReady());
    EXPECT_TRUE(log.Contains("RewardedAdLoaded event received"));
    EXPECT_TRUE(log.Contains("HandleAdLoaded event received"));
    // The rewarded advertisement is asked twice (before and after binding), the video once.
    ASSERT_EQ(network.requests.size(), 3u);
    for (const AdRequest& request : network.requests) EXPECT_EQ(request.testDevices, ShippedLikeIds().TestDeviceIds);
}

TEST_F(MobileAdsScriptTest, ARewardedAdvertisementStartsPaysAfterTheCountdownAndCloses) {
    Run(1.0);
    EXPECT_FALSE(ads->IsAfterShowingRewardedAd());
    loader->LoadRewardedVideo(rewarded);
    // The flag is up as soon as the request returns, before the test runs another frame, while the
    // "start" callback is checked only after time has passed.
    EXPECT_TRUE(ads->IsAfterShowingRewardedAd());
    Run(1.0);
    EXPECT_EQ(heard, Lines{"start"});
    // This brings the total to 3.2 seconds, past the countdown. The reward is given while the
    // advertisement is still open, and the close needs a tap of its own.
    Run(2.2);
    EXPECT_EQ(heard, (Lines{"start", "obtained"}));
    TapClose();
    Frame();
    EXPECT_EQ(heard, (Lines{"start", "obtained", "close"}));
    // The loader lets go of its request at the close, which leaves it free to take the second one
    // below.
    EXPECT_EQ(loader->rewardedAdRequest, nullptr);
    EXPECT_TRUE(log.Contains("RewardedAdOpening event received"));
    EXPECT_TRUE(log.Contains("RewardedAdRewarded event received for 10 coins"));
    EXPECT_TRUE(log.Contains("RewardedAdClosed event received"));

    // The tower reads the flag on its next resume and clears it.
    EXPECT_TRUE(ads->IsAfterShowingRewardedAd());
    ads->ClearAfterShowingRewardedAd();
    EXPECT_FALSE(ads->IsAfterShowingRewardedAd());

    // The next one loads, and a second advertisement can be watched.
    Run(1.0);
    ASSERT_TRUE(ads->IsRewardedAdLoaded());
    loader->LoadRewardedVideo(rewarded);
    WatchAndClose();
    EXPECT_EQ(heard, (Lines{"start", "obtained", "close", "start", "obtained", "close"}));
}

TEST_F(MobileAdsScriptTest, TheNextRewardedStartsLoadingBeforeTheFeaturesHearOfTheClose) {
    Run(1.0);
    const PrimaryAd* shown = ads->RewardedAd.get();
    bool replacedBeforeClose = false;
    auto* listener = root().AddChild("watcher")->AddComponent<MobileAdsEventListener>();
    listener->gameEvent = &rewardedClosedEvent;
    listener->OnEnable(); // added live before the event was set
    listener->response.Connect([&](const PrimaryAd* sender, const AdEventArgs&) {
        // The sender must be the advertisement that was shown, and the adapter must already hold a
        // different one. The comparison of addresses is sound because the old object is still
        // alive as the sender, so the new one cannot have been given its address.
        replacedBeforeClose = sender == shown && ads->RewardedAd.get() != shown && ads->RewardedAd != nullptr;
    });
    loader->LoadRewardedVideo(rewarded);
    WatchAndClose();
    EXPECT_TRUE(replacedBeforeClose);
    EXPECT_FALSE(ads->IsRewardedAdLoaded()) << "still loading";
}

TEST_F(MobileAdsScriptTest, APlainVideoStartsAndClosesThenReloads) {
    Run(1.0);
    loader->LoadInterstitialVideo(video);
    // A plain video raises the same flag as a rewarded one, despite the method's name.
    EXPECT_TRUE(ads->IsAfterShowingRewardedAd());
    EXPECT_TRUE(log.Contains("ShowInterstitialVideo"));
    WatchAndClose();
    // There is no "obtained" here: a plain video pays nothing, even when watched to its end.
    EXPECT_EQ(heard, (Lines{"start", "close"}));
    EXPECT_EQ(loader->videoAdRequest, nullptr);
    EXPECT_TRUE(log.Contains("HandleAdOpened event received"));
    EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
    // While the next video loads nothing counts as ready, though the rewarded one is loaded.
    EXPECT_TRUE(ads->IsRewardedAdLoaded());
    EXPECT_FALSE(ads->isAnyAdsReady());
    Run(1.0);
    EXPECT_TRUE(ads->isAnyAdsReady());
}

class ClosedEarlyAdsTest : public MobileAdsScriptTest {
protected:
    ClosedEarlyAdsTest() : MobileAdsScriptTest(Quick(TestAdFill::Fills, true)) {}
};

TEST_F(ClosedEarlyAdsTest, ClosingBeforeTheCountdownEndsClosesWithoutAReward) {
    Run(1.0);
    loader->LoadRewardedVideo(rewarded);
    // One second is well inside the countdown, so the tap comes before the reward is due. The four
    // seconds after it leave time for a late reward to show up in the heard list if the close had
    // not put an end to it.
    Run(1.0);
    TapClose();
    Run(4.0);
    EXPECT_EQ(heard, (Lines{"start", "close"}));
    EXPECT_FALSE(log.Contains("RewardedAdRewarded"));
}

class FailingAdsTest : public MobileAdsScriptTest {
protected:
    FailingAdsTest() : MobileAdsScriptTest(Quick(TestAdFill::Fails)) {}
};

TEST_F(FailingAdsTest, NothingLoadsNothingIsRetriedAndEveryRequestIsNotReady) {
    Run(1.0);
    EXPECT_TRUE(log.Contains("RewardedAdFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: No fill"));
    loader->LoadRewardedVideo(rewarded);
    loader->LoadInterstitialVideo(video);
    // Ten seconds give any delayed retry the time to happen. The count below is still the three
    // start-up requests, so neither the failures nor the two requests made through the loader
    // caused another load.
    Run(10.0);
    EXPECT_EQ(heard, (Lines{"notReady", "notReady"}));
    EXPECT_FALSE(network.IsShowing());
    EXPECT_FALSE(ads->IsAfterShowingRewardedAd());
    EXPECT_EQ(network.requests.size(), 3u) << "a failed load is not retried";
}

// A stand-in sender for calling the adapter's callbacks directly.
class SilentAd final : public PrimaryAd {
public:
    void Bind(PrimaryAdCallbacks) override {}
    void Load(const AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
};

TEST_F(MobileAdsScriptTest, EachCallbackRaisesItsOwnEventWithTheSenderThenLogs) {
    struct Case {
        void (MobileAdsScript::*callback)(const PrimaryAd&, const AdEventArgs&);
        MobileAdsGameEvent* event;
        const char* line;
        bool setsFlag;
    };
    // One row for each callback, all of which share a signature and so fit one member pointer. The
    // last column is true for the two opening callbacks alone, since they are what raise the flag
    // the tower reads.
    const Case cases[] = {
        {&MobileAdsScript::rewardedLoaded, &rewardedLoadedEvent, "RewardedAdLoaded event received", false},
        {&MobileAdsScript::rewardedFailedToLoad, &rewardedFailedToLoadEvent,
         "RewardedAdFailedToLoad event received with message: oops", false},
        {&MobileAdsScript::rewardedFailedToShow, &rewardedFailedToShowEvent,
         "RewardedAdFailedToShow event received with message: oops", false},
        {&MobileAdsScript::rewardedOpening, &rewardedOpeningEvent, "RewardedAdOpening event received", true},
        {&MobileAdsScript::rewardedClosed, &rewardedClosedEvent, "RewardedAdClosed event received", false},
        {&MobileAdsScript::OnUserEarnedReward, &userEarnedRewardEvent, "RewardedAdRewarded event received for 2.5 gems", false},
        {&MobileAdsScript::HandleOnVideoAdLoaded, &videoLoadedEvent, "HandleAdLoaded event received", false},
        {&MobileAdsScript::HandleOnVideoAdFailedToLoad, &videoFailedToLoadEvent,
         "HandleFailedToReceiveAd event received with message: oops", false},
        {&MobileAdsScript::HandleOnVideoAdOpened, &videoOpeningEvent, "HandleAdOpened event received", true},
        {&MobileAdsScript::HandleOnVideoAdClosed, &videoClosedEvent, "HandleAdClosed event received", false},
        {&MobileAdsScript::HandleOnVideoAdLeavingApplication, &videoLeaveAppEvent, "HandleAdLeftApplication event received",
         false},
    };
    MobileAdsGameEvent* const all[] = {&rewardedLoadedEvent, &rewardedFailedToLoadEvent, &rewardedFailedToShowEvent,
                                       &rewardedOpeningEvent, &rewardedClosedEvent, &userEarnedRewardEvent,
                                       &videoLoadedEvent, &videoFailedToLoadEvent, &videoOpeningEvent,
                                       &videoClosedEvent, &videoLeaveAppEvent};
    SceneObject* watchers = root().AddChild("watchers");
    std::vector<std::string> raised;
    bool logWrittenBeforeRaise = false;
    // Every event gets a listener, not just the one a row expects. A callback that raised the
    // wrong event, or a second one, would then change the raised list and fail the exact match
    // below.
    for (MobileAdsGameEvent* event : all) {
        auto* listener = watchers->AddComponent<MobileAdsEventListener>();
        listener->gameEvent = event;
        listener->OnEnable();
        listener->response.Connect([&, event](const PrimaryAd* sender, const AdEventArgs& args) {
            EXPECT_EQ(args.message, "oops");
            raised.push_back(event->name + (sender != nullptr ? " from the sender" : ""));
            // The log is emptied before each call, so a line found here was written by the
            // callback before it raised its event. The result is sticky: once true it stays true
            // for the remaining rows.
            logWrittenBeforeRaise = logWrittenBeforeRaise || !log.lines.empty();
        });
    }
    const SilentAd sender;
    // One set of arguments serves all the rows: the failure lines print the message, and the
    // reward line prints the amount and kind, keeping the fraction in "2.5 gems".
    const AdEventArgs args{"oops", 2.5, "gems"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        raised.clear();
        log.lines.clear();
        // Without this the flag raised by an opening row would still be up in the row after it,
        // which expects it down.
        ads->ClearAfterShowingRewardedAd();
        (ads->*c.callback)(sender, args);
        EXPECT_EQ(raised, Lines{c.event->name + " from the sender"});
        EXPECT_FALSE(logWrittenBeforeRaise);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(ads->IsAfterShowingRewardedAd(), c.setsFlag);
    }
}

TEST_F(MobileAdsScriptTest, ASecondAdapterWarnsAndRemovesItselfLeavingTheFirst) {
    // Counted before the second adapter exists, so anything it asked for, at once or later, would
    // show as a difference.
    const size_t requestsBefore = network.requests.size();
    SceneObject* extra = root().AddChild("more ads");
    extra->AddComponent<MobileAdsScript>(network, ShippedLikeIds());
    EXPECT_TRUE(log.Contains("W: [SINGLETON WARNING] Too Many MobileAdsScript in this scene!"));
    // The warning comes at once, but the object is looked for only after frames have run. The two
    // seconds also let the first adapter's loads finish, which the rewarded request below depends
    // on.
    Run(2.0);
    EXPECT_EQ(root().FindChild("more ads"), nullptr);
    EXPECT_EQ(MobileAdsScript::Instance(), ads);
    EXPECT_EQ(network.requests.size(), requestsBefore) << "the second one never loads";
    loader->LoadRewardedVideo(rewarded);
    WatchAndClose();
    EXPECT_EQ(heard, (Lines{"start", "obtained", "close"}));
}

} // namespace
} // namespace lumo::testing
