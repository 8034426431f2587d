#pragma once
#include "services/NetworkRewardedVideo.h"

namespace lumo {

// One offer's view of the second network's plain "video" placement: the same show and result
// handling as the rewarded one, under its own placement. On the offer's object.
class NetworkVideo : public NetworkRewardedVideo {
public:
    NetworkVideo();

    void ShowVideo();
};

} // namespace lumo
