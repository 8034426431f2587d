#pragma once
// The advertisement layer as the play scene's own builder wires it, on the test network: a
// MobileAdsScript with its eleven events, an AdsLoader, and listeners on the adapter's events that
// call the loader's outcomes. A feature's request records what it hears in `heard`.
#include "support/AdsFixture.h"
#include "support/PlayAreasFixture.h"
#include "platform/scene/SceneObject.h"
#include "services/AdsLoader.h"
#include "services/MobileAdsEventListener.h"
#include "services/MobileAdsGameEvent.h"
#include "services/MobileAdsScript.h"
#include "services/SceneEvents.h"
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
    // The play scene's ad layer, built by its own builder into a fresh scene that replaces the
    // bare one (so every listener registers with its event as the scene starts): the adapter on
    // this fixture's network; the second network's manager keeps a test network of its own.
    explicit AdsSceneFixture(TestAdBehaviour behaviour = Quick())
        : AdsFixture(std::move(behaviour)), scene(std::make_unique<Scene>("play")), areas(Areas(*scene, network)),
          handles(areas.Ads()), events(handles.events), ads(&handles.mobileAds), loader(&handles.loader) {
        SceneObject* feature = scene->root().AddChild("feature");
        rewarded = AddRewardedRequest(*feature, "");
        video = feature->AddComponent<VideoAdRequest>();
        video->onAdStart.Connect([this] { heard.push_back("start"); });
        video->onLeavingApp.Connect([this] { heard.push_back("left"); });
        video->onAdClose.Connect([this] { heard.push_back("close"); });
        video->onAdNotReady.Connect([this] { heard.push_back("notReady"); });
        engine.SetScene(std::move(scene));
        Frame(); // the adapter starts: both formats begin to load
    }
    // The scene goes first: its components hold the areas' store and events.
    ~AdsSceneFixture() override { EndScene(); }

    // The prefix is captured by value because the callbacks outlive this call. With "second " a
    // close is recorded as "second close", so the trailing space belongs to the prefix.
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
        // Runs 32 frames of 0.1 s, two more than Quick's 3.0 s countdown needs. An advertisement
        // must already be on screen, since TapClose reads the network's current view.
        Run(3.2);
        TapClose();
        Frame();
    }

private:
    std::unique_ptr<Scene> scene; // until the engine takes it

    static test::PlayAreasFixture Areas(Scene& built, TestAdNetwork& network) {
        AddCanvas(built.root());
        test::PlayAreasSetup setup;
        setup.settings.ads = ShippedLikeIds();
        setup.primaryAds = &network;
        return test::PlayAreasFixture(built.root(), std::move(setup));
    }

protected:
    test::PlayAreasFixture areas;
    const AdsHandles& handles;
    SceneEvents& events; // the adapter's eleven events among the game's
    MobileAdsGameEvent &rewardedLoadedEvent = events.rewardedLoadedEvent,
                       &rewardedFailedToLoadEvent = events.rewardedFailedToLoadEvent,
                       &rewardedFailedToShowEvent = events.rewardedFailedToShowEvent,
                       &rewardedOpeningEvent = events.rewardedOpeningEvent,
                       &rewardedClosedEvent = events.rewardedClosedEvent,
                       &userEarnedRewardEvent = events.userEarnedRewardEvent,
                       &videoLoadedEvent = events.videoLoadedEvent,
                       &videoFailedToLoadEvent = events.videoFailedToLoadEvent,
                       &videoOpeningEvent = events.videoOpeningEvent, &videoClosedEvent = events.videoClosedEvent,
                       &videoLeaveAppEvent = events.videoLeaveAppEvent;
    // The scene owns the objects behind these four pointers. They dangle once it is removed, or
    // once a test destroys the object, as the test without an adapter does with ads.
    MobileAdsScript* ads = nullptr;
    AdsLoader* loader = nullptr;
    RewardedAdRequest* rewarded = nullptr;
    VideoAdRequest* video = nullptr;
    std::vector<std::string> heard;
};

} // namespace lumo::testing
