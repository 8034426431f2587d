// The welcome-back panel (the time away, what the studios earned meanwhile and the offers to
// multiply it) and the result panel that follows a multiplication. Both are on the welcome
// stack of their own.
#include "scenes/PlayScene.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "rewards/ProfitShopItem.h"
#include "rewards/WelcomeBackUIManager.h"
#include "services/AdsLoader.h"
#include "services/GameEvent.h"
#include "services/MobileAdsScript.h"
#include "services/RewardedAdRequest.h"

namespace lumo {
namespace {

constexpr Vector2 kWelcomeSize{620.0f, 820.0f};
constexpr Vector2 kOfferSize{330.0f, 100.0f};
constexpr Vector2 kMultiplySize{560.0f, 560.0f};

Label* Dark(Label* label) {
    label->shadowColor.reset();
    return label;
}

} // namespace

// On the panel's art: the title on its banner, the amount across the foot of the night picture,
// the time away in the dark box below it, then the three offers on the light card.
void PlayScene::BuildWelcomePanels() {
    RewardParts& r = parts.rewards;
    SceneObject* panel = MakeRectObject(r.welcomePopUp->Layer(), "welcomePanel", {}, kWelcomeSize);
    AddImage(*panel, "art/rewards/welcome-panel.svg");
    Text(*panel, "title", {0.0f, 344.0f}, {540.0f, 60.0f}, "SELAMAT DATANG!", 40.0f, kGold);
    SceneObject* money = MakeRectObject(*panel, "money", {0.0f, 95.0f}, {540.0f, 76.0f});
    r.welcomeMoney = Money(*money, 56.0f, kGold);
    Text(*panel, "away", {0.0f, 24.0f}, {500.0f, 34.0f}, "Kamu pergi selama", 22.0f, kWarmWhite, false);
    r.welcomeTime = Text(*panel, "time", {0.0f, -14.0f}, {500.0f, 44.0f}, "", 30.0f, kWarmWhite);

    // x2 for diamonds: the price on the first line, the doubled amount below.
    r.welcomeX2 = MakeButton(*panel, "x2", {0.0f, -110.0f}, kOfferSize, "art/ui/button-gold.svg");
    r.welcomeX2Price = Text(r.welcomeX2->object(), "price", {0.0f, 22.0f}, {300.0f, 36.0f}, "", 24.0f, kInk);
    r.welcomeX2Price->shadowColor.reset();
    r.welcomeX2Price->SetSpriteFolder("art/ui/sprites");
    SceneObject* x2 = MakeRectObject(r.welcomeX2->object(), "amount", {0.0f, -16.0f}, {300.0f, 40.0f});
    r.welcomeMoneyX2 = Money(*x2, 30.0f, kInk);
    // x5 for an advertisement; the button's play mark takes its left end.
    r.welcomeX5 = MakeButton(*panel, "x5", {0.0f, -222.0f}, kOfferSize, "art/ui/button-ad.svg");
    Text(r.welcomeX5->object(), "caption", {48.0f, 22.0f}, {220.0f, 36.0f}, "x5 TONTON IKLAN", 22.0f, kWarmWhite);
    SceneObject* x5 = MakeRectObject(r.welcomeX5->object(), "amount", {48.0f, -16.0f}, {220.0f, 40.0f});
    r.welcomeMoneyX5 = Money(*x5, 30.0f, kWarmWhite);
    // The plain claim keeps what was credited on loading.
    r.welcomeClaim =
        MakeButton(*panel, "claim", {0.0f, -322.0f}, {220.0f, 72.0f}, "art/ui/button-green.svg", "AMBIL", 30.0f);

    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);
    r.welcomePanel = item;
}

