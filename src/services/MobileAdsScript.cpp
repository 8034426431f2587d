/*
 * Drives both ad formats through the same cycle: create an advertisement, bind its callbacks to
 * this object, load it, show it when asked, and replace it once it closes. Start sets the cycle
 * going after Awake has settled which adapter is the shared one. Each network callback arrives at
 * a handler that raises the matching scene event and writes a log line. Showing or opening either
 * format also sets a shared flag, which stays up until ClearAfterShowingRewardedAd is called.
 */
#include "services/MobileAdsScript.h"

#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "services/MobileAdsGameEvent.h"

#include <sstream>

namespace lumo {
namespace {

MobileAdsScript* gInstance = nullptr;

// The reward's amount as the network reports it, without trailing zeros ("10", "2.5").
std::string AmountText(double amount) {
    // Default stream formatting keeps six significant digits, so 0.3333333 becomes "0.333333".
    std::ostringstream text;
    text << amount;
    return text.str();
}

} // namespace

MobileAdsScript::MobileAdsScript(PrimaryAdNetwork& adNetwork, AdsId ids) : network(adNetwork), adsId(std::move(ids)) {}

MobileAdsScript::~MobileAdsScript() {
    if (gInstance == this) gInstance = nullptr;
    // The advertisements' callbacks point at this adapter: silence them before it goes.
    if (RewardedAd) RewardedAd->Destroy();
    if (interstitialVideo) interstitialVideo->Destroy();
}

MobileAdsScript* MobileAdsScript::Instance() { return gInstance; }

void MobileAdsScript::Awake() {
    if (gInstance != nullptr && gInstance != this) {
        Log::Warning("[SINGLETON WARNING] Too Many MobileAdsScript in this scene!");
        // Start reads this flag, so if it still runs on the second adapter, that one neither
        // initialises the network nor requests advertisements.
        duplicate = true;
        object().Destroy();
        return;
    }
    gInstance = this;
}

void MobileAdsScript::Start() {
    if (duplicate) return;
    // The network has to be initialised before the first advertisements are created and loaded.
    InitializeAds();
    RequestRewardedAd();
    RequestInterstitialVideo();
}

void MobileAdsScript::InitializeAds() {
    // A repeated call ends here, so one adapter initialises the network once.
    if (Initialized) return;
    network.Initialize(adsId.AndroidAppId);
    Initialized = true;
}

AdRequest MobileAdsScript::CreateAdRequest() const {
    AdRequest request;
    for (const std::string& device : adsId.TestDeviceIds) request.testDevices.push_back(device);
    return request;
}

void MobileAdsScript::RequestRewardedAd() {
    // The network keeps an advertisement alive while it reports, so dropping the closed one from
    // inside its own close is safe.
    RewardedAd.reset();
    RewardedAd = network.CreateRewardedAd(adsId.AndroidRewardedAdUnitId);
    // The slot then stays empty, which IsRewardedAdLoaded answers with false.
    if (!RewardedAd) return;
    RewardedAd->Load(CreateAdRequest());
    RewardedAd->Bind(RewardedCallbacks());
    RewardedAd->Load(CreateAdRequest());
}

void MobileAdsScript::ShowRewardedAd() {
    // With nothing loaded this returns without raising an event, so a caller that must react has
    // to check first, as AdsLoader does before it calls OnAdNotReady.
    if (!IsRewardedAdLoaded()) return;
    // Set before Show, so the flag is already up if the network reports back before Show returns.
    afterShowingRewardedAd = true;
    RewardedAd->Show();
}

void MobileAdsScript::RequestInterstitialVideo() {
    interstitialVideo = network.CreateInterstitialAd(adsId.AndroidNonRewardedAdUnitId);
    if (!interstitialVideo) return;
    // Bound before Load, so a result reported during the load itself reaches the handlers.
    interstitialVideo->Bind(VideoCallbacks());
    interstitialVideo->Load(CreateAdRequest());
}

void MobileAdsScript::ShowInterstitialVideo() {
    // Logged ahead of the check, so a refused show leaves a trace too.
    Log::Info("ShowInterstitialVideo: the video is " + std::string(IsInterstitialVideoLoaded() ? "loaded" : "not loaded"));
    if (!IsInterstitialVideoLoaded()) return;
    // Despite its name the flag covers both formats, so the video sets it as well.
    afterShowingRewardedAd = true;
    interstitialVideo->Show();
}

bool MobileAdsScript::isAnyAdsReady() const { return IsInterstitialVideoLoaded(); }

// The pointer is tested first, because the slot is empty before the first request and whenever the
// network creates nothing.
bool MobileAdsScript::IsRewardedAdLoaded() const { return RewardedAd && RewardedAd->IsLoaded(); }

bool MobileAdsScript::IsInterstitialVideoLoaded() const { return interstitialVideo && interstitialVideo->IsLoaded(); }

// Like the other handlers, this raises the event before logging, so anything the listeners log
// comes ahead of this line.
void MobileAdsScript::rewardedLoaded(const PrimaryAd& sender, const AdEventArgs& args) {
    RaiseEvent(rewardedLoadedEvent, sender, args);
    Log::Info("RewardedAdLoaded event received");
}

void MobileAdsScript::rewardedFailedToLoad(const PrimaryAd& sender, const AdEventArgs& args) {
    RaiseEvent(rewardedFailedToLoadEvent, sender, args);
    Log::Info("RewardedAdFailedToLoad event received with message: " + args.message);
}

void MobileAdsScript::rewardedFailedToShow(const PrimaryAd& sender, const AdEventArgs& args) {
    RaiseEvent(rewardedFailedToShowEvent, sender, args);
    Log::Info("RewardedAdFailedToShow event received with message: " + args.message);
}

void MobileAdsScript::rewardedOpening(const PrimaryAd& sender, const AdEventArgs& args) {
    // ShowRewardedAd has set this already; setting it again restores it if it was cleared between
    // the show and the opening.
    afterShowingRewardedAd = true;
    RaiseEvent(rewardedOpeningEvent, sender, args);
    Log::Info("RewardedAdOpening event received");
}

void MobileAdsScript::rewardedClosed(const PrimaryAd& sender, const AdEventArgs& args) {
    // The next advertisement starts loading before the features hear of the close.
    RequestRewardedAd();
    // The sender is still the closed advertisement while RewardedAd already holds its successor,
    // so a listener asking IsRewardedAdLoaded here gets the answer for the new one.
    RaiseEvent(rewardedClosedEvent, sender, args);
    Log::Info("RewardedAdClosed event received");
}

void MobileAdsScript::OnUserEarnedReward(const PrimaryAd& sender, const AdEventArgs& args) {
    RaiseEvent(userEarnedRewardEvent, sender, args);
    // An amount of 2.5 and a type of "gem" end the line with "for 2.5 gem".
    Log::Info("RewardedAdRewarded event received for " + AmountText(args.amount) + " " + args.type);
}

void MobileAdsScript::HandleOnVideoAdLoaded(const PrimaryAd& sender, const AdEventArgs& args) {
    RaiseEvent(videoLoadedEvent, sender, args);
    Log::Info("HandleAdLoaded event received");
}

void MobileAdsScript::HandleOnVideoAdFailedToLoad(const PrimaryAd& sender, const AdEventArgs& args) {
    RaiseEvent(videoFailedToLoadEvent, sender, args);
    Log::Info("HandleFailedToReceiveAd event received with message: " + args.message);
}

void MobileAdsScript::HandleOnVideoAdOpened(const PrimaryAd& sender, const AdEventArgs& args) {
    afterShowingRewardedAd = true;
    RaiseEvent(videoOpeningEvent, sender, args);
    Log::Info("HandleAdOpened event received");
}

void MobileAdsScript::HandleOnVideoAdClosed(const PrimaryAd& sender, const AdEventArgs& args) {
    // During this event interstitialVideo is still the closed video, so a listener asking
    // IsInterstitialVideoLoaded gets the answer for that one, not for its replacement.
    RaiseEvent(videoClosedEvent, sender, args);
    Log::Info("HandleAdClosed event received");
    // Unlike the rewarded format, the video is replaced only after everyone heard of the close.
    if (interstitialVideo) interstitialVideo->Destroy();
    // Must follow the Destroy above: the request overwrites interstitialVideo, and the old video
    // could no longer be reached through it.
    RequestInterstitialVideo();
}

void MobileAdsScript::HandleOnVideoAdLeavingApplication(const PrimaryAd& sender, const AdEventArgs& args) {
    RaiseEvent(videoLeaveAppEvent, sender, args);
    Log::Info("HandleAdLeftApplication event received");
}

// The lambdas hold a bare pointer to this adapter, which is why the destructor destroys the
// advertisements. Callbacks a format does not use stay unset: leavingApplication here,
// failedToShow and userEarnedReward for the video.
PrimaryAdCallbacks MobileAdsScript::RewardedCallbacks() {
    PrimaryAdCallbacks callbacks;
    callbacks.loaded = [this](const PrimaryAd& s, const AdEventArgs& a) { rewardedLoaded(s, a); };
    callbacks.failedToLoad = [this](const PrimaryAd& s, const AdEventArgs& a) { rewardedFailedToLoad(s, a); };
    callbacks.failedToShow = [this](const PrimaryAd& s, const AdEventArgs& a) { rewardedFailedToShow(s, a); };
    callbacks.opening = [this](const PrimaryAd& s, const AdEventArgs& a) { rewardedOpening(s, a); };
    callbacks.closed = [this](const PrimaryAd& s, const AdEventArgs& a) { rewardedClosed(s, a); };
    callbacks.userEarnedReward = [this](const PrimaryAd& s, const AdEventArgs& a) { OnUserEarnedReward(s, a); };
    return callbacks;
}

PrimaryAdCallbacks MobileAdsScript::VideoCallbacks() {
    PrimaryAdCallbacks callbacks;
    callbacks.loaded = [this](const PrimaryAd& s, const AdEventArgs& a) { HandleOnVideoAdLoaded(s, a); };
    callbacks.failedToLoad = [this](const PrimaryAd& s, const AdEventArgs& a) { HandleOnVideoAdFailedToLoad(s, a); };
    callbacks.opening = [this](const PrimaryAd& s, const AdEventArgs& a) { HandleOnVideoAdOpened(s, a); };
    callbacks.closed = [this](const PrimaryAd& s, const AdEventArgs& a) { HandleOnVideoAdClosed(s, a); };
    callbacks.leavingApplication = [this](const PrimaryAd& s, const AdEventArgs& a) {
        HandleOnVideoAdLeavingApplication(s, a);
    };
    return callbacks;
}

// Listeners run inside this call and receive the sender as a pointer to the callback's own
// argument.
void MobileAdsScript::RaiseEvent(MobileAdsGameEvent* event, const PrimaryAd& sender, const AdEventArgs& args) {
    if (event != nullptr) event->Raise(&sender, args);
}

} // namespace lumo
