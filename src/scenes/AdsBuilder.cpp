/*
 * Assembles the advertising side of the play scene on one holder object and returns handles to its
 * parts. The tower's reactions raise the scene's events, and the primary adapter is given the
 * channels it reports on. Listeners on some of those channels pass the outcome to AdsLoader.
 * Networks and the device status come from the play services where supplied, and from components
 * on the holder otherwise.
 */
#include "scenes/AdsBuilder.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/DeviceStatus.h"
#include "platform/services/TestAdNetwork.h"
#include "scenes/PlayScene.h"
#include "services/AdsLoader.h"
#include "services/GameEvent.h"
#include "services/MobileAdsEventListener.h"
#include "services/MobileAdsGameEvent.h"
#include "services/MobileAdsScript.h"
#include "services/SceneAdNetwork.h"
#include "services/SceneDeviceStatus.h"
#include "services/SceneEvents.h"
#include "services/VideoAdsManager.h"
#include "tower/TowerManager.h"

#include <utility>

namespace lumo {
namespace {

// One ad-channel event answered by a call of the ad loader.
void Route(SceneObject& holder, MobileAdsGameEvent& event, void (AdsLoader::*outcome)()) {
    auto* listener = holder.AddComponent<MobileAdsEventListener>();
    listener->gameEvent = &event;
    // The event's arguments are dropped, as the loader's outcome methods take none. The loader is
    // looked up when the event arrives, not when the route is made, so an event with no loader
    // present is ignored.
    listener->response.Connect([outcome](const PrimaryAd*, const AdEventArgs&) {
        if (AdsLoader* loader = AdsLoader::Instance()) (loader->*outcome)();
    });
}

// The tower's own reactions raise the game's events.
void RaiseFromTower(TowerManager& tower, SceneEvents& events) {
    const std::pair<Reaction<>*, GameEvent*> raised[] = {
        {&tower.OnApplicationPauseEvent, &events.OnApplicationPauseEvent},
        {&tower.OnApplicationResumeEvent, &events.OnApplicationResumeEvent},
        {&tower.OnCurrencyUpdated, &events.OnCurrencyUpdated},
    };
    // The event pointer is captured by value because the table is gone once this function returns;
    // the SceneEvents component has to outlive the tower's use of these reactions.
    for (const auto& [reaction, event] : raised) reaction->Connect([event] { event->Raise(); });
}

// Creates the primary network's adapter and points its channels at the scene's events, so that the
// adapter and the routes below share the same event objects.
MobileAdsScript& PrimaryAdapter(SceneObject& holder, PrimaryAdNetwork& network, const PlayServices& play,
                                SceneEvents& events) {
    auto* ads = holder.AddComponent<MobileAdsScript>(network, play.settings.ads);
    ads->rewardedLoadedEvent = &events.rewardedLoadedEvent;
    ads->rewardedFailedToLoadEvent = &events.rewardedFailedToLoadEvent;
    ads->rewardedFailedToShowEvent = &events.rewardedFailedToShowEvent;
    ads->rewardedOpeningEvent = &events.rewardedOpeningEvent;
    ads->rewardedClosedEvent = &events.rewardedClosedEvent;
    ads->userEarnedRewardEvent = &events.userEarnedRewardEvent;
    ads->videoLoadedEvent = &events.videoLoadedEvent;
    ads->videoFailedToLoadEvent = &events.videoFailedToLoadEvent;
    ads->videoOpeningEvent = &events.videoOpeningEvent;
    ads->videoClosedEvent = &events.videoClosedEvent;
    ads->videoLeaveAppEvent = &events.videoLeaveAppEvent;
    // Only showing an advertisement reaches the loader: opening, reward and closing for the
    // rewarded kind; opening, leaving the app and closing for video. The loaded and failed
    // channels get no route here.
    Route(holder, events.rewardedOpeningEvent, &AdsLoader::OnRewardedAdStart);
    Route(holder, events.userEarnedRewardEvent, &AdsLoader::OnRewardedAdObtained);
    Route(holder, events.rewardedClosedEvent, &AdsLoader::OnRewarardedAdClosed);
    Route(holder, events.videoOpeningEvent, &AdsLoader::OnVideoAdStart);
    Route(holder, events.videoLeaveAppEvent, &AdsLoader::OnVideoLeavingApp);
    Route(holder, events.videoClosedEvent, &AdsLoader::OnVideoAdClosed);
    return *ads;
}

} // namespace

AdsHandles AdsBuilder::Build(const AdsInputs& in) {
    SceneObject& holder = in.holder;
    auto* events = holder.AddComponent<SceneEvents>();
    RaiseFromTower(in.tower, *events);
    // Hands out the shortage event itself, so the caller can attach its own listener; an empty
    // function skips this.
    if (in.listenForShortage) in.listenForShortage(events->OnDiamondNotEnough);

    PrimaryAdNetwork* primary = in.play.primaryAds;
    SecondAdNetwork* second = in.play.secondAds;
    // One test network stands in for whichever side is missing, and for both if neither was
    // supplied; a supplied network is kept. It lives in a component on the holder, so the pointers
    // stay valid after this block.
    if (primary == nullptr || second == nullptr) {
        auto* own = holder.AddComponent<SceneAdNetwork>(in.play.settings.testAds);
        if (primary == nullptr) primary = &own->network;
        if (second == nullptr) second = &own->network;
    }
    auto* loader = holder.AddComponent<AdsLoader>();
    MobileAdsScript& mobileAds = PrimaryAdapter(holder, *primary, in.play, *events);
    auto* videoAds = holder.AddComponent<VideoAdsManager>(*second, in.play.settings.ads.AndroidGameId,
                                                          in.play.settings.ads.IosGameId);
    // Coming back from either network's advertisement is not coming back to the game.
    in.tower.rewardedAdFlags = {&mobileAds, videoAds};
    DeviceStatus* device = in.play.device;
    // The scene's own status component is created only when the services bring no device.
    if (device == nullptr) device = &holder.AddComponent<SceneDeviceStatus>()->status;
    return AdsHandles{events->OnApplicationResumeEvent, events->OnDiamondNotEnough, mobileAds, *videoAds, *device,
                      *events, *loader};
}

} // namespace lumo
