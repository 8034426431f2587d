#pragma once
#include "platform/scene/Component.h"
#include "platform/services/PrimaryAdNetwork.h"
#include "services/AdsId.h"
#include "services/RewardedAdFlag.h"

#include <memory>

namespace lumo {

class MobileAdsGameEvent;

// The game's layer over the primary ad network: initialises it, keeps one rewarded advertisement
// and one non-rewarded video loaded, shows them on request and raises an ad-channel event (plus a
// log line) for every network callback. One per scene (Instance()); the play scene owns it.
class MobileAdsScript : public Component, public RewardedAdFlag {
public:
    MobileAdsScript(PrimaryAdNetwork& network, AdsId ids);
    ~MobileAdsScript() override;

    static MobileAdsScript* Instance();

    // A second adapter in the scene warns and destroys its own object; the first stays Instance.
    void Awake() override;
    // Initialises the network and starts loading both formats.
    void Start() override;

    void InitializeAds();
    AdRequest CreateAdRequest() const;
    void RequestRewardedAd();
    void ShowRewardedAd();
    void RequestInterstitialVideo();
    void ShowInterstitialVideo();
    // True when the non-rewarded video is loaded (the rewarded one does not count).
    bool isAnyAdsReady() const;
    bool IsRewardedAdLoaded() const;
    bool IsInterstitialVideoLoaded() const;

    bool IsAfterShowingRewardedAd() const override { return afterShowingRewardedAd; }
    void ClearAfterShowingRewardedAd() override { afterShowingRewardedAd = false; }

    // The network's callbacks, bound to each advertisement object when it is created.
    void rewardedLoaded(const PrimaryAd& sender, const AdEventArgs& args);
    void rewardedFailedToLoad(const PrimaryAd& sender, const AdEventArgs& args);
    void rewardedFailedToShow(const PrimaryAd& sender, const AdEventArgs& args);
    void rewardedOpening(const PrimaryAd& sender, const AdEventArgs& args);
    void rewardedClosed(const PrimaryAd& sender, const AdEventArgs& args);
    void OnUserEarnedReward(const PrimaryAd& sender, const AdEventArgs& args);
    void HandleOnVideoAdLoaded(const PrimaryAd& sender, const AdEventArgs& args);
    void HandleOnVideoAdFailedToLoad(const PrimaryAd& sender, const AdEventArgs& args);
    void HandleOnVideoAdOpened(const PrimaryAd& sender, const AdEventArgs& args);
    void HandleOnVideoAdClosed(const PrimaryAd& sender, const AdEventArgs& args);
    void HandleOnVideoAdLeavingApplication(const PrimaryAd& sender, const AdEventArgs& args);

    bool Initialized = false;                     // the network has been initialised
    std::shared_ptr<PrimaryAd> RewardedAd;        // the current rewarded advertisement, or none
    std::shared_ptr<PrimaryAd> interstitialVideo; // the current non-rewarded video, or none

    // The ad channel's events, set by the scene; a missing one is simply not raised.
    MobileAdsGameEvent* rewardedLoadedEvent = nullptr;
    MobileAdsGameEvent* rewardedFailedToLoadEvent = nullptr;
    MobileAdsGameEvent* rewardedFailedToShowEvent = nullptr;
    MobileAdsGameEvent* rewardedOpeningEvent = nullptr;
    MobileAdsGameEvent* rewardedClosedEvent = nullptr;
    MobileAdsGameEvent* userEarnedRewardEvent = nullptr;
    MobileAdsGameEvent* videoLoadedEvent = nullptr;
    MobileAdsGameEvent* videoFailedToLoadEvent = nullptr;
    MobileAdsGameEvent* videoOpeningEvent = nullptr;
    MobileAdsGameEvent* videoClosedEvent = nullptr;
    MobileAdsGameEvent* videoLeaveAppEvent = nullptr;

private:
    PrimaryAdCallbacks RewardedCallbacks();
    PrimaryAdCallbacks VideoCallbacks();
    static void RaiseEvent(MobileAdsGameEvent* event, const PrimaryAd& sender, const AdEventArgs& args);

    PrimaryAdNetwork& network;
    AdsId adsId;
    bool afterShowingRewardedAd = false; // an advertisement was shown since the last resume
    bool duplicate = false;              // a second adapter in the scene, removing itself
};

} // namespace lumo
