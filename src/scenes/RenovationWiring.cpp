#include "scenes/RenovationWiring.h"

#include "economy/DataManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "presentation/BackButtonManager.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "presentation/SpendGate.h"
#include "renovation/PrestigeAnimation.h"
#include "renovation/PrestigeDebug.h"
#include "renovation/PrestigeManager.h"
#include "renovation/RatingOffer.h"
#include "renovation/RenovationFlow.h"
#include "rewards/DiamondManager.h"
#include "rewards/DroneManager.h"
#include "scenes/NoticesBuilder.h"
#include "scenes/PopUpStacksBuilder.h"
#include "scenes/RenovationBuilder.h"
#include "scenes/RenovationSceneBuilder.h"
#include "services/AdsLoader.h"
#include "services/GameEvent.h"
#include "services/MobileAdsScript.h"
#include "services/RewardedAdRequest.h"
#include "tower/TowerManager.h"

#include <string>
#include <vector>

namespace lumo {
namespace {

// The version pictures of the track, by tower version (LUMO. 1.0 first), reached and not.
const std::vector<std::string> kTowerIcons{"art/renovation/tower-1.svg", "art/renovation/tower-2.svg",
                                           "art/renovation/tower-3.svg"};
const std::vector<std::string> kDisabledTowerIcons{"art/renovation/tower-1-off.svg", "art/renovation/tower-2-off.svg",
                                                   "art/renovation/tower-3-off.svg"};

void PlayButtonSfx() {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
}

// The advertisement confirm: the screen asks, this request of its own is served, its reward
// renovates with the advertisement's factor and its close ends the flow. The scene of a
// renovation paid by an advertisement waits for the advertisement to close, so it is seen.
void WireRenovationAd(const RenovationWiringInputs& in, PrestigeManager& manager, RenovationFlow& renovation) {
    PrestigeManager* screen = &manager;
    RenovationFlow* flow = &renovation;
    MobileAdsScript* ads = &in.mobileAds;
    screen->isRewardedAdLoaded = [ads] { return ads->IsRewardedAdLoaded(); };
    auto* request = in.screens.panel.screen.object().AddComponent<RewardedAdRequest>();
    screen->onBeginWatchAd.Connect([request] {
        if (AdsLoader* loader = AdsLoader::Instance()) loader->LoadRewardedVideo(request);
    });
    request->onRewardedObtained.Connect([screen] { screen->GetRewardFromAd(); });
    request->onAdClose.Connect([screen, flow] {
        screen->CloseAdForPrestige();
        if (!flow->sceneAfterAd) return;
        flow->sceneAfterAd = false;
        flow->PlayRenovationScene();
    });
    request->onAdNotReady.Connect(in.notices.Show(in.notices.adNotReady));
    const float factor = in.screens.factors.adBonusMultiplier;
    screen->onGetRewardFromAd.Connect([flow, factor] {
        flow->Renovate(factor);
        flow->sceneAfterAd = true;
    });
    screen->onNotFinishWatchAd.Connect(in.notices.Show(in.notices.adNotFinished));
    in.screens.panel.confirm.watchAd.onClick.Connect([screen] {
        PlayButtonSfx();
        screen->ShowAdBeforePrestige();
    });
}

// One renovation as the player confirms it, on the services object.
RenovationFlow& MakeFlow(const RenovationWiringInputs& in, PrestigeDebug& action, PrestigeAnimation& animation) {
    auto* flow = in.holder.AddComponent<RenovationFlow>();
    flow->footerTabPopUp = &in.stacks.footerTab;
    flow->childPopUp = &in.stacks.child;
    flow->confirmPanel = &in.screens.panel.confirm.panel;
    flow->action = &action;
    flow->animation = &animation;
    flow->stars = &in.screens.notices.starsReceived;
    flow->received = &in.screens.notices.ratingReceived;
    const float plain = in.screens.factors.plainBonusMultiplier;
    in.screens.panel.confirm.confirm.onClick.Connect([flow, plain] {
        PlayButtonSfx();
        flow->RenovateUnderScene(plain);
    });
    animation.onCovered.Connect([flow] { flow->OnSceneCovered(); });
    animation.onFinished.Connect([flow] { flow->ShowStarsReceived(); });
    PopUpManager* child = &in.stacks.child;
    in.screens.notices.receivedOk.onClick.Connect([child] { child->CloseLastPopUpToBottom(); });
    return *flow;
}

} // namespace

RenovationHandles RenovationWiring::Wire(const RenovationWiringInputs& in) {
    auto* action = in.holder.AddComponent<PrestigeDebug>();
    action->towerManager = &in.tower;
    // A renovation starts the drone's wait afresh.
    DroneManager* drone = &in.drone;
    action->onRenovated.Connect([drone] { drone->elapsedTime = 0.0f; });
    action->prestigeDisplay = &in.ratingReadOut;
    action->body = &in.screens.panel.summary;
    action->ratingEarnedText = &in.screens.notices.ratingEarned;
    action->plainBonusMultiplier = in.screens.factors.plainBonusMultiplier;
    GameEvent* shortage = &in.diamondsShort;
    action->OnDiamondNotEnough.Connect([shortage] { shortage->Raise(); });

    PrestigeManager& screen = WireScreen(in, *action, in.warning);
    PrestigeAnimation& animation = RenovationSceneBuilder::Wire(in.scene, in.holder, in.tower);
    RenovationFlow& flow = MakeFlow(in, *action, animation);
    WireRenovationAd(in, screen, flow);

    in.back.prestigeConfirmPanel = &in.screens.panel.confirm.panel;
    in.back.gotRatingPanel = &in.screens.notices.ratingReceived.object();
    return RenovationHandles{screen, *action, animation};
}

PrestigeManager& RenovationWiring::PlaceScreen(const RenovationScreens& screens, SceneObject& holder,
                                               SpecialTutorialTarget* warning) {
    const RenovationPanel& panel = screens.panel;
    auto* screen = holder.AddComponent<PrestigeManager>();
    screen->ratingMarkerTemplate = {RenovationBuilder::kMarkerSize, [](SceneObject& content) {
                                        return RenovationBuilder::BuildMarker(content, false);
                                    }};
    screen->towerMarkerTemplate = {RenovationBuilder::kMarkerSize, [](SceneObject& content) {
                                       return RenovationBuilder::BuildMarker(content, true);
                                   }};
    screen->towerIcons = kTowerIcons;
    screen->disabledTowerIcons = kDisabledTowerIcons;
    screen->markerScroll = &panel.track.track;
    screen->prestigeBar = &panel.track.bar;
    screen->currentPrestigeBar = &panel.track.currentBar;
    screen->upcomingPrestigeBar = &panel.track.upcomingBar;
    screen->currentRatingText = &panel.currentRating;
    screen->upcomingRatingText = &panel.upcomingRating;
    screen->prestigePopUp = &panel.screen.object();
    screen->confirmPanel = &panel.confirm.panel;
    screen->confirmProfitSpeedText = &panel.confirm.profitSpeed;
    screen->confirmUpcomingRatingText = &panel.confirm.upcoming;
    screen->confirmAdRatingText = &panel.confirm.upcomingAd;
    screen->renovateButton = &panel.renovate;
    screen->renovateReason = &panel.renovateReason;
    screen->plainBonusMultiplier = screens.factors.plainBonusMultiplier;
    screen->adBonusMultiplier = screens.factors.adBonusMultiplier;
    screen->specialTutorial = warning;
    return *screen;
}

// The screen on the services object, and what it refreshes together with the offer.
PrestigeManager& RenovationWiring::WireScreen(const RenovationWiringInputs& in, PrestigeDebug& action,
                                              SpecialTutorialTarget& warning) {
    const RenovationPanel& panel = in.screens.panel;
    PrestigeManager* screen = &PlaceScreen(in.screens, in.holder, &warning);

    // Everything on the screen that follows the stars and the money: the screen's own texts and
    // track, the run summary and the offer.
    auto* offer = panel.offer.button.object().AddComponent<RatingOffer>();
    offer->button = &panel.offer.button;
    offer->starsText = &panel.offer.stars;
    PrestigeDebug* debug = &action;
    const std::function<void()> refresh = [screen, debug, offer] {
        screen->UpdateDisplay();
        debug->SetText();
        offer->Refresh();
    };
    WireRatingOffer(in, action, refresh);
    WireButtons(in, *screen, refresh);
    return *screen;
}

// The footer's tab opens the screen fresh (texts, track and scroll); its close, renovate and the
// confirmation's cancel.
void RenovationWiring::WireButtons(const RenovationWiringInputs& in, PrestigeManager& manager,
                                   const std::function<void()>& refresh) {
    const RenovationPanel& panel = in.screens.panel;
    PrestigeManager* screen = &manager;
    PopUpManager* footerTab = &in.stacks.footerTab;
    PopUpItem* item = &panel.screen;
    SceneObject* confirm = &panel.confirm.panel;
    in.footerButton.onClick.Connect([footerTab, item, confirm, screen, refresh] {
        PlayButtonSfx();
        confirm->SetActive(false);
        footerTab->TogglePopUp(item);
        if (!item->isActive()) return;
        refresh();
        screen->SetBarToCurrent();
    });
    panel.close.onClick.Connect([footerTab] {
        PlayButtonSfx();
        footerTab->CloseLastPopUp();
    });
    panel.renovate.onClick.Connect([screen] {
        PlayButtonSfx();
        screen->ShowConfirmPanel();
    });
    panel.confirm.cancel.onClick.Connect([confirm] {
        PlayButtonSfx();
        confirm->SetActive(false);
    });
}

// Stars for diamonds: the action spends them (a shortage raises the scene's diamonds-short event);
// stars granted show their notice, and the screen, the header's star read-out and both diamond
// counters show the state after the purchase.
void RenovationWiring::WireRatingOffer(const RenovationWiringInputs& in, PrestigeDebug& action,
                                       const std::function<void()>& refreshScreen) {
    PrestigeDebug* debug = &action;
    const int cost = in.screens.factors.diamondRatingCost;
    // Its notice (granted or short) comes up before a second quick tap could pay again.
    in.screens.panel.offer.button.onClick.Connect(SpendGate(in.notices.child).Guard([debug, cost] {
        PlayButtonSfx();
        debug->UseDiamond(cost);
    }));
    DiamondManager* header = &in.headerCounter;
    DiamondManager* shop = &in.shopCounter;
    debug->OnGotRating.Connect([refreshScreen, debug, header, shop] {
        refreshScreen();
        debug->UpdateDisplay();
        header->UpdateDisplay();
        shop->UpdateDisplay();
    });
    debug->OnGotRating.Connect(in.notices.Show(in.screens.notices.ratingBought));
}

} // namespace lumo
