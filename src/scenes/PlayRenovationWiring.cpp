// The renovation's components and bindings: the screen (PrestigeManager) refreshed each time the
// footer's tab opens it, the renovation action (PrestigeDebug) behind both confirmations, the
// header's star read-out, the run summary and the stars-for-diamonds offer, the guide's low-gain
// warning stand-in, the advertisement confirm through a rewarded-advertisement request of its own,
// and the scene that follows every renovation with the stars received after it.
#include "scenes/PlayScene.h"

#include "economy/DataManager.h"
#include "economy/DataManagerComponent.h"
#include "notation/NotationExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "presentation/BackButtonManager.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "renovation/PrestigeAnimation.h"
#include "renovation/PrestigeDebug.h"
#include "renovation/PrestigeManager.h"
#include "renovation/SpecialTutorialStandIn.h"
#include "rewards/DiamondManager.h"
#include "rewards/DroneManager.h"
#include "services/AdsLoader.h"
#include "services/GameEvent.h"
#include "services/MobileAdsScript.h"
#include "services/RewardedAdRequest.h"
#include "tower/TowerManager.h"

#include <cmath>
#include <functional>
#include <string>

namespace lumo {
namespace {

// The version pictures of the track, by tower version (LUMO. 1.0 first), reached and not.
const std::vector<std::string> kTowerIcons{"art/renovation/tower-1.svg", "art/renovation/tower-2.svg",
                                           "art/renovation/tower-3.svg"};
const std::vector<std::string> kDisabledTowerIcons{"art/renovation/tower-1-off.svg", "art/renovation/tower-2-off.svg",
                                                   "art/renovation/tower-3-off.svg"};

// One renovation as the player confirms it: the screens close, the action renovates, and the
// scene plays; when the scene is over the stars it brought are shown. A plain confirm renovates
// once the scene's overlay covers the screen, so the tower is never seen snapping back to level 0;
// an advertisement's reward renovates at once (the advertisement covers the screen) and its scene
// waits for the advertisement to close. On the services object.
class RenovationFlow : public Component {
public:
    void Renovate(float bonusMultiplier) {
        CloseScreens();
        const DataManager* data = DataManager::Instance();
        const double before = data != nullptr ? data->localSave.currentRatings : 0.0;
        action->Prestige(bonusMultiplier);
        const double after = data != nullptr ? data->localSave.currentRatings : 0.0;
        // Under the panel's big star, in whole stars as the header's read-out counts them, so the
        // two always agree (51.96 received from nothing reads +51 beside RATING 51).
        stars->SetText("+" + NotationExtension::LUMOTowerRatingFormat(std::floor(after) - std::floor(before)));
    }
    void PlayRenovationScene() { animation->StartAnimation(); }
    // The plain confirm: the scene first, the renovation under its overlay.
    void RenovateUnderScene(float bonusMultiplier) {
        CloseScreens();
        pendingFactor = bonusMultiplier;
        pending = true;
        PlayRenovationScene();
    }
    void OnSceneCovered() {
        if (!pending) return;
        pending = false;
        Renovate(pendingFactor);
    }
    void ShowStarsReceived() { childPopUp->ShowPopUp(received); }

    PopUpManager* footerTabPopUp = nullptr;
    PopUpManager* childPopUp = nullptr;
    SceneObject* confirmPanel = nullptr;
    PrestigeDebug* action = nullptr;
    PrestigeAnimation* animation = nullptr;
    Label* stars = nullptr;       // the stars received
    PopUpItem* received = nullptr;
    bool sceneAfterAd = false;    // renovated on the advertisement's reward; the scene waits for it to close
    bool pending = false;         // confirmed; renovates when the overlay covers the screen
    float pendingFactor = 0.0f;   // the bonus factor of that renovation

private:
    void CloseScreens() {
        confirmPanel->SetActive(false);
        if (!footerTabPopUp->CurrentlyShownPopUps().empty()) footerTabPopUp->CloseLastPopUp();
        if (!childPopUp->CurrentlyShownPopUps().empty()) childPopUp->HideAllPopUp();
    }
};

// Until the tutorial shows the guide's warning, a notice stands in for it; the back key closes
// that notice like any other, and a warning closed so counts as dismissed.
class LowGainNoticeWatch : public Component {
public:
    void Update() override {
        if (warning == nullptr || notice == nullptr) return;
        if (warning->specialState() == 1 && !notice->isActive()) warning->Dismiss();
    }

