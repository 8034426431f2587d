/*
 * Initialises the second ad network with the Android game id and reports whether a placement can
 * be shown. Instance() is null until Start has run, so callers must check it.
 */
#include "services/VideoAdsManager.h"

#include "platform/services/SecondAdNetwork.h"

namespace lumo {
namespace {

VideoAdsManager* gInstance = nullptr;

} // namespace

VideoAdsManager::VideoAdsManager(SecondAdNetwork& adNetwork, std::string androidGameId, std::string iosGameId)
    : androidAdsId(std::move(androidGameId)), iosAdsId(std::move(iosGameId)), network(adNetwork) {}

VideoAdsManager::~VideoAdsManager() {
    // Another manager may have registered since; its pointer must stay.
    if (gInstance == this) gInstance = nullptr;
}

VideoAdsManager* VideoAdsManager::Instance() { return gInstance; }

void VideoAdsManager::Start() {
    gInstance = this;
    network.Initialize(androidAdsId, false);
}

bool VideoAdsManager::isAnyAdsReady() const {
    return network.IsReady(rewardedPlacementId) || network.IsReady(videoPlacementId);
}

} // namespace lumo
