#include "scenes/WelcomeBackBuilder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "presentation/SpendGate.h"
#include "rewards/ProfitShopItem.h"
#include "rewards/RewardRecords.h"
#include "rewards/WelcomeBackUIManager.h"
#include "scenes/NoticesBuilder.h"
#include "scenes/PlayWidgets.h"
#include "scenes/PopUpStacksBuilder.h"
#include "scenes/ScenePalette.h"
#include "services/AdsLoader.h"
#include "services/GameEvent.h"
#include "services/MobileAdsScript.h"
#include "services/RewardedAdRequest.h"

namespace lumo {
namespace {

using widgets::Money;
using widgets::Text;
using namespace palette;

constexpr Vector2 kWelcomeSize{620.0f, 820.0f};
constexpr Vector2 kOfferSize{330.0f, 100.0f};
constexpr Vector2 kMultiplySize{560.0f, 560.0f};
// The panel art's night window ends 86 above the panel's centre; its dark money well runs from 58
// above to 62 below it (568 wide).
constexpr Vector2 kAwayAt{0.0f, 142.0f};
constexpr Vector2 kTimeAt{0.0f, 108.0f};
constexpr Vector2 kMoneyWellAt{0.0f, -2.0f};
constexpr Vector2 kMoneySize{520.0f, 76.0f};

struct MultiplyPanel {
    PopUpItem& panel;
    CurrencyDisplay& result;
    Button& claim;
};

MultiplyPanel MakeMultiplyPanel(PopUpManager& welcomePopUp) {
    SceneObject* panel = MakeRectObject(welcomePopUp.Layer(), "multiplyPanel", {}, kMultiplySize);
    AddImage(*panel, "art/ui/popup-panel.svg");
    Text(*panel, "title", {0.0f, kMultiplySize.y * 0.435f}, {440.0f, 50.0f}, "SELAMAT!", 34.0f, kGold);
    widgets::OnPanel(Text(*panel, "message", {0.0f, 95.0f}, {460.0f, 80.0f}, "Penghasilanmu dilipatgandakan menjadi",
                          28.0f, kPlum, false))
        ->SetWordWrap(true);
    SceneObject* money = MakeRectObject(*panel, "money", {0.0f, 0.0f}, {480.0f, 76.0f});
    CurrencyDisplay* result = Money(*money, 56.0f, kGold);
    Button* claim =
        MakeButton(*panel, "claim", {0.0f, -150.0f}, {260.0f, 88.0f}, "art/ui/button-green.svg", "AMBIL", 36.0f);
    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);
    return MultiplyPanel{*item, *result, *claim};
}

} // namespace

// On the panel's art: the title on its banner, the time away across the foot of the night
// picture, the amount inside the dark money well below it, then the three offers on the light
// card.
WelcomePanels WelcomeBackBuilder::Build(PopUpManager& welcomePopUp) {
    SceneObject* panel = MakeRectObject(welcomePopUp.Layer(), "welcomePanel", {}, kWelcomeSize);
    AddImage(*panel, "art/rewards/welcome-panel.svg");
    Text(*panel, "title", {0.0f, 344.0f}, {540.0f, 60.0f}, "SELAMAT DATANG!", 40.0f, kGold);
    Text(*panel, "away", kAwayAt, {500.0f, 34.0f}, "Kamu pergi selama", 22.0f, kWarmWhite, false);
    Label* time = Text(*panel, "time", kTimeAt, {500.0f, 44.0f}, "", 30.0f, kWarmWhite);
    SceneObject* money = MakeRectObject(*panel, "money", kMoneyWellAt, kMoneySize);
    CurrencyDisplay* amount = Money(*money, 56.0f, kGold);

    // x2 for diamonds: the price on the first line, the doubled amount below.
    Button* x2 = MakeButton(*panel, "x2", {0.0f, -110.0f}, kOfferSize, "art/ui/button-gold.svg");
    Label* x2Price = widgets::OnPanel(Text(x2->object(), "price", {0.0f, 22.0f}, {300.0f, 36.0f}, "", 24.0f, kInk));
    x2Price->SetSpriteFolder("art/ui/sprites");
    SceneObject* x2Amount = MakeRectObject(x2->object(), "amount", {0.0f, -16.0f}, {300.0f, 40.0f});
    CurrencyDisplay* moneyX2 = Money(*x2Amount, 30.0f, kInk);
    // x5 for an advertisement; the button's play mark takes its left end.
    Button* x5 = MakeButton(*panel, "x5", {0.0f, -222.0f}, kOfferSize, "art/ui/button-ad.svg");
    Text(x5->object(), "caption", {48.0f, 22.0f}, {220.0f, 36.0f}, "x5 TONTON IKLAN", 22.0f, kWarmWhite);
    SceneObject* x5Amount = MakeRectObject(x5->object(), "amount", {48.0f, -16.0f}, {220.0f, 40.0f});
    CurrencyDisplay* moneyX5 = Money(*x5Amount, 30.0f, kWarmWhite);
    // The plain claim keeps what was credited on loading.
    Button* claim =
        MakeButton(*panel, "claim", {0.0f, -322.0f}, {220.0f, 72.0f}, "art/ui/button-green.svg", "AMBIL", 30.0f);
    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);

    const MultiplyPanel multiply = MakeMultiplyPanel(welcomePopUp);
    return WelcomePanels{*item,   *time, *amount, *moneyX2,       *moneyX5,       *x2Price,
                         *x2,     *x5,   *claim,  multiply.panel, multiply.result, multiply.claim};
}

