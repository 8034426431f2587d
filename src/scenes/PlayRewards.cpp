// The rewards on the play screen: the welcome-back stack over the other stacks, the notices of
// the child stack, the layer the coin showers fly on, and the wiring that ties the reward
// components, the advertisement layer and the game's events to the scene.
#include "scenes/PlayScene.h"

#include "economy/DataManagerComponent.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/DeviceStatus.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/BackButtonManager.h"
#include "presentation/ParticleScript.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/StarBurst.h"
#include "rewards/DiamondManager.h"
#include "rewards/DroneManager.h"
#include "rewards/SpinnerManager.h"
#include "rewards/WelcomeBackUIManager.h"
#include "services/AdsLoader.h"
#include "services/GameEvent.h"
#include "services/GameEventListener.h"
#include "services/MobileAdsEventListener.h"
#include "services/MobileAdsGameEvent.h"
#include "services/MobileAdsScript.h"
#include "services/RewardedAdRequest.h"
#include "services/VideoAdsManager.h"
#include "tower/TowerManager.h"

#include <cmath>
#include <memory>
#include <random>

namespace lumo {
namespace {

constexpr Vector2 kNoticeSize{540.0f, 420.0f};

// The game's events, owned by the scene (on its services object) for as long as it runs: the
// tower's pause, resume and money refresh, the shortage of diamonds, and the primary ad network's
// callbacks.
class SceneEvents : public Component {
public:
    GameEvent OnApplicationPauseEvent{"OnApplicationPauseEvent"};
    GameEvent OnApplicationResumeEvent{"OnApplicationResumeEvent"};
    GameEvent OnCurrencyUpdated{"OnCurrencyUpdated"};
    GameEvent OnDiamondNotEnough{"OnDiamondNotEnough"};
    MobileAdsGameEvent rewardedLoadedEvent{"rewardedLoadedEvent"};
    MobileAdsGameEvent rewardedFailedToLoadEvent{"rewardedFailedToLoadEvent"};
    MobileAdsGameEvent rewardedFailedToShowEvent{"rewardedFailedToShowEvent"};
    MobileAdsGameEvent rewardedOpeningEvent{"rewardedOpeningEvent"};
    MobileAdsGameEvent rewardedClosedEvent{"rewardedClosedEvent"};
    MobileAdsGameEvent userEarnedRewardEvent{"userEarnedRewardEvent"};
    MobileAdsGameEvent videoLoadedEvent{"videoLoadedEvent"};
    MobileAdsGameEvent videoFailedToLoadEvent{"videoFailedToLoadEvent"};
    MobileAdsGameEvent videoOpeningEvent{"videoOpeningEvent"};
    MobileAdsGameEvent videoClosedEvent{"videoClosedEvent"};
    MobileAdsGameEvent videoLeaveAppEvent{"videoLeaveAppEvent"};
};

// The built-in test ad network when the program brings no network of its own: it lives with the
// scene and hears the engine's frames from the scene's start to its end.
class SceneAdNetwork : public Component {
public:
    explicit SceneAdNetwork(TestAdBehaviour behaviour) : network(std::move(behaviour)) {}
    // Registered before the adapters start (this component is listed first): their first loads
    // count from the first frame.
    void Start() override {
        registeredWith = engine();
        if (registeredWith != nullptr) registeredWith->AddSystem(&network);
    }
    void OnDestroy() override {
        if (registeredWith != nullptr) registeredWith->RemoveSystem(&network);
        registeredWith = nullptr;
    }

