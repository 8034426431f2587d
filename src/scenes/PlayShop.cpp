// The diamond shop (the footer's shop tab: profit and multiplier offers under the diamond
// counter) and the x3 boost's panel (the header's boost button).
#include "scenes/PlayScene.h"

#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/ParticleScript.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "rewards/DiamondManager.h"
#include "rewards/FreeMultiplierManager.h"
#include "rewards/MultiplierShopItem.h"
#include "rewards/ProfitShopItem.h"
#include "rewards/ShopManager.h"
#include "services/AdsLoader.h"
#include "services/RewardedAdRequest.h"
#include "tower/TowerManager.h"


namespace lumo {
namespace {

// The shop has the information screen's frame.
constexpr Vector2 kShopSize{680.0f, 1000.0f};
// Cards in the shape of the card art (300 x 360), three to a row.
constexpr Vector2 kCardSize{200.0f, 240.0f};
constexpr float kCardGap = 12.0f;
// The profit offers in the upper row, the multipliers below.
constexpr float kProfitRowY = 165.0f;
constexpr float kMultiplierRowY = -205.0f;

// The centre of card `index` of `count` in a row, the row centred on the panel.
float CardX(size_t index, size_t count) {
    const float step = kCardSize.x + kCardGap;
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * step;
}

constexpr Vector2 kBoostSize{560.0f, 660.0f};

// Dark text on a light panel, without the shadow that text over art gets.
Label* PanelText(Label* label) {
    label->shadowColor.reset();
    return label;
}

} // namespace

void PlayScene::BuildShopPanel() {
    RewardParts& r = parts.rewards;
    SceneObject* panel = MakeRectObject(parts.footerTabPopUp->Layer(), "shopPanel", {}, kShopSize);
    AddImage(*panel, "art/ui/panel-wide.svg");
    Text(*panel, "title", {0.0f, 448.0f}, {480.0f, 64.0f}, "TOKO BERLIAN", 40.0f, kGold);
    r.shopClose = MakeButton(*panel, "close", {296.0f, 456.0f}, {72.0f, 72.0f}, "art/ui/close.svg");

    // The diamonds owned, centred whatever the number's width: icon and digits in one row.
    r.diamondRow = MakeRectObject(*panel, "diamonds", {-120.0f, 368.0f}, {300.0f, 56.0f});
    auto* row = r.diamondRow->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = ChildAlignment::MiddleCenter;
    row->spacing = 10.0f;
    // The counter's width follows its digits.
    row->controlChildWidth = true;
    row->controlChildHeight = false;
    row->childForceExpandWidth = false;
    Picture(*r.diamondRow, "icon", {}, {48.0f, 48.0f}, "art/ui/diamond.svg");
    r.shopDiamonds = PanelText(Text(*r.diamondRow, "text", {}, {60.0f, 50.0f}, "0", 36.0f, kPlum));
    // The multiplier bought so far, with what it is.
    PanelText(Text(*panel, "totalCaption", {120.0f, 368.0f}, {220.0f, 40.0f}, "Pengganda", 24.0f, kPlum, false))
        ->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);
    r.totalMultiplier =
        PanelText(Text(*panel, "totalMultiplier", {275.0f, 368.0f}, {80.0f, 50.0f}, "1X", 32.0f, kPlum));
    r.totalMultiplier->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    PanelText(Text(*panel, "profitHeading", {0.0f, 315.0f}, {600.0f, 36.0f}, "PROFIT INSTAN", 26.0f, kPlum));
    PanelText(Text(*panel, "multiplierHeading", {0.0f, -55.0f}, {600.0f, 36.0f}, "PENGGANDA PROFIT PERMANEN", 26.0f,
                   kPlum));
    PanelText(Text(*panel, "note", {0.0f, -385.0f}, {600.0f, 60.0f},
                   "Pengganda berlaku untuk semua studio, selamanya.", 22.0f, kPlum, false));

