#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"
#include "platform/services/SecondAdNetwork.h"

#include <memory>
#include <string>

namespace lumo {

// One offer's view of a second-network placement ("rewardedVideo"): shows it through
// VideoAdsManager and turns a finished view into onGotReward. On the offer's object.
class NetworkRewardedVideo : public Component {
public:
    NetworkRewardedVideo();

    // Not ready: onAdNotReady. Otherwise marks the manager's flag and shows the placement.
    void ShowRewardedVideo();
    // Finished: onGotReward then the warning "GotReward"; skipped or failed: only a warning.
    void HandleShowResult(ShowResult result);

    std::string myPlacementId = "rewardedVideo";
    Reaction<> onGotReward;  // the view finished: grant the reward
    Reaction<> onAdNotReady; // the placement was not ready

private:
    // The network's result may come after this component is gone; it then reaches nobody.
    std::shared_ptr<NetworkRewardedVideo*> self;
};

} // namespace lumo