    TestAdNetwork network;

private:
    Engine* registeredWith = nullptr;
};

// The desktop's answers to "is there a network?", when the program hands none.
class SceneDeviceStatus : public Component {
public:
    SystemDeviceStatus status;
};

// One ad-channel event answered by a call of the ad loader.
void Route(SceneObject& holder, MobileAdsGameEvent& event, void (AdsLoader::*outcome)()) {
    auto* listener = holder.AddComponent<MobileAdsEventListener>();
    listener->gameEvent = &event;
    listener->response.Connect([outcome](const PrimaryAd*, const AdEventArgs&) {
        if (AdsLoader* loader = AdsLoader::Instance()) (loader->*outcome)();
    });
}

} // namespace

// Every reward screen, after the four stacks exist: each goes on the stack the back key expects
// it on (the drone offer and the wheel on the global stack, the prize and the notices on the
// child stack, the shop on the footer's).
void PlayScene::BuildRewardScreens() {
    RewardParts& r = parts.rewards;
    ReadRewardRecords();
    BuildShopPanel();
    BuildBoostPanel();
    BuildWheelPanel();
    BuildPrizePanel();
    BuildDrones();
    BuildDronePanel();
    BuildWelcomePanels();
    BuildMultiplyPanel();
    r.diamondsShort = BuildNotice("diamondsShort", "Berlian Kurang",
                                  "Berlianmu belum cukup. Dapatkan berlian dari drone dan roda keberuntungan!");
    r.adNotFinished = BuildNotice("adNotFinished", "Iklan Belum Selesai",
                                  "Tonton iklannya sampai habis untuk mendapatkan hadiahnya.");
    r.adNotReady = BuildNotice("adNotReady", "Iklan Belum Siap", "Belum ada iklan untukmu. Coba lagi sebentar lagi, ya!");
    r.profitBought = BuildNotice("profitBought", "Profit Didapat!", "Profit ini masuk ke kas studiomu:");
    SceneObject* amount = MakeRectObject(r.profitBought->object(), "amount", {0.0f, -30.0f}, {440.0f, 64.0f});
    r.boughtProfit = Money(*amount, 44.0f, kGold);
    BuildParticleLayer();
}

PopUpItem* PlayScene::BuildNotice(std::string name, const std::string& title, const std::string& message) {
    PopUpItem* notice = BuildPanel(*parts.childPopUp, std::move(name), kNoticeSize, title);
    SceneObject& panel = notice->object();
    Label* text = Text(panel, "message", {0.0f, 50.0f}, {440.0f, 130.0f}, message, 28.0f, kPlum, false);
    text->SetWordWrap(true);
    // Dark text on the light panel needs no shadow.
    text->shadowColor.reset();
    Button* ok = MakeButton(panel, "ok", {0.0f, -130.0f}, {220.0f, 80.0f}, "art/ui/button-green.svg", "OK", 32.0f);
    PopUpManager* child = parts.childPopUp;
    ok->onClick.Connect([child] { child->CloseLastPopUpToBottom(); });
    return notice;
}

// The coins fly over every screen (they end at the header's money) but under an advertisement.
void PlayScene::BuildParticleLayer() {
    RewardParts& r = parts.rewards;
    r.particleLayer = MakeStretchedObject(*parts.root, "particles");
    // The fountain rises from the lower middle of the screen, where the panels' buttons are.
    r.fountainAt = MakeRectObject(*r.particleLayer, "fountain", {0.0f, -260.0f}, {10.0f, 10.0f});
    r.coinTemplate = Picture(*r.particleLayer, "coin", {}, {40.0f, 40.0f}, "art/rewards/coin-shower.svg");
    r.coinTemplate->SetActive(false);
    r.banknoteTemplate = Picture(*r.particleLayer, "banknote", {}, {56.0f, 32.0f}, "art/rewards/banknote-shower.svg");
    r.banknoteTemplate->SetActive(false);
    // The showers count their time while this holds coins, so the templates stay outside it.
    r.coinParent = MakeStretchedObject(*r.particleLayer, "coins");
}

// Everything the rewards need once the tower and the stacks are wired: the events, the ad layer,
// then each reward, and last the back key's screens.
void PlayScene::WireRewards() {
    SceneObject& holder = *parts.services;
    auto* events = holder.AddComponent<SceneEvents>();
    RewardParts& r = parts.rewards;
    r.resumeEvent = &events->OnApplicationResumeEvent;
    r.diamondsShortEvent = &events->OnDiamondNotEnough;
    TowerManager& tower = *parts.towerManager;
    const std::pair<Reaction<>*, GameEvent*> raised[] = {
        {&tower.OnApplicationPauseEvent, &events->OnApplicationPauseEvent},
        {&tower.OnApplicationResumeEvent, &events->OnApplicationResumeEvent},
        {&tower.OnCurrencyUpdated, &events->OnCurrencyUpdated},
    };
    for (const auto& [reaction, event] : raised) reaction->Connect([event] { event->Raise(); });
    // Whoever finds the diamonds short raises the event; the notice listens.
    auto* shortage = holder.AddComponent<GameEventListener>();
    shortage->gameEvent = r.diamondsShortEvent;
    shortage->response.Connect(ShowNotice(r.diamondsShort));

    WireAds(holder);
    r.particles = r.particleLayer->AddComponent<ParticleScript>();
    r.particles->generatePosition = r.fountainAt;
    r.particles->particleParent = r.coinParent;
    r.particles->targetTransform = parts.header->FindChild("money")->FindChild("coin");
    r.particles->coinObject = r.coinTemplate;
    r.particles->moneyObject = r.banknoteTemplate;
    WireShop();
    WireBoost();
    WireWheel();
    WireDrone();
    WireWelcome();
    WireRewardBackKey();
    SeedRewardDraws();
}

// The rewards' draws (the drone's kind, side and height, the wheel's prize, where coins and stars
// fly) start from the wall clock at the scene's start: every launch plays differently, and a run
// started at a given time (automation, --clock) plays the same way each time.
void PlayScene::SeedRewardDraws() {
    RewardParts& r = parts.rewards;
    const auto seed = static_cast<uint32_t>(services.clock.NowUtcSeconds());
    r.particles->SetRandomSeed(seed);
    if (r.drone != nullptr) {
        r.drone->SetRandomSeed(seed + 1u);
        if (r.drone->starParticle != nullptr) r.drone->starParticle->SetRandomSeed(seed + 2u);
    }
    if (r.spinner != nullptr) {
        // Uniform on [0, 1], both ends included, as the wheel draws by itself.
        r.spinner->drawValue = [generator = std::make_shared<std::mt19937>(seed + 3u)] {
            return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(*generator);
        };
    }
}

// The primary adapter, the second network's manager and the loader that routes outcomes to the
// feature that asked, over the program's networks or the built-in test network.
void PlayScene::WireAds(SceneObject& holder) {
    RewardParts& r = parts.rewards;
    PrimaryAdNetwork* primary = services.primaryAds;
    SecondAdNetwork* second = services.secondAds;
    if (primary == nullptr || second == nullptr) {
        auto* own = holder.AddComponent<SceneAdNetwork>(services.settings.testAds);
        if (primary == nullptr) primary = &own->network;
        if (second == nullptr) second = &own->network;
    }
    holder.AddComponent<AdsLoader>();
    auto* events = holder.GetComponent<SceneEvents>();
    r.mobileAds = holder.AddComponent<MobileAdsScript>(*primary, services.settings.ads);
    MobileAdsScript& ads = *r.mobileAds;
    ads.rewardedLoadedEvent = &events->rewardedLoadedEvent;
    ads.rewardedFailedToLoadEvent = &events->rewardedFailedToLoadEvent;
    ads.rewardedFailedToShowEvent = &events->rewardedFailedToShowEvent;
    ads.rewardedOpeningEvent = &events->rewardedOpeningEvent;
    ads.rewardedClosedEvent = &events->rewardedClosedEvent;
    ads.userEarnedRewardEvent = &events->userEarnedRewardEvent;
    ads.videoLoadedEvent = &events->videoLoadedEvent;
    ads.videoFailedToLoadEvent = &events->videoFailedToLoadEvent;
    ads.videoOpeningEvent = &events->videoOpeningEvent;
    ads.videoClosedEvent = &events->videoClosedEvent;
    ads.videoLeaveAppEvent = &events->videoLeaveAppEvent;
    Route(holder, events->rewardedOpeningEvent, &AdsLoader::OnRewardedAdStart);
    Route(holder, events->userEarnedRewardEvent, &AdsLoader::OnRewardedAdObtained);
    Route(holder, events->rewardedClosedEvent, &AdsLoader::OnRewarardedAdClosed);
    Route(holder, events->videoOpeningEvent, &AdsLoader::OnVideoAdStart);
    Route(holder, events->videoLeaveAppEvent, &AdsLoader::OnVideoLeavingApp);
    Route(holder, events->videoClosedEvent, &AdsLoader::OnVideoAdClosed);
    r.videoAds = holder.AddComponent<VideoAdsManager>(*second, services.settings.ads.AndroidGameId,
                                                      services.settings.ads.IosGameId);
    // Coming back from either network's advertisement is not coming back to the game.
    parts.towerManager->rewardedAdFlags = {r.mobileAds, r.videoAds};
    if (services.device == nullptr) services.device = &holder.AddComponent<SceneDeviceStatus>()->status;
}

void PlayScene::ReadRewardRecords() {
    const std::filesystem::path file = services.dataFolder / kRewardRecordsFile;
    std::string error;
    rewardRecords = RewardRecords::LoadFile(file, &error);
    if (!rewardRecords) Log::Warning("PlayScene: the shop, the boost and the welcome back are left out: " + error);
    wheelRecord = WheelRecord::LoadFile(file, &error);
    if (!wheelRecord) Log::Warning("PlayScene: the lucky wheel is left out: " + error);
    droneRecord = DroneRecord::LoadFile(file, &error);
    if (!droneRecord) Log::Warning("PlayScene: the drone keeps its shipped values: " + error);
}

// An advertisement that pays nothing says why: none was ready, or it closed before its reward.
void PlayScene::ConnectAdNotices(RewardedAdRequest& request) const {
    auto rewarded = std::make_shared<bool>(false);
    request.onAdStart.Connect([rewarded] { *rewarded = false; });
    request.onRewardedObtained.Connect([rewarded] { *rewarded = true; });
    request.onAdClose.Connect([rewarded, notFinished = ShowNotice(parts.rewards.adNotFinished)] {
        if (!*rewarded) notFinished();
    });
    request.onAdNotReady.Connect(ShowNotice(parts.rewards.adNotReady));
}

std::function<void()> PlayScene::ShowNotice(PopUpItem* notice) const {
    PopUpManager* child = parts.childPopUp;
    return [child, notice] { child->ShowPopUp(notice); };
}

// The back key's rules that name the welcome back, the wheel and the drone.
void PlayScene::WireRewardBackKey() {
    RewardParts& r = parts.rewards;
    auto* back = parts.root->GetComponent<BackButtonManager>();
    back->welcomeUIManager = r.welcome;
    back->spinnerManager = r.wheelBackKey;
    back->droneManager = r.drone;
    // Closing a screen brings the welcome back up while earnings wait to be shown.
    for (PopUpManager* stack : {parts.footerTabPopUp, parts.globalPopUp, parts.phoneUIPopUp, parts.childPopUp}) {
        stack->welcomeBack = r.welcome;
    }
}

} // namespace lumo