    // One card per authored offer.
    const size_t profits = rewardRecords ? rewardRecords->profitOffers.size() : 0;
    const size_t multipliers = rewardRecords ? rewardRecords->multiplierOffers.size() : 0;
    for (size_t i = 0; i < profits; ++i) {
        r.profitOffers.push_back(BuildShopOffer(*panel, "profit-" + std::to_string(i + 1),
                                                {CardX(i, profits), kProfitRowY}, "art/rewards/shop-profit.svg"));
    }
    for (size_t i = 0; i < multipliers; ++i) {
        r.multiplierOffers.push_back(BuildShopOffer(*panel, "multiplier-" + std::to_string(i + 1),
                                                    {CardX(i, multipliers), kMultiplierRowY},
                                                    rewardRecords->multiplierOffers[i].icon));
        // A multiplier is sold as a factor, not an amount; its title takes two lines of the ribbon.
        r.multiplierOffers.back().amount->object().SetActive(false);
        r.multiplierOffers.back().header->SetFontSize(18.0f);
    }
    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);
    r.shopPanel = item;
}

// A card: the title across its top, the picture, the amount (profit offers) and the price on
// its buy button.
PlayScene::ShopOfferParts PlayScene::BuildShopOffer(SceneObject& panel, std::string name, Vector2 position,
                                                    const std::string& picture) {
    ShopOfferParts offer;
    offer.card = MakeRectObject(panel, std::move(name), position, kCardSize);
    AddImage(*offer.card, "art/rewards/shop-item.svg")->raycastTarget = false;
    offer.header = Text(*offer.card, "header", {0.0f, 84.0f}, {180.0f, 56.0f}, "", 22.0f, kWarmWhite);
    offer.header->SetWordWrap(true);
    offer.picture = Picture(*offer.card, "picture", {0.0f, 14.0f}, {84.0f, 84.0f}, picture)->GetComponent<Image>();
    SceneObject* amount = MakeRectObject(*offer.card, "amount", {0.0f, -48.0f}, {180.0f, 36.0f});
    offer.amount = Money(*amount, 24.0f, kGold);
    offer.buy = MakeButton(*offer.card, "buy", {0.0f, -92.0f}, {160.0f, 56.0f}, "art/ui/button-green.svg");
    offer.price = Text(offer.buy->object(), "price", {0.0f, 3.0f}, {150.0f, 44.0f}, "", 26.0f, kWarmWhite);
    offer.price->SetSpriteFolder("art/ui/sprites");
    return offer;
}

// The boost's panel: what it does now, the time left on a bar, and the advertisement that adds
// time.
void PlayScene::BuildBoostPanel() {
    RewardParts& r = parts.rewards;
    r.boostPanel = BuildPanel(*parts.globalPopUp, "boostPanel", kBoostSize, "PROFIT X3");
    SceneObject& panel = r.boostPanel->object();
    r.boostClose = MakeButton(panel, "close", {236.0f, 290.0f}, {72.0f, 72.0f}, "art/ui/close.svg");
    r.boostIcon = Picture(panel, "icon", {0.0f, 160.0f}, {120.0f, 120.0f}, "art/rewards/boost-x3.svg")
                      ->GetComponent<Image>();
    r.boostBody = PanelText(Text(panel, "body", {0.0f, 62.0f}, {480.0f, 50.0f}, "", 34.0f, kPlum));
    r.boostTimerBar = MakeRectObject(panel, "timerBar", {0.0f, 5.0f}, {300.0f, 24.0f});
    AddImage(*r.boostTimerBar, "art/ui/bar-back.svg")->raycastTarget = false;
    r.boostTimerFill = AddImage(*MakeStretchedObject(*r.boostTimerBar, "fill"), "art/rewards/timer-bar.svg");
    r.boostTimerFill->type = ImageType::Filled;
    r.boostTimerFill->fillMethod = FillMethod::Horizontal;
    r.boostTimerFill->fillOrigin = FillOrigin::Left;
    r.boostTimerFill->raycastTarget = false;
    r.boostTimerText = Text(panel, "timerText", {0.0f, -35.0f}, {300.0f, 40.0f}, "", 28.0f, kCoral);
    r.boostTimerText->shadowColor.reset();
    r.boostInfo = PanelText(Text(panel, "info", {0.0f, -95.0f}, {470.0f, 70.0f}, "", 24.0f, kPlum, false));
    r.boostInfo->SetWordWrap(true);
    r.boostWatch.button = MakeButton(panel, "watch", {0.0f, -210.0f}, {300.0f, 110.0f}, "art/ui/button-ad.svg");
    r.boostWatch.caption = Text(r.boostWatch.button->object(), "label", {30.0f, 4.0f}, {210.0f, 60.0f}, "", 30.0f,
                                kWarmWhite);
}