void PlayScene::BuildMultiplyPanel() {
    RewardParts& r = parts.rewards;
    SceneObject* panel = MakeRectObject(r.welcomePopUp->Layer(), "multiplyPanel", {}, kMultiplySize);
    AddImage(*panel, "art/ui/popup-panel.svg");
    Text(*panel, "title", {0.0f, kMultiplySize.y * 0.435f}, {440.0f, 50.0f}, "SELAMAT!", 34.0f, kGold);
    Dark(Text(*panel, "message", {0.0f, 95.0f}, {460.0f, 80.0f}, "Penghasilanmu dilipatgandakan menjadi", 28.0f, kPlum,
              false))
        ->SetWordWrap(true);
    SceneObject* money = MakeRectObject(*panel, "money", {0.0f, 0.0f}, {480.0f, 76.0f});
    r.multiplyResult = Money(*money, 56.0f, kGold);
    r.multiplyClaim =
        MakeButton(*panel, "claim", {0.0f, -150.0f}, {260.0f, 88.0f}, "art/ui/button-green.svg", "AMBIL", 36.0f);
    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);
    r.multiplyPanel = item;
}

// The welcome back listens for the tower's resume on the services object (always active) and
// shows its panels through its own stack; its x5 goes through its own advertisement request.
void PlayScene::WireWelcome() {
    RewardParts& r = parts.rewards;
    if (!rewardRecords) return;
    auto* welcome = parts.services->AddComponent<WelcomeBackUIManager>();
    r.welcome = welcome;
    welcome->gameEvent = r.resumeEvent;
    welcome->welcomeBackUI = &r.welcomePanel->object();
    welcome->multiplyPopUp = &r.multiplyPanel->object();
    welcome->timeText = r.welcomeTime;
    welcome->moneyText = r.welcomeMoney;
    welcome->moneyTextX2 = r.welcomeMoneyX2;
    welcome->moneyTextX5 = r.welcomeMoneyX5;
    welcome->moneyResultText = r.multiplyResult;
    welcome->parentPopUp = r.welcomePopUp;
    welcome->phoneUIPopUp = parts.phoneUIPopUp;
    welcome->topBar = parts.header;
    welcome->diamondCost = rewardRecords->welcomeDiamondCost;
    welcome->particleScript = r.particles;
    r.welcomeX2Price->SetText("x2 " + ProfitShopItem::PriceText(welcome->diamondCost));
    MobileAdsScript* ads = r.mobileAds;
    welcome->rewardedAdLoaded = [ads] { return ads->IsRewardedAdLoaded(); };

    PopUpManager* stack = r.welcomePopUp;
    PopUpItem* panel = r.welcomePanel;
    PopUpItem* result = r.multiplyPanel;
    welcome->onHasSaveReaction.Connect([stack, panel, welcome] {
        stack->ShowPopUp(panel);
        welcome->SetWelcomeText();
    });
    welcome->onMultiplySuccess.Connect([stack, result] { stack->ShowPopUp(result); });
    GameEvent* shortage = r.diamondsShortEvent;
    welcome->OnDiamondNotEnough.Connect([shortage] { shortage->Raise(); });
    welcome->onNotFinishWatchAd.Connect(ShowNotice(r.adNotFinished));

    auto* request = panel->object().AddComponent<RewardedAdRequest>();
    request->onRewardedObtained.Connect([welcome] { welcome->GetRewardFromAd(); });
    request->onAdClose.Connect([welcome] { welcome->CloseAd(); });
    welcome->onBeginWatchAd.Connect([request] {
        if (AdsLoader* loader = AdsLoader::Instance()) loader->LoadRewardedVideo(request);
    });
    // x5 with nothing loaded does nothing by itself; the player is told to try again.
    r.welcomeX5->onClick.Connect([welcome, ads, notReady = ShowNotice(r.adNotReady)] {
        if (!ads->IsRewardedAdLoaded()) notReady();
        welcome->ShowAd();
    });
    r.welcomeX2->onClick.Connect([welcome] { welcome->ProfitX2(); });
    r.welcomeClaim->onClick.Connect([welcome] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
        welcome->HidePopUp();
    });
    r.multiplyClaim->onClick.Connect([welcome] { welcome->ClaimReward(); });
}

} // namespace lumo
