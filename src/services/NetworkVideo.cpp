/*
 * Reuses the base's whole show path; only the placement id differs.
 */
#include "services/NetworkVideo.h"

namespace lumo {

NetworkVideo::NetworkVideo() { myPlacementId = "video"; }

void NetworkVideo::ShowVideo() { ShowRewardedVideo(); }

} // namespace lumo