// The shop's components on its panel and cards. Opening the shop refreshes every offer (the
// tower's profit grows) and the diamonds; a purchase refreshes them again.
void PlayScene::WireShop() {
    RewardParts& r = parts.rewards;
    auto* shop = r.shopPanel->object().AddComponent<ShopManager>();
    shop->totalPaidMultiplierText = r.totalMultiplier;
    shop->profitText = r.boughtProfit;
    shop->OnDiamondNotEnough = r.diamondsShortEvent;
    auto* counter = r.diamondRow->AddComponent<DiamondManager>();
    counter->diamondLayout = r.diamondRow;
    counter->diamondText = r.shopDiamonds;
    r.diamondCounter = parts.header->FindChild("diamonds")->AddComponent<DiamondManager>();
    r.diamondCounter->diamondText = parts.diamonds;

    const std::vector<ProfitShopItem*> profits = MakeProfitItems();
    const std::vector<MultiplierShopItem*> multipliers = MakeMultiplierItems();
    const std::function<void()> refresh = [shop, counter, profits, multipliers] {
        shop->UpdateDisplay();
        counter->UpdateDisplay();
        for (ProfitShopItem* item : profits) item->UpdateDisplay();
        for (MultiplierShopItem* item : multipliers) item->UpdateDisplay();
    };
    // Whatever came of a purchase, the offers and both counters show the state after it.
    DiamondManager* header = r.diamondCounter;
    const auto purchase = [refresh, header](std::function<void()> buy) {
        return [buy = std::move(buy), refresh, header] {
            if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
            buy();
            refresh();
            header->UpdateDisplay();
        };
    };
    for (size_t i = 0; i < profits.size(); ++i) {
        r.profitOffers[i].buy->onClick.Connect(purchase([shop, item = profits[i]] { shop->BuyProfit(*item); }));
    }
    for (size_t i = 0; i < multipliers.size(); ++i) {
        r.multiplierOffers[i].buy->onClick.Connect(
            purchase([shop, item = multipliers[i]] { shop->BuyMultiplier(*item); }));
    }
    // A profit bought: the thank-you notice with the amount, and the coins.
    shop->OnGotProfit.Connect(ShowNotice(r.profitBought));
    ParticleScript* coins = r.particles;
    shop->OnGotProfit.Connect([coins] { coins->StartGenerateParticle(1.0f); });

    PopUpManager* footerTab = parts.footerTabPopUp;
    PopUpItem* item = r.shopPanel;
    r.shopButton->onClick.Connect([footerTab, item, refresh] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
        footerTab->TogglePopUp(item);
        if (item->isActive()) refresh();
    });
    r.shopClose->onClick.Connect([footerTab] { footerTab->CloseLastPopUp(); });
    // The header's counter follows the money display's refresh.
    parts.towerManager->OnCurrencyUpdated.Connect([header] { header->UpdateDisplay(); });
}

