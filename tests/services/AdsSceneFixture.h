#pragma once
// The advertisement layer as the play scene wires it, on the test network: a MobileAdsScript with
// its eleven events, an AdsLoader, and listeners on the adapter's events that call the loader's
// outcomes. A feature's request records what it hears in `heard`.
#include "support/AdsFixture.h"
#include "platform/scene/SceneObject.h"
#include "services/AdsLoader.h"
#include "services/MobileAdsEventListener.h"
#include "services/MobileAdsGameEvent.h"
#include "services/MobileAdsScript.h"
#include "services/RewardedAdRequest.h"
#include "services/VideoAdRequest.h"

#include <string>
#include <vector>

namespace lumo::testing {

inline AdsId ShippedLikeIds() {
    AdsId ids;
    ids.TestDeviceIds = {"3F9A61C0D7E24B58A1C6E09B7D2F4A13", "B04E7D92A6C1358F0E2D4B7A9C6E1F85",
                         "6D2C8E0F4A1B9735C8E6A2D0F4B7193E"};
    ids.AndroidAppId = "test-pub-1111222233334444~5555666677";
    ids.AndroidRewardedAdUnitId = "test-pub-1111222233334444/1000000001";
    ids.AndroidNonRewardedAdUnitId = "test-pub-1111222233334444/1000000002";
    return ids;
}

class AdsSceneFixture : public AdsFixture {
protected:
    explicit AdsSceneFixture(TestAdBehaviour behaviour = Quick()) : AdsFixture(std::move(behaviour)) {
        ads = root().AddChild("ads")->AddComponent<MobileAdsScript>(network, ShippedLikeIds());
        SceneObject* routing = root().AddChild("ads loader");
        loader = routing->AddComponent<AdsLoader>();
        WireEvents();
        WireLoader(*routing);
        SceneObject* feature = root().AddChild("feature");
        rewarded = AddRewardedRequest(*feature, "");
        video = feature->AddComponent<VideoAdRequest>();
        video->onAdStart.Connect([this] { heard.push_back("start"); });
        video->onLeavingApp.Connect([this] { heard.push_back("left"); });
        video->onAdClose.Connect([this] { heard.push_back("close"); });
        video->onAdNotReady.Connect([this] { heard.push_back("notReady"); });
        Frame(); // the adapter starts: both formats begin to load
    }
    // The scene goes first: its listeners let go of the events this fixture owns.
    ~AdsSceneFixture() override { EndScene(); }

    RewardedAdRequest* AddRewardedRequest(SceneObject& on, std::string who) {
        auto* request = on.AddComponent<RewardedAdRequest>();
        request->onAdStart.Connect([this, who] { heard.push_back(who + "start"); });
        request->onRewardedObtained.Connect([this, who] { heard.push_back(who + "obtained"); });
        request->onAdClose.Connect([this, who] { heard.push_back(who + "close"); });
        request->onAdNotReady.Connect([this, who] { heard.push_back(who + "notReady"); });
        return request;
    }

    // Watches to the end of the countdown and closes.
    void WatchAndClose() {
        Run(3.2);
        TapClose();
        Frame();
    }

    MobileAdsGameEvent rewardedLoadedEvent{"rewardedLoaded"}, rewardedFailedToLoadEvent{"rewardedFailedToLoad"},
        rewardedFailedToShowEvent{"rewardedFailedToShow"}, rewardedOpeningEvent{"rewardedOpening"},
        rewardedClosedEvent{"rewardedClosed"}, userEarnedRewardEvent{"userEarnedReward"},
        videoLoadedEvent{"videoLoaded"}, videoFailedToLoadEvent{"videoFailedToLoad"},
        videoOpeningEvent{"videoOpening"}, videoClosedEvent{"videoClosed"}, videoLeaveAppEvent{"videoLeaveApp"};
    MobileAdsScript* ads = nullptr;
    AdsLoader* loader = nullptr;
    RewardedAdRequest* rewarded = nullptr;
    VideoAdRequest* video = nullptr;
    std::vector<std::string> heard;

private:
    void WireEvents() {
        ads->rewardedLoadedEvent = &rewardedLoadedEvent;
        ads->rewardedFailedToLoadEvent = &rewardedFailedToLoadEvent;
        ads->rewardedFailedToShowEvent = &rewardedFailedToShowEvent;
        ads->rewardedOpeningEvent = &rewardedOpeningEvent;
        ads->rewardedClosedEvent = &rewardedClosedEvent;
        ads->userEarnedRewardEvent = &userEarnedRewardEvent;
        ads->videoLoadedEvent = &videoLoadedEvent;
        ads->videoFailedToLoadEvent = &videoFailedToLoadEvent;
        ads->videoOpeningEvent = &videoOpeningEvent;
        ads->videoClosedEvent = &videoClosedEvent;
        ads->videoLeaveAppEvent = &videoLeaveAppEvent;
    }
    void Listen(SceneObject& on, MobileAdsGameEvent& event, void (AdsLoader::*outcome)()) {
        auto* listener = on.AddComponent<MobileAdsEventListener>();
        listener->gameEvent = &event;
        listener->response.Connect([target = loader, outcome](const PrimaryAd*, const AdEventArgs&) { (target->*outcome)(); });
    }
    void WireLoader(SceneObject& services) {
        // Inactive while they are set up, so each registers with its event when it comes alive.
        SceneObject& listeners = *services.AddChild("listeners");
        listeners.SetActive(false);
        Listen(listeners, rewardedOpeningEvent, &AdsLoader::OnRewardedAdStart);
        Listen(listeners, userEarnedRewardEvent, &AdsLoader::OnRewardedAdObtained);
        Listen(listeners, rewardedClosedEvent, &AdsLoader::OnRewarardedAdClosed);
        Listen(listeners, videoOpeningEvent, &AdsLoader::OnVideoAdStart);
        Listen(listeners, videoLeaveAppEvent, &AdsLoader::OnVideoLeavingApp);
        Listen(listeners, videoClosedEvent, &AdsLoader::OnVideoAdClosed);
        listeners.SetActive(true);
    }
};

} // namespace lumo::testing
