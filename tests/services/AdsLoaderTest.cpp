// The game's two event channels and the ad loader's routing: raising order, duplicates and
// listeners leaving mid-raise, listeners following their object's activity, and which request
// hears the network's outcomes.
#include "AdsSceneFixture.h"
#include "services/GameEvent.h"
#include "services/GameEventListener.h"

#include <functional>
#include <map>

namespace lumo::testing {
namespace {

using Lines = std::vector<std::string>;

class GameEventTest : public AdsFixture {
protected:
    ~GameEventTest() override { EndScene(); }
    // A listener named `name` on its own object, registered with `event`, noting its calls.
    GameEventListener* Listener(GameEvent& to, const std::string& name) {
        SceneObject* object = root().AddChild(name);
        object->SetActive(false);
        auto* listener = object->AddComponent<GameEventListener>();
        listener->gameEvent = &to;
        listener->response.Connect([this, name] { calls.push_back(name); });
        object->SetActive(true);
        return listener;
    }
    GameEvent event{"OnCurrencyUpdated"};
    MobileAdsGameEvent adEvent{"userEarnedReward"};
    Lines calls;
};

TEST_F(GameEventTest, RaiseCallsTheLastRegisteredFirstAndADuplicateTwice) {
    GameEventListener* a = Listener(event, "a");
    Listener(event, "b");
    event.RegisterListener(a);
    event.Raise();
    EXPECT_EQ(calls, (Lines{"a", "b", "a"}));
    // Unregistering takes out the first occurrence only.
    event.UnregisterListener(a);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (Lines{"a", "b"}));
}

TEST_F(GameEventTest, AListenerLeavingDuringItsCallMakesNobodyBeSkipped) {
    struct Case {
        const char* name;
        const char* leaver;            // who unregisters listeners during its own call
        std::vector<std::string> gone; // whom it unregisters
        Lines second;                  // what the next raise calls
    };
    const Case cases[] = {
        {"itself, in the middle", "b", {"b"}, {"c", "a"}},
        {"itself, called first", "c", {"c"}, {"b", "a"}},
        {"one already called", "b", {"c"}, {"b", "a"}},
        {"itself and one already called", "a", {"c", "a"}, {"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameEvent raised;
        std::map<std::string, GameEventListener*> byName;
        for (const char* name : {"a", "b", "c"}) byName[name] = Listener(raised, name);
        byName[c.leaver]->response.Connect([&raised, &byName, &c] {
            for (const std::string& name : c.gone) raised.UnregisterListener(byName[name]);
        });
        calls.clear();
        raised.Raise();
        EXPECT_EQ(calls, (Lines{"c", "b", "a"}));
        calls.clear();
        raised.Raise();
        EXPECT_EQ(calls, c.second);
        for (auto& [name, listener] : byName) listener->object().Destroy();
        Frame();
    }
}

TEST_F(GameEventTest, AListenerHearsOnlyWhileItsObjectIsActive) {
    GameEventListener* a = Listener(event, "a");
    a->object().SetActive(false);
    event.Raise();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(event.listeners.empty());
    a->object().SetActive(true);
    event.Raise();
    EXPECT_EQ(calls, Lines{"a"});
    // Removed with its object: the event forgets it.
    a->object().Destroy();
    Frame();
    EXPECT_TRUE(event.listeners.empty());
}

TEST_F(GameEventTest, TheAdChannelPassesTheSenderAndArgumentsAndSkipsNobody) {
    const std::shared_ptr<PrimaryAd> reporter = network.CreateRewardedAd("unit");
    Lines heard;
    MobileAdsEventListener* first = nullptr;
    for (const char* name : {"first", "second"}) {
        SceneObject* object = root().AddChild(name);
        object->SetActive(false);
        auto* listener = object->AddComponent<MobileAdsEventListener>();
        listener->gameEvent = &adEvent;
        listener->response.Connect([&heard, &reporter, name](const PrimaryAd* sender, const AdEventArgs& args) {
            heard.push_back(std::string(name) + " " + args.type + (sender == reporter.get() ? " +sender" : ""));
        });
        object->SetActive(true);
        if (first == nullptr) first = listener;
    }
    // The second (called first) leaves during its call; the first is still called.
    MobileAdsEventListener* second = adEvent.listeners.back();
    second->response.Connect([this, second](const PrimaryAd*, const AdEventArgs&) { adEvent.UnregisterListener(second); });
    adEvent.Raise(reporter.get(), AdEventArgs{"", 1.0, "coins"});
    EXPECT_EQ(heard, (Lines{"second coins +sender", "first coins +sender"}));
    EXPECT_EQ(adEvent.listeners, std::vector<MobileAdsEventListener*>{first});
}

// Routing, with the adapter on the test network (outcomes are also called directly, as the scene's
// listeners would).
class AdsLoaderTest : public AdsSceneFixture {};

TEST_F(AdsLoaderTest, AReplacedRequestHearsNothingMore) {
    Run(1.0);
    RewardedAdRequest* second = AddRewardedRequest(*root().AddChild("second feature"), "second ");
    loader->LoadRewardedVideo(rewarded);
    loader->LoadRewardedVideo(second); // before the first advertisement closed
    EXPECT_EQ(loader->rewardedAdRequest, second);
    WatchAndClose();
    // The first advertisement is on screen, so nothing is loaded for the second at once; the
    // first one's outcomes still reach only the second, which holds the slot.
    EXPECT_EQ(heard, (Lines{"second notReady", "second start", "second obtained", "second close"}));
    EXPECT_EQ(loader->rewardedAdRequest, nullptr);
}

TEST_F(AdsLoaderTest, OutcomesWithNoRequestBeingServedDoNothing) {
    Run(1.0);
    loader->LoadRewardedVideo(rewarded);
    loader->LoadInterstitialVideo(video);
    loader->OnRewarardedAdClosed();
    loader->OnVideoAdClosed();
    heard.clear();
    for (void (AdsLoader::*outcome)() : {&AdsLoader::OnRewardedAdStart, &AdsLoader::OnRewardedAdObtained,
                                          &AdsLoader::OnRewarardedAdClosed, &AdsLoader::OnVideoAdStart,
                                          &AdsLoader::OnVideoLeavingApp, &AdsLoader::OnVideoAdClosed}) {
        std::invoke(outcome, loader);
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(loader->rewardedAdRequest, nullptr);
    EXPECT_EQ(loader->videoAdRequest, nullptr);
}

TEST_F(AdsLoaderTest, TheVideoFormatRoutesStartLeavingAndClose) {
    loader->LoadInterstitialVideo(video);
    loader->OnVideoAdStart();
    loader->OnVideoLeavingApp();
    loader->OnVideoAdClosed();
    loader->OnVideoAdClosed();
    // Not loaded yet: not ready at once, and the outcomes still reach the request in its slot.
    EXPECT_EQ(heard, (Lines{"notReady", "start", "left", "close"}));
    EXPECT_EQ(loader->videoAdRequest, nullptr);
}

TEST_F(AdsLoaderTest, ARequestMadeWhileClosingKeepsItsSlot) {
    Run(1.0);
    RewardedAdRequest* next = AddRewardedRequest(*root().AddChild("next feature"), "next ");
    // A feature that offers the next advertisement as soon as one closes.
    rewarded->onAdClose.Connect([&] { loader->LoadRewardedVideo(next); });
    loader->LoadRewardedVideo(rewarded);
    loader->OnRewarardedAdClosed();
    EXPECT_EQ(heard, (Lines{"close", "next notReady"})) << "the one on screen is no longer loaded";
    EXPECT_EQ(loader->rewardedAdRequest, next);
}

class NotReadyTest : public AdsSceneFixture {
protected:
    explicit NotReadyTest(TestAdBehaviour behaviour = Quick()) : AdsSceneFixture(std::move(behaviour)) {}
    void ExpectOnlyNotReady() {
        loader->LoadRewardedVideo(rewarded);
        loader->LoadInterstitialVideo(video);
        EXPECT_EQ(heard, (Lines{"notReady", "notReady"})) << "at once";
        Run(5.0);
        EXPECT_EQ(heard, (Lines{"notReady", "notReady"})) << "and nothing after";
        EXPECT_FALSE(network.IsShowing());
        // The slots keep their requests until the next load or close.
        EXPECT_EQ(loader->rewardedAdRequest, rewarded);
        EXPECT_EQ(loader->videoAdRequest, video);
    }
};

TEST_F(NotReadyTest, StillLoading) { ExpectOnlyNotReady(); }

TEST_F(NotReadyTest, NoAdapterInTheScene) {
    // The adapter shares the services object with the rest of the scene: only it goes.
    ads->object().DestroyComponent(ads);
    Frame();
    ASSERT_EQ(MobileAdsScript::Instance(), nullptr);
    ExpectOnlyNotReady();
}

class NothingFillsTest : public NotReadyTest {
protected:
    NothingFillsTest() : NotReadyTest(Quick(TestAdFill::Fails)) {}
};

TEST_F(NothingFillsTest, TheNetworkHadNothing) {
    Run(2.0);
    ExpectOnlyNotReady();
}

} // namespace
} // namespace lumo::testing