    SpecialTutorialStandIn* warning = nullptr;
    PopUpItem* notice = nullptr;
};

// The stars-for-diamonds offer: the stars a renovation would bring now, on a button usable only
// while that is at least one star (buying nothing for diamonds is no offer). On the button.
class RatingOffer : public Component {
public:
    void Start() override { Refresh(); }
    void Refresh() {
        const DataManager* data = DataManager::Instance();
        const double stars = data != nullptr ? data->GetNextPrestigeRatings() : 0.0;
        starsText->SetText("<sprite name=\"rating_star\"> " + NotationExtension::LUMOTowerRatingFormat(stars));
        button->SetInteractable(stars >= 1.0);
    }

    Button* button = nullptr;
    Label* starsText = nullptr;
};

void PlayButtonSfx() {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
}

} // namespace

// After the rewards: the advertisement layer, the drone and the notices exist.
void PlayScene::WireRenovation() {
    RenovationParts& v = parts.renovation;
    SceneObject& holder = *parts.services;
    v.debug = holder.AddComponent<PrestigeDebug>();
    v.debug->towerManager = parts.towerManager;
    if (DroneManager* drone = parts.rewards.drone) v.debug->onRenovated.Connect([drone] { drone->elapsedTime = 0.0f; });
    v.debug->prestigeDisplay = v.ratingReadOut;
    v.debug->body = v.summary;
    v.debug->ratingEarnedText = v.ratingEarned;
    GameEvent* shortage = parts.rewards.diamondsShortEvent;
    v.debug->OnDiamondNotEnough.Connect([shortage] { shortage->Raise(); });

    WireLowGainWarning();
    WireRenovationScreen();
    WireRenovationScene();

    auto* flow = holder.AddComponent<RenovationFlow>();
    flow->footerTabPopUp = parts.footerTabPopUp;
    flow->childPopUp = parts.childPopUp;
    flow->confirmPanel = v.confirmPanel;
    flow->action = v.debug;
    flow->animation = v.animation;
    flow->stars = v.starsReceived;
    flow->received = v.ratingReceived;
    const float plain = v.plainBonusMultiplier;
    v.confirm->onClick.Connect([flow, plain] {
        PlayButtonSfx();
        flow->RenovateUnderScene(plain);
    });
    v.animation->onCovered.Connect([flow] { flow->OnSceneCovered(); });
    v.animation->onFinished.Connect([flow] { flow->ShowStarsReceived(); });
    PopUpManager* child = parts.childPopUp;
    v.receivedOk->onClick.Connect([child] { child->CloseLastPopUpToBottom(); });
    WireRenovationAd();

    auto* back = parts.root->GetComponent<BackButtonManager>();
    back->prestigeConfirmPanel = v.confirmPanel;
    back->gotRatingPanel = &v.ratingReceived->object();
}

void PlayScene::WireLowGainWarning() {
    RenovationParts& v = parts.renovation;
    v.standIn = parts.services->AddComponent<SpecialTutorialStandIn>();
    v.standIn->popUp = parts.childPopUp;
    v.standIn->notice = v.lowGainWarning;
    SpecialTutorialStandIn* warning = v.standIn;
    v.lowGainOk->onClick.Connect([warning] {
        PlayButtonSfx();
        warning->Dismiss();
    });
    auto* watch = parts.services->AddComponent<LowGainNoticeWatch>();
    watch->warning = warning;
    watch->notice = v.lowGainWarning;
}

// The screen's component sits on the services object, which is always active: it builds the
// track in the first frame, before the screen is ever opened.
void PlayScene::WireRenovationScreen() {
    RenovationParts& v = parts.renovation;
    auto* screen = parts.services->AddComponent<PrestigeManager>();
    v.manager = screen;
    screen->ratingMarkerTemplate = {{150.0f, 300.0f}, [](SceneObject& content) {
                                        return BuildRenovationMarker(content, false);
                                    }};
    screen->towerMarkerTemplate = {{150.0f, 300.0f}, [](SceneObject& content) {
                                       return BuildRenovationMarker(content, true);
                                   }};
    screen->towerIcons = kTowerIcons;
    screen->disabledTowerIcons = kDisabledTowerIcons;
    screen->markerScroll = v.track;
    screen->prestigeBar = v.bar;
    screen->currentPrestigeBar = v.currentBar;
    screen->upcomingPrestigeBar = v.upcomingBar;
    screen->currentRatingText = v.currentRating;
    screen->upcomingRatingText = v.upcomingRating;
    screen->prestigePopUp = &v.screen->object();
    screen->confirmPanel = v.confirmPanel;
    screen->confirmProfitSpeedText = v.profitSpeed;
    screen->confirmUpcomingRatingText = v.confirmUpcoming;
    screen->specialTutorial = v.standIn;

    // Everything on the screen that follows the stars and the money: the screen's own texts and
    // track, the run summary and the offer.
    auto* offer = v.buyRating->object().AddComponent<RatingOffer>();
    offer->button = v.buyRating;
    offer->starsText = v.buyRatingStars;
    PrestigeDebug* debug = v.debug;
    const std::function<void()> refresh = [screen, debug, offer] {
        screen->UpdateDisplay();
        debug->SetText();
        offer->Refresh();
    };
    WireRatingOffer(refresh);
    WireRenovationButtons(refresh);
}

// The footer's tab opens the screen fresh (texts, track and scroll); its close, renovate and the
// confirmation's cancel.
void PlayScene::WireRenovationButtons(const std::function<void()>& refresh) {
    RenovationParts& v = parts.renovation;
    PrestigeManager* screen = v.manager;
    PopUpManager* footerTab = parts.footerTabPopUp;
    PopUpItem* item = v.screen;
    SceneObject* confirm = v.confirmPanel;
    v.footerButton->onClick.Connect([footerTab, item, confirm, screen, refresh] {
        PlayButtonSfx();
        confirm->SetActive(false);
        footerTab->TogglePopUp(item);
        if (!item->isActive()) return;
        refresh();
        screen->SetBarToCurrent();
    });
    v.close->onClick.Connect([footerTab] {
        PlayButtonSfx();
        footerTab->CloseLastPopUp();
    });
    v.renovate->onClick.Connect([screen] {
        PlayButtonSfx();
        screen->ShowConfirmPanel();
    });
    v.cancel->onClick.Connect([confirm] {
        PlayButtonSfx();
        confirm->SetActive(false);
    });
}

// Stars for diamonds: the action spends them (a shortage raises the scene's diamonds-short event);
// stars granted show their notice, and the screen, the header's star read-out and both diamond
// counters show the state after the purchase.
void PlayScene::WireRatingOffer(const std::function<void()>& refreshScreen) {
    RenovationParts& v = parts.renovation;
    PrestigeDebug* debug = v.debug;
    const int cost = v.diamondRatingCost;
    v.buyRating->onClick.Connect([debug, cost] {
        PlayButtonSfx();
        debug->UseDiamond(cost);
    });
    DiamondManager* header = parts.rewards.diamondCounter;
    DiamondManager* shop = parts.rewards.diamondRow->GetComponent<DiamondManager>();
    debug->OnGotRating.Connect([refreshScreen, debug, header, shop] {
        refreshScreen();
        debug->UpdateDisplay();
        header->UpdateDisplay();
        shop->UpdateDisplay();
    });
    debug->OnGotRating.Connect(ShowNotice(v.ratingBought));
}

// The advertisement confirm: the screen asks, this request of its own is served, its reward
// renovates with the advertisement's factor and its close ends the flow. The scene of a
// renovation paid by an advertisement waits for the advertisement to close, so it is seen.
void PlayScene::WireRenovationAd() {
    RenovationParts& v = parts.renovation;
    PrestigeManager* screen = v.manager;
    MobileAdsScript* ads = parts.rewards.mobileAds;
    screen->isRewardedAdLoaded = [ads] { return ads->IsRewardedAdLoaded(); };
    auto* request = v.screen->object().AddComponent<RewardedAdRequest>();
    screen->onBeginWatchAd.Connect([request] {
        if (AdsLoader* loader = AdsLoader::Instance()) loader->LoadRewardedVideo(request);
    });
    request->onRewardedObtained.Connect([screen] { screen->GetRewardFromAd(); });
    auto* flow = parts.services->GetComponent<RenovationFlow>();
    request->onAdClose.Connect([screen, flow] {
        screen->CloseAdForPrestige();
        if (!flow->sceneAfterAd) return;
        flow->sceneAfterAd = false;
        flow->PlayRenovationScene();
    });
    request->onAdNotReady.Connect(ShowNotice(parts.rewards.adNotReady));
    const float factor = v.adBonusMultiplier;
    screen->onGetRewardFromAd.Connect([flow, factor] {
        flow->Renovate(factor);
        flow->sceneAfterAd = true;
    });
    screen->onNotFinishWatchAd.Connect(ShowNotice(parts.rewards.adNotFinished));
    v.watchAd->onClick.Connect([screen] {
        PlayButtonSfx();
        screen->ShowAdBeforePrestige();
    });
}

} // namespace lumo
