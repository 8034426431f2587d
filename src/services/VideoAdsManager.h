#pragma once
#include "platform/scene/Component.h"
#include "services/RewardedAdFlag.h"

#include <string>

namespace lumo {

class SecondAdNetwork;

// The game's layer over the second ad network: initialises it when it starts and answers whether
// one of its placements is ready. One in the play scene (Instance(), set when it starts); the
// placement components show through it.
class VideoAdsManager : public Component, public RewardedAdFlag {
public:
    VideoAdsManager(SecondAdNetwork& network, std::string androidGameId, std::string iosGameId);
    ~VideoAdsManager() override;

    static VideoAdsManager* Instance();

    void Start() override;
    // The rewarded placement is ready, or else the video placement is.
    bool isAnyAdsReady() const;

    bool IsAfterShowingRewardedAd() const override { return afterShowingRewardedAd; }
    void ClearAfterShowingRewardedAd() override { afterShowingRewardedAd = false; }
    // Set by the placement components each time they show.
    void SetAfterShowingRewardedAd() { afterShowingRewardedAd = true; }

    SecondAdNetwork& adNetwork() const { return network; }

    std::string androidAdsId;                       // the network's game identifier (a setting)
    std::string iosAdsId;                           // kept with the build; not read here
    std::string rewardedPlacementId = "rewardedVideo";
    std::string videoPlacementId = "video";

private:
    SecondAdNetwork& network;
    bool afterShowingRewardedAd = false; // a view was shown since the last resume
};

} // namespace lumo
