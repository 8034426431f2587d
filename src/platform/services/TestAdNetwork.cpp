/*
 * Simulates two ad networks, one built on advertisement objects and one on named placements, which
 * share a single on-screen view. Time moves only in AfterTimers, which completes loads, advances
 * the countdown and then delivers queued callbacks. Everything reported to the game goes through
 * Post, so no callback runs inside Load or Show. A view can open only once AfterTimers or
 * SceneChanged has supplied a scene.
 */
#include "platform/services/TestAdNetwork.h"

#include "platform/scene/SceneObject.h"
#include "platform/services/TestAdView.h"

#include <limits>
#include <utility>

namespace lumo {

enum class TestAdKind { Rewarded, FullScreen };
// The usual path is Idle, Loading, Loaded, Showing, Used. A failed load goes back to Idle, and a
// Used advertisement can be loaded again.
enum class TestAdState { Idle, Loading, Loaded, Showing, Used };

// One advertisement object of the test network's primary kind. Its callbacks are looked up when
// they are delivered, so binding after the first load (as the adapter does) still hears the load.
class TestPrimaryAd final : public PrimaryAd, public std::enable_shared_from_this<TestPrimaryAd> {
public:
    TestPrimaryAd(TestAdNetwork& owner, TestAdKind adKind) : network(&owner), kind(adKind) {}

    void Bind(PrimaryAdCallbacks bound) override { callbacks = std::move(bound); }
    void Load(const AdRequest& request) override {
        // A load while showing is ignored, as it would overwrite the state of the advertisement on
        // screen.
        if (network != nullptr && !destroyed && state != TestAdState::Showing) network->StartLoad(*this, request);
    }
    bool IsLoaded() const override { return state == TestAdState::Loaded && !destroyed; }
    void Show() override {
        // The shared pointer goes into the open view's record, which keeps the advertisement alive
        // while it shows.
        if (network != nullptr && !destroyed) network->StartShow(shared_from_this());
    }
    // The flag is enough: queued reports test it when they run, and AdvanceLoads passes the
    // advertisement over.
    void Destroy() override { destroyed = true; }

    // Queues one callback for the network's next delivery; nothing once destroyed.
    void Report(PrimaryAdCallbacks::Callback PrimaryAdCallbacks::*which, AdEventArgs args) {
        if (network == nullptr) return;
        // The delivery holds the advertisement, so an adapter may drop it from inside its own callback.
        network->Post([self = shared_from_this(), which, args = std::move(args)] {
            if (self->destroyed) return;
            // Copied so that the callback may call Bind without destroying the function being run.
            const PrimaryAdCallbacks::Callback callback = self->callbacks.*which;
            if (callback) callback(*self, args);
        });
    }

