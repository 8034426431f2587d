/*
 * Carries an offer's show request to the ad network and turns the network's ShowResult into a
 * reward or a log line.
 */
#include "services/NetworkRewardedVideo.h"

#include "platform/Log.h"
#include "services/VideoAdsManager.h"

namespace lumo {

NetworkRewardedVideo::NetworkRewardedVideo() : self(std::make_shared<NetworkRewardedVideo*>(this)) {}

void NetworkRewardedVideo::ShowRewardedVideo() {
    VideoAdsManager* manager = VideoAdsManager::Instance();
    if (manager == nullptr || !manager->adNetwork().IsReady(myPlacementId)) {
        onAdNotReady();
        return;
    }
    // Raised before Show, so the flag is already set if the game is paused or a result arrives
    // during that call.
    manager->SetAfterShowingRewardedAd();
    // Holding self weakly keeps the callback from extending its life; lock() gives null once the
    // component is destroyed.
    manager->adNetwork().Show(myPlacementId, [weak = std::weak_ptr<NetworkRewardedVideo*>(self)](ShowResult result) {
        if (const auto alive = weak.lock()) (*alive)->HandleShowResult(result);
    });
}

void NetworkRewardedVideo::HandleShowResult(ShowResult result) {
    switch (result) {
    case ShowResult::Finished:
        onGotReward();
        Log::Warning("GotReward");
        break;
    case ShowResult::Skipped:
        Log::Warning("The user did not finish the ad.");
        break;
    case ShowResult::Failed:
        Log::Warning("The ad did not finish due to an error.");
        break;
    }
}

} // namespace lumo