// One offer component per profit card, with the authored time and price.
std::vector<ProfitShopItem*> PlayScene::MakeProfitItems() {
    std::vector<ProfitShopItem*> items;
    const RewardParts& r = parts.rewards;
    for (size_t i = 0; i < r.profitOffers.size(); ++i) {
        const ShopOfferParts& card = r.profitOffers[i];
        auto* item = card.card->AddComponent<ProfitShopItem>();
        item->profitInSeconds = rewardRecords->profitOffers[i].profitInSeconds;
        item->itemPrice = rewardRecords->profitOffers[i].itemPrice;
        item->itemHeaderText = card.header;
        item->itemPriceText = card.price;
        item->itemProfitText = card.amount;
        items.push_back(item);
    }
    return items;
}

// One offer component per multiplier card, with the authored factor, price and picture.
std::vector<MultiplierShopItem*> PlayScene::MakeMultiplierItems() {
    std::vector<MultiplierShopItem*> items;
    const RewardParts& r = parts.rewards;
    for (size_t i = 0; i < r.multiplierOffers.size(); ++i) {
        const ShopOfferParts& card = r.multiplierOffers[i];
        auto* item = card.card->AddComponent<MultiplierShopItem>();
        item->multiplier = rewardRecords->multiplierOffers[i].multiplier;
        item->itemPrice = rewardRecords->multiplierOffers[i].itemPrice;
        item->multiplierIcon = rewardRecords->multiplierOffers[i].icon;
        item->itemHeaderText = card.header;
        item->itemPriceText = card.price;
        item->itemMultiplierImage = card.picture;
        items.push_back(item);
    }
    return items;
}

// The boost's controller sits on the header's boost button, which is always shown: its time
// runs whether the panel is open or not. The panel's button asks for an advertisement; its
// reward adds the authored time.
void PlayScene::WireBoost() {
    RewardParts& r = parts.rewards;
    // Without its authored time the boost has nothing to give.
    if (!rewardRecords) {
        r.boostButton->object().SetActive(false);
        return;
    }
    auto* boost = r.boostButton->object().AddComponent<FreeMultiplierManager>();
    r.boost = boost;
    boost->bodyText = r.boostBody;
    boost->buttonText = r.boostWatch.caption;
    boost->timerProgressBar = r.boostTimerFill;
    boost->timerBar = r.boostTimerBar;
    boost->durationOverlay = r.boostOverlay;
    boost->timerText = r.boostTimerText;
    // While the boost runs its header icon swells and settles.
    SceneObject* icon = &r.boostButton->object();
    boost->iconAnimator = [icon](bool isActive) {
        Engine* engine = icon->scene() != nullptr ? icon->scene()->engine() : nullptr;
        if (engine == nullptr) return;
        engine->tweens().KillTarget(icon);
        icon->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (!isActive) return;
        engine->tweens()
            .To([icon] { return icon->localScale(); }, [icon](Vector3 s) { icon->SetLocalScale(s); },
                Vector3{1.12f, 1.12f, 1.0f}, 0.6f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(icon);
    };

    const int32_t seconds = rewardRecords->boostAdSeconds;
    r.boostInfo->SetText("Tonton iklan: semua studio menghasilkan 3x lipat selama " +
                         std::to_string(seconds / 3600) + " jam.");
    // The boost grants as soon as the reward arrives.
    auto* request = r.boostPanel->object().AddComponent<RewardedAdRequest>();
    request->onRewardedObtained.Connect([boost, seconds] { boost->AddMultiplier(seconds); });
    ConnectAdNotices(*request);
    r.boostWatch.button->onClick.Connect([request] {
        if (AdsLoader* loader = AdsLoader::Instance()) loader->LoadRewardedVideo(request);
    });

    PopUpManager* global = parts.globalPopUp;
    PopUpItem* panel = r.boostPanel;
    r.boostButton->onClick.Connect([global, panel] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
        global->ShowPopUp(panel);
    });
    r.boostClose->onClick.Connect([global] { global->CloseLastPopUpToBottom(); });
}

} // namespace lumo
