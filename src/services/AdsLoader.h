#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class RewardedAdRequest;
class VideoAdRequest;

// Routes advertisements to the feature that asked: remembers the one request of each format being
// served and forwards the primary adapter's outcomes to it. One in the play scene (Instance()).
class AdsLoader : public Component {
public:
    ~AdsLoader() override;
    static AdsLoader* Instance();
    void Awake() override;

    void LoadRewardedVideo(RewardedAdRequest* request);
    void OnRewardedAdStart();
    void OnRewardedAdObtained();
    void OnRewarardedAdClosed(); // (spelled so)
    void LoadInterstitialVideo(VideoAdRequest* request);
    void OnVideoAdStart();
    void OnVideoLeavingApp();
    void OnVideoAdClosed();

    RewardedAdRequest* rewardedAdRequest = nullptr; // being served, or none
    VideoAdRequest* videoAdRequest = nullptr;
};

} // namespace lumo
