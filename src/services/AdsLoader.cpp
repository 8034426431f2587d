/*
 * Keeps one request slot per ad format and passes the progress of a shown advertisement to whoever
 * fills it. A load call fills the slot, then either has MobileAdsScript show a loaded
 * advertisement or tells the request at once that none is ready. The start, reward, leaving and
 * close calls go to the request in the slot and do nothing when it is empty; the close also
 * empties it.
 */
#include "services/AdsLoader.h"

#include "services/MobileAdsScript.h"
#include "services/RewardedAdRequest.h"
#include "services/VideoAdRequest.h"

namespace lumo {
namespace {

AdsLoader* gInstance = nullptr;

} // namespace

AdsLoader::~AdsLoader() {
    // An older loader destroyed after a newer one has woken must leave the newer one's entry
    // alone.
    if (gInstance == this) gInstance = nullptr;
}

AdsLoader* AdsLoader::Instance() { return gInstance; }

void AdsLoader::Awake() { gInstance = this; }

void AdsLoader::LoadRewardedVideo(RewardedAdRequest* request) {
    // The new request takes the slot: one still being served hears nothing more.
    rewardedAdRequest = request;
    // A null request only empties the slot; nothing is shown.
    if (request == nullptr) return;
    MobileAdsScript* ads = MobileAdsScript::Instance();
    if (ads != nullptr && ads->IsRewardedAdLoaded()) {
        ads->ShowRewardedAd();
    } else {
        request->OnAdNotReady();
    }
}

void AdsLoader::OnRewardedAdStart() {
    if (rewardedAdRequest != nullptr) rewardedAdRequest->OnStart();
}

void AdsLoader::OnRewardedAdObtained() {
    if (rewardedAdRequest != nullptr) rewardedAdRequest->OnObtained();
}

void AdsLoader::OnRewarardedAdClosed() {
    RewardedAdRequest* const request = rewardedAdRequest;
    if (request == nullptr) return;
    // Cleared only after the close is heard; a request made from inside the close keeps its slot.
    request->OnClose();
    if (rewardedAdRequest == request) rewardedAdRequest = nullptr;
}

void AdsLoader::LoadInterstitialVideo(VideoAdRequest* request) {
    videoAdRequest = request;
    if (request == nullptr) return;
    MobileAdsScript* ads = MobileAdsScript::Instance();
    if (ads != nullptr && ads->IsInterstitialVideoLoaded()) {
        ads->ShowInterstitialVideo();
    } else {
        request->OnAdNotReady();
    }
}

void AdsLoader::OnVideoAdStart() {
    if (videoAdRequest != nullptr) videoAdRequest->OnStart();
}

void AdsLoader::OnVideoLeavingApp() {
    if (videoAdRequest != nullptr) videoAdRequest->OnLeavingApp();
}

void AdsLoader::OnVideoAdClosed() {
    VideoAdRequest* const request = videoAdRequest;
    if (request == nullptr) return;
    request->OnClose();
    // If closing request A makes a different request B from inside OnClose, the slot already holds
    // B, so the comparison fails and B stays.
    if (videoAdRequest == request) videoAdRequest = nullptr;
}

} // namespace lumo