    TestAdNetwork* network;             // null once the network is gone
    TestAdKind kind;
    TestAdState state = TestAdState::Idle;
    double loadDoneAt = 0.0;            // network time at which the load ends
    bool destroyed = false;
    PrimaryAdCallbacks callbacks;
};

TestAdNetwork::TestAdNetwork(TestAdBehaviour adBehaviour) : behaviour(std::move(adBehaviour)) {}

TestAdNetwork::~TestAdNetwork() {
    // Advertisements are shared and can outlive the network. With the pointer cleared, their Load,
    // Show and Report do nothing.
    for (const auto& weak : ads) {
        if (const auto ad = weak.lock()) ad->network = nullptr;
    }
    LetGoOfView();
}

// An empty id counts as not initialised, and loads then fail in AdvanceLoads.
void TestAdNetwork::Initialize(const std::string& appId) { primaryAppId = appId; }

std::shared_ptr<PrimaryAd> TestAdNetwork::CreateRewardedAd(const std::string& /*unitId*/) {
    auto ad = std::make_shared<TestPrimaryAd>(*this, TestAdKind::Rewarded);
    // The list holds weak references, so the caller's pointer decides how long the advertisement
    // lives.
    ads.push_back(ad);
    return ad;
}

std::shared_ptr<PrimaryAd> TestAdNetwork::CreateInterstitialAd(const std::string& /*unitId*/) {
    auto ad = std::make_shared<TestPrimaryAd>(*this, TestAdKind::FullScreen);
    ads.push_back(ad);
    return ad;
}

void TestAdNetwork::Initialize(const std::string& gameId, bool /*testMode*/) {
    secondGameId = gameId;
    secondInitialized = true;
    // The first load covers all placements at once: initialised at 10 with a delay of 2, they are
    // ready from 12.
    secondReadyFrom = now + static_cast<double>(behaviour.loadDelaySeconds);
}

bool TestAdNetwork::IsReady(const std::string& placementId) const {
    if (!secondInitialized || behaviour.fill == TestAdFill::Fails || now < secondReadyFrom) return false;
    const auto again = placementReadyAt.find(placementId);
    // A placement without an entry has not been shown yet; an entry holds the earliest time it may
    // show again.
    return again == placementReadyAt.end() || now >= again->second;
}

void TestAdNetwork::Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) {
    if (!IsReady(placementId) || view != nullptr || scene == nullptr) {
        // The failure is queued, so the caller hears it from a later AfterTimers and not from
        // within this call.
        Post([callback = std::move(resultCallback)] {
            if (callback) callback(ShowResult::Failed);
        });
        return;
    }
    // Not ready again until this view has ended and the next one has loaded.
    placementReadyAt[placementId] = std::numeric_limits<double>::infinity();
    OpenView(Viewing{nullptr, placementId, std::move(resultCallback)});
}

void TestAdNetwork::AfterTimers(Scene& current, const Time& time) {
    scene = &current;
    now += static_cast<double>(time.unscaledDeltaTime);
    // Loads and the view advance before the deliveries, so what they report goes out in the same
    // frame.
    AdvanceLoads();
    AdvanceView(time.unscaledDeltaTime);
    // Only what was waiting before this delivery: callbacks posted by callbacks go next frame.
    std::vector<std::function<void()>> deliveries;
    // The swap also lets callbacks add to `pending` while the loop walks its own list.
    deliveries.swap(pending);
    for (const auto& delivery : deliveries) delivery();
}

void TestAdNetwork::SceneChanged(Scene* current) {
    // A view belongs to the scene it was built on; whoever asked for it went with that scene, so
    // the view is dropped without a report.
    if (view != nullptr && current != scene) {
        if (viewing.ad) viewing.ad->state = TestAdState::Used;
        // Primary advertisements have an empty placement, so this applies to the second network's
        // views.
        if (!viewing.placement.empty()) placementReadyAt[viewing.placement] = now + static_cast<double>(behaviour.loadDelaySeconds);
        LetGoOfView();
        viewing = {};
    }
    // Set last, because the test above needs the previous scene.
    scene = current;
}

void TestAdNetwork::PressClose() {
    if (view == nullptr || !view->closeButtonShown()) return;
    EndView();
}

void TestAdNetwork::StartLoad(TestPrimaryAd& ad, const AdRequest& request) {
    requests.push_back(request);
    ad.state = TestAdState::Loading;
    // Loading again while a load is under way restarts the wait.
    ad.loadDoneAt = now + static_cast<double>(behaviour.loadDelaySeconds);
}

void TestAdNetwork::StartShow(const std::shared_ptr<TestPrimaryAd>& ad) {
    const char* fault = nullptr;
    if (ad->state != TestAdState::Loaded) fault = "The advertisement is not loaded";
    else if (view != nullptr) fault = "Another advertisement is showing";
    else if (scene == nullptr) fault = "There is no scene to show the advertisement on";
    if (fault != nullptr) {
        // The full-screen kind has no such callback, so its refused show ends without a report.
        if (ad->kind == TestAdKind::Rewarded) ad->Report(&PrimaryAdCallbacks::failedToShow, AdEventArgs{fault, 0.0, {}});
        return;
    }
    // From here IsLoaded is false, and a second Show fails the state test above.
    ad->state = TestAdState::Showing;
    OpenView(Viewing{ad, {}, {}});
    ad->Report(&PrimaryAdCallbacks::opening, {});
}