// The welcome back listens for the tower's resume on the services object (always active) and
// shows its panels through its own stack; its x5 goes through its own advertisement request.
WelcomeBackUIManager* WelcomeBackBuilder::Wire(const WelcomeInputs& in) {
    if (in.records == nullptr) return nullptr;
    const WelcomePanels& panels = in.panels;
    auto* welcome = in.holder.AddComponent<WelcomeBackUIManager>();
    welcome->gameEvent = &in.resume;
    welcome->welcomeBackUI = &panels.welcome.object();
    welcome->multiplyPopUp = &panels.multiply.object();
    welcome->timeText = &panels.time;
    welcome->moneyText = &panels.money;
    welcome->moneyTextX2 = &panels.moneyX2;
    welcome->moneyTextX5 = &panels.moneyX5;
    welcome->moneyResultText = &panels.multiplyResult;
    welcome->parentPopUp = &in.stacks.welcome;
    welcome->phoneUIPopUp = &in.stacks.phoneUI;
    welcome->topBar = &in.header;
    welcome->diamondCost = in.records->welcomeDiamondCost;
    welcome->particleScript = &in.particles;
    panels.x2Price.SetText("x2 " + ProfitShopItem::PriceText(welcome->diamondCost));
    MobileAdsScript* ads = &in.mobileAds;
    welcome->rewardedAdLoaded = [ads] { return ads->IsRewardedAdLoaded(); };

    PopUpManager* stack = &in.stacks.welcome;
    PopUpItem* panel = &panels.welcome;
    PopUpItem* result = &panels.multiply;
    welcome->onHasSaveReaction.Connect([stack, panel, welcome] {
        stack->ShowPopUp(panel);
        welcome->SetWelcomeText();
    });
    welcome->onMultiplySuccess.Connect([stack, result] { stack->ShowPopUp(result); });
    GameEvent* shortage = &in.diamondsShort;
    welcome->OnDiamondNotEnough.Connect([shortage] { shortage->Raise(); });
    welcome->onNotFinishWatchAd.Connect(in.notices.Show(in.notices.adNotFinished));
    WireButtons(in, *welcome);
    return welcome;
}

// The x5's own advertisement request, and the panels' buttons.
void WelcomeBackBuilder::WireButtons(const WelcomeInputs& in, WelcomeBackUIManager& manager) {
    const WelcomePanels& panels = in.panels;
    WelcomeBackUIManager* welcome = &manager;
    MobileAdsScript* ads = &in.mobileAds;
    auto* request = panels.welcome.object().AddComponent<RewardedAdRequest>();
    request->onRewardedObtained.Connect([welcome] { welcome->GetRewardFromAd(); });
    request->onAdClose.Connect([welcome] { welcome->CloseAd(); });
    welcome->onBeginWatchAd.Connect([request] {
        if (AdsLoader* loader = AdsLoader::Instance()) loader->LoadRewardedVideo(request);
    });
    // x5 with nothing loaded does nothing by itself; the player is told to try again.
    panels.x5.onClick.Connect([welcome, ads, notReady = in.notices.Show(in.notices.adNotReady)] {
        if (!ads->IsRewardedAdLoaded()) notReady();
        welcome->ShowAd();
    });
    // x2 spends diamonds: a second quick tap waits until the shortage notice has gone.
    panels.x2.onClick.Connect(SpendGate(in.notices.child).Guard([welcome] { welcome->ProfitX2(); }));
    panels.claim.onClick.Connect([welcome] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
        welcome->HidePopUp();
    });
    panels.multiplyClaim.onClick.Connect([welcome] { welcome->ClaimReward(); });
}

} // namespace lumo