void TestAdNetwork::Post(std::function<void()> delivery) { pending.push_back(std::move(delivery)); }

// Needs a scene and no open view; both callers check this first.
void TestAdNetwork::OpenView(Viewing opened) {
    viewing = std::move(opened);
    viewing.secondsLeft = behaviour.countdownSeconds;
    view = TestAdView::Create(*scene, behaviour.closableEarly);
    // Both handlers capture this network, so LetGoOfView must remove them before it goes away.
    view->onClose.Connect([this] { PressClose(); });
    view->onGone = [this] { view = nullptr; };
    view->ShowSecondsLeft(viewing.secondsLeft);
}

void TestAdNetwork::AdvanceLoads() {
    std::vector<std::shared_ptr<TestPrimaryAd>> due;
    // Without this the list would grow with every advertisement ever created.
    std::erase_if(ads, [](const std::weak_ptr<TestPrimaryAd>& weak) { return weak.expired(); });
    for (const auto& weak : ads) {
        auto ad = weak.lock();
        if (ad && !ad->destroyed && ad->state == TestAdState::Loading && now >= ad->loadDoneAt) due.push_back(std::move(ad));
    }
    for (const auto& ad : due) {
        // Checked when the load ends, not when it starts, so an Initialize made in between still
        // counts.
        if (primaryAppId.empty()) {
            ad->state = TestAdState::Idle;
            ad->Report(&PrimaryAdCallbacks::failedToLoad, AdEventArgs{"The network is not initialised", 0.0, {}});
        } else if (behaviour.fill == TestAdFill::Fails) {
            ad->state = TestAdState::Idle;
            ad->Report(&PrimaryAdCallbacks::failedToLoad, AdEventArgs{"No fill", 0.0, {}});
        } else {
            ad->state = TestAdState::Loaded;
            ad->Report(&PrimaryAdCallbacks::loaded, {});
        }
    }
}

void TestAdNetwork::AdvanceView(float seconds) {
    if (view == nullptr) return;
    // Placed before the countdown test so that it goes on while a finished view waits to be
    // closed.
    view->StayOnTop();
    if (viewing.countdownDone) return;
    viewing.secondsLeft -= seconds;
    // Reaching zero exactly ends the countdown: 0.25 left and a frame of 0.25 seconds finish it.
    if (viewing.secondsLeft > 0.0f) {
        view->ShowSecondsLeft(viewing.secondsLeft);
        return;
    }
    // Later frames return early on this flag, so the reward is reported once per view.
    viewing.countdownDone = true;
    view->ShowCloseButton();
    // Watched to the end: a rewarded advertisement pays now, before it can be closed.
    if (viewing.ad && viewing.ad->kind == TestAdKind::Rewarded) {
        viewing.ad->Report(&PrimaryAdCallbacks::userEarnedReward, AdEventArgs{{}, behaviour.rewardAmount, behaviour.rewardType});
    }
}

// Ends the open view for either network; the caller makes sure there is one.
void TestAdNetwork::EndView() {
    view->object().Destroy();
    // If destroying the object has already run onGone, `view` is null and this returns at once.
    LetGoOfView();
    Viewing ended = std::move(viewing);
    viewing = {};
    if (ended.ad) {
        ended.ad->state = TestAdState::Used;
        ended.ad->Report(&PrimaryAdCallbacks::closed, {});
        return;
    }
    // The next load starts when the view closes: at 30 with a delay of 2, the placement is ready
    // from 32.
    placementReadyAt[ended.placement] = now + static_cast<double>(behaviour.loadDelaySeconds);
    // Closing before the countdown has run out counts as Skipped.
    const ShowResult result = ended.countdownDone ? ShowResult::Finished : ShowResult::Skipped;
    Post([callback = std::move(ended.result), result] {
        if (callback) callback(result);
    });
}

void TestAdNetwork::LetGoOfView() {
    if (view == nullptr) return;
    // The handlers go before the pointer, so a view that lives on cannot call back into this
    // network.
    view->onGone = nullptr;
    view->onClose.Clear();
    view = nullptr;
}

} // namespace lumo
