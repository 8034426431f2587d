#include "scenes/ShopBoostBuilder.h"

#include "economy/DataManager.h"
#include "notation/CurrencyDisplay.h"
#include "platform/scene/Engine.h"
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
#include "presentation/SpendGate.h"
#include "rewards/DiamondManager.h"
#include "rewards/FreeMultiplierManager.h"
#include "rewards/MultiplierShopItem.h"
#include "rewards/ProfitShopItem.h"
#include "rewards/RewardRecords.h"
#include "rewards/ShopManager.h"
#include "scenes/HeaderFooterBuilder.h"
#include "scenes/NoticesBuilder.h"
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"
#include "services/AdsLoader.h"
#include "services/RewardedAdRequest.h"
#include "tower/TowerManager.h"

#include <functional>

namespace lumo {
namespace {

using widgets::OnPanel;
using widgets::Text;
using namespace palette;

// The shop has the information screen's frame.
constexpr Vector2 kShopSize{680.0f, 1000.0f};
// Cards in the shape of the card art (300 x 360), three to a row.
constexpr Vector2 kCardSize{200.0f, 240.0f};
constexpr float kCardGap = 12.0f;
// The profit offers in the upper row, the multipliers below.
constexpr float kProfitRowY = 165.0f;
constexpr float kMultiplierRowY = -205.0f;
constexpr float kTwoLineHeaderY = 87.0f; // a two-line card title, centred on the ribbon

constexpr Vector2 kBoostSize{560.0f, 660.0f};
// The timer's track art is 300 x 24 with its dark well at x 3.5..295.5, y 3.5..18.5.
constexpr Vector2 kTimerBarSize{300.0f, 24.0f};
constexpr Padding kTimerWell{3.5f, 4.5f, 3.5f, 5.5f};
// The advertisement button's art (240 x 88) drawn at 300 x 110: its play mark ends 65 left of the
// centre; the caption starts 10 right of it and keeps 12 from the right end.
constexpr Vector2 kWatchSize{300.0f, 110.0f};
constexpr Vector2 kWatchCaptionAt{39.0f, 4.0f};
constexpr Vector2 kWatchCaptionSize{182.0f, 80.0f};

// The centre of card `index` of `count` in a row, the row centred on the panel.
float CardX(size_t index, size_t count) {
    const float step = kCardSize.x + kCardGap;
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * step;
}

// A card: the title across its top, the picture, the amount (profit offers) and the price on
// its buy button.
ShopOfferCard MakeOfferCard(SceneObject& panel, std::string name, Vector2 position, const std::string& picture) {
    SceneObject* card = MakeRectObject(panel, std::move(name), position, kCardSize);
    AddImage(*card, "art/rewards/shop-item.svg")->raycastTarget = false;
    Label* header = Text(*card, "header", {0.0f, 84.0f}, {180.0f, 56.0f}, "", 22.0f, kWarmWhite);
    header->SetWordWrap(true);
    Image* image = widgets::PictureImage(*card, "picture", {0.0f, 22.0f}, {74.0f, 74.0f}, picture);
    // Gold would not read on the cream card: the amount sits on a dark plate of its own.
    widgets::Picture(*card, "amountPlate", {0.0f, -38.0f}, {184.0f, 50.0f}, "art/rewards/shop-amount-plate.svg");
    SceneObject* amount = MakeRectObject(*card, "amount", {0.0f, -38.0f}, {172.0f, 36.0f});
    CurrencyDisplay* money = widgets::Money(*amount, 24.0f, kGold);
    Label* idle = Text(*card, "nothingEarns", {0.0f, -38.0f}, {176.0f, 46.0f}, ProfitShopItem::kNothingEarnsText, 16.0f,
                       kWarmWhite);
    idle->SetWordWrap(true);
    idle->object().SetActive(false);
    Button* buy = MakeButton(*card, "buy", {0.0f, -92.0f}, {160.0f, 56.0f}, "art/ui/button-green.svg");
    Label* price = Text(buy->object(), "price", {0.0f, 3.0f}, {150.0f, 44.0f}, "", 26.0f, kWarmWhite);
    price->SetSpriteFolder("art/ui/sprites");
    return ShopOfferCard{*card, *header, *price, *buy, *image, *money, *idle};
}

// The diamonds owned, centred whatever the number's width: icon and digits in one row.
Label& DiamondRow(SceneObject& row) {
    auto* layout = row.AddComponent<HorizontalLayoutGroup>();
    layout->childAlignment = ChildAlignment::MiddleCenter;
    layout->spacing = 10.0f;
    // The counter's width follows its digits.
    layout->controlChildWidth = true;
    layout->controlChildHeight = false;
    layout->childForceExpandWidth = false;
    widgets::Picture(row, "icon", {}, {48.0f, 48.0f}, "art/ui/diamond.svg");
    return *OnPanel(Text(row, "text", {}, {60.0f, 50.0f}, "0", 36.0f, kPlum));
}

// The shop's headings and note, around the rows of cards.
void ShopCaptions(SceneObject& panel) {
    OnPanel(Text(panel, "profitHeading", {0.0f, 315.0f}, {600.0f, 36.0f}, "PROFIT INSTAN", 26.0f, kPlum));
    OnPanel(Text(panel, "multiplierHeading", {0.0f, -55.0f}, {600.0f, 36.0f}, "PENGGANDA PROFIT PERMANEN", 26.0f,
                 kPlum));
    OnPanel(Text(panel, "note", {0.0f, -385.0f}, {600.0f, 60.0f}, "Pengganda berlaku untuk semua studio, selamanya.",
                 22.0f, kPlum, false));
}

// One offer component per profit card, with the authored time and price.
std::vector<ProfitShopItem*> MakeProfitItems(const ShopPanel& shop, const RewardRecords* authored) {
    std::vector<ProfitShopItem*> items;
    if (authored == nullptr) return items;
    const RewardRecords& records = *authored;
    for (size_t i = 0; i < shop.profitOffers.size(); ++i) {
        const ShopOfferCard& card = shop.profitOffers[i];
        auto* item = card.card.AddComponent<ProfitShopItem>();
        item->profitInSeconds = records.profitOffers[i].profitInSeconds;
        item->itemPrice = records.profitOffers[i].itemPrice;
        item->itemHeaderText = &card.header;
        item->itemPriceText = &card.price;
        item->itemProfitText = &card.amount;
        item->itemIdleText = &card.nothingEarns;
        items.push_back(item);
    }
    return items;
}

// One offer component per multiplier card, with the authored factor, price and picture.
std::vector<MultiplierShopItem*> MakeMultiplierItems(const ShopPanel& shop, const RewardRecords* authored) {
    std::vector<MultiplierShopItem*> items;
    if (authored == nullptr) return items;
    const RewardRecords& records = *authored;
    for (size_t i = 0; i < shop.multiplierOffers.size(); ++i) {
        const ShopOfferCard& card = shop.multiplierOffers[i];
        auto* item = card.card.AddComponent<MultiplierShopItem>();
        item->multiplier = records.multiplierOffers[i].multiplier;
        item->itemPrice = records.multiplierOffers[i].itemPrice;
        item->multiplierIcon = records.multiplierOffers[i].icon;
        item->itemHeaderText = &card.header;
        item->itemPriceText = &card.price;
        item->itemMultiplierImage = &card.picture;
        items.push_back(item);
    }
    return items;
}

// Each card's buy button buys its offer; whatever came of it, `after` shows the state after it.
// A purchase, bought or short of diamonds, raises a notice on `gate`'s stack; until it has gone
// again the buy buttons take no tap, so a quick double tap pays once.
void ConnectPurchases(const ShopPanel& panel, ShopManager& manager, const std::vector<ProfitShopItem*>& profits,
                      const std::vector<MultiplierShopItem*>& multipliers, const std::function<void()>& after,
                      const SpendGate& gate) {
    ShopManager* shop = &manager;
    const auto purchase = [after, gate](std::function<void()> buy) {
        return gate.Guard([buy = std::move(buy), after] {
            if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
            buy();
            after();
        });
    };
    for (size_t i = 0; i < profits.size(); ++i) {
        panel.profitOffers[i].buy.onClick.Connect(purchase([shop, item = profits[i]] { shop->BuyProfit(*item); }));
    }
    for (size_t i = 0; i < multipliers.size(); ++i) {
        panel.multiplierOffers[i].buy.onClick.Connect(
            purchase([shop, item = multipliers[i]] { shop->BuyMultiplier(*item); }));
    }
}

// While the boost runs its header icon swells and settles.
std::function<void(bool)> BoostIconAnimator(SceneObject& icon) {
    SceneObject* target = &icon;
    return [target](bool isActive) {
        Engine* engine = target->scene() != nullptr ? target->scene()->engine() : nullptr;
        if (engine == nullptr) return;
        engine->tweens().KillTarget(target);
        target->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (!isActive) return;
        engine->tweens()
            .To([target] { return target->localScale(); }, [target](Vector3 s) { target->SetLocalScale(s); },
                Vector3{1.12f, 1.12f, 1.0f}, 0.6f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(target);
    };
}

} // namespace

ShopPanel ShopBoostBuilder::BuildShop(PopUpManager& footerTab, const RewardRecords* records) {
    SceneObject* panel = MakeRectObject(footerTab.Layer(), "shopPanel", {}, kShopSize);
    AddImage(*panel, "art/ui/panel-wide.svg");
    Text(*panel, "title", {0.0f, 448.0f}, {480.0f, 64.0f}, "TOKO BERLIAN", 40.0f, kGold);
    Button* close = MakeButton(*panel, "close", {296.0f, 456.0f}, {72.0f, 72.0f}, "art/ui/close.svg");
    SceneObject* diamondRow = MakeRectObject(*panel, "diamonds", {-120.0f, 368.0f}, {300.0f, 56.0f});
    Label& diamonds = DiamondRow(*diamondRow);
    // The multiplier bought so far, with what it is.
    OnPanel(Text(*panel, "totalCaption", {120.0f, 368.0f}, {220.0f, 40.0f}, "Pengganda", 24.0f, kPlum, false))
        ->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);
    Label* total = OnPanel(Text(*panel, "totalMultiplier", {275.0f, 368.0f}, {80.0f, 50.0f}, "1X", 32.0f, kPlum));
    total->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    ShopCaptions(*panel);

    // One card per authored offer.
    const size_t profits = records != nullptr ? records->profitOffers.size() : 0;
    const size_t multipliers = records != nullptr ? records->multiplierOffers.size() : 0;
    std::vector<ShopOfferCard> profitOffers;
    std::vector<ShopOfferCard> multiplierOffers;
    for (size_t i = 0; i < profits; ++i) {
        profitOffers.push_back(MakeOfferCard(*panel, "profit-" + std::to_string(i + 1),
                                             {CardX(i, profits), kProfitRowY}, "art/rewards/shop-profit.svg"));
    }
    for (size_t i = 0; i < multipliers; ++i) {
        multiplierOffers.push_back(MakeOfferCard(*panel, "multiplier-" + std::to_string(i + 1),
                                                 {CardX(i, multipliers), kMultiplierRowY},
                                                 records->multiplierOffers[i].icon));
        // A multiplier is sold as a factor, not an amount; its title takes two lines of the ribbon.
        multiplierOffers.back().amount.object().SetActive(false);
        if (SceneObject* plate = multiplierOffers.back().card.FindChild("amountPlate")) plate->SetActive(false);
        // Both lines stay on the ribbon, clear of the cream below it.
        ShopOfferCard& offer = multiplierOffers.back();
        offer.header.SetFontSize(16.0f);
        if (RectTransform* box = offer.header.object().rect()) box->anchoredPosition = {0.0f, kTwoLineHeaderY};
    }
    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);
    return ShopPanel{*item, *close, *diamondRow, diamonds, *total, std::move(profitOffers), std::move(multiplierOffers)};
}

// The boost's panel: what it does now, the time left on a bar, and the advertisement that adds
// time.
BoostPanel ShopBoostBuilder::BuildBoost(PopUpManager& globalPopUp) {
    PopUpItem& item = widgets::Panel(globalPopUp, "boostPanel", kBoostSize, "PROFIT X3");
    SceneObject& panel = item.object();
    Button* close = MakeButton(panel, "close", {236.0f, 290.0f}, {72.0f, 72.0f}, "art/ui/close.svg");
    Image* icon = widgets::PictureImage(panel, "icon", {0.0f, 160.0f}, {120.0f, 120.0f}, "art/rewards/boost-x3.svg");
    Label* body = OnPanel(Text(panel, "body", {0.0f, 62.0f}, {480.0f, 50.0f}, "", 34.0f, kPlum));
    // The gold-rimmed track, and the lit fill laid into its dark well.
    SceneObject* timerBar = MakeRectObject(panel, "timerBar", {0.0f, 5.0f}, kTimerBarSize);
    AddImage(*timerBar, "art/rewards/timer-bar.svg")->raycastTarget = false;
    Image* fill = AddImage(*MakeStretchedObject(*timerBar, "fill", kTimerWell), "art/rewards/timer-fill.svg");
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = FillOrigin::Left;
    fill->raycastTarget = false;
    Label* timerText = OnPanel(Text(panel, "timerText", {0.0f, -35.0f}, {300.0f, 40.0f}, "", 28.0f, kCoral));
    Label* info = OnPanel(Text(panel, "info", {0.0f, -95.0f}, {470.0f, 70.0f}, "", 24.0f, kPlum, false));
    info->SetWordWrap(true);
    Button* watch = MakeButton(panel, "watch", {0.0f, -210.0f}, kWatchSize, "art/ui/button-ad.svg");
    // The caption takes what is right of the button's play mark, on two lines when it needs them.
    Label* caption = Text(watch->object(), "label", kWatchCaptionAt, kWatchCaptionSize, "", 28.0f, kWarmWhite);
    caption->SetWordWrap(true);
    return BoostPanel{item, *close, *icon, *body, *timerBar, *fill, *timerText, *info, *watch, *caption};
}

// The shop's components on its panel and cards. Opening the shop refreshes every offer (the
// tower's profit grows) and the diamonds; a purchase refreshes them again.
ShopHandles ShopBoostBuilder::WireShop(const ShopInputs& in) {
    const ShopPanel& panel = in.shop;
    auto* shop = panel.panel.object().AddComponent<ShopManager>();
    shop->totalPaidMultiplierText = &panel.totalMultiplier;
    shop->profitText = &in.notices.boughtProfit;
    shop->OnDiamondNotEnough = &in.diamondsShort;
    auto* counter = panel.diamondRow.AddComponent<DiamondManager>();
    counter->diamondLayout = &panel.diamondRow;
    counter->diamondText = &panel.diamonds;
    auto* header = in.header.diamondsObject.AddComponent<DiamondManager>();
    header->diamondText = &in.header.diamonds;

    const std::vector<ProfitShopItem*> profits = MakeProfitItems(panel, in.records);
    const std::vector<MultiplierShopItem*> multipliers = MakeMultiplierItems(panel, in.records);
    const std::function<void()> refresh = [shop, counter, profits, multipliers] {
        shop->UpdateDisplay();
        counter->UpdateDisplay();
        for (ProfitShopItem* item : profits) item->UpdateDisplay();
        for (MultiplierShopItem* item : multipliers) item->UpdateDisplay();
    };
    ConnectPurchases(
        panel, *shop, profits, multipliers,
        [refresh, header] {
            refresh();
            header->UpdateDisplay();
        },
        SpendGate(in.notices.child));
    // A profit bought: the thank-you notice with the amount, and the coins.
    shop->OnGotProfit.Connect(in.notices.Show(in.notices.profitBought));
    ParticleScript* coins = &in.particles;
    shop->OnGotProfit.Connect([coins] { coins->StartGenerateParticle(1.0f); });
    // A multiplier bought: the factor it added and the total it makes now (the first one replaces
    // the neutral 1X, so its total is its own factor).
    Label* factor = &in.notices.boughtMultiplier;
    shop->OnGotMultiplier.Connect([factor, show = in.notices.Show(in.notices.multiplierBought)](int32_t added) {
        const DataManager* data = DataManager::Instance();
        const double total = data != nullptr ? data->localSave.paidMultiplier : static_cast<double>(added);
        factor->SetText(ShopManager::TotalMultiplierText(total) + " <size=60%>(+" + std::to_string(added) + "X)</size>");
        show();
    });

    PopUpManager* footerTab = &in.footerTab;
    PopUpItem* item = &panel.panel;
    in.shopButton.onClick.Connect([footerTab, item, refresh] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
        footerTab->TogglePopUp(item);
        if (item->isActive()) refresh();
    });
    panel.close.onClick.Connect([footerTab] { footerTab->CloseLastPopUp(); });
    // The header's diamonds open the shop as its footer tab does (the tab is raised with it),
    // unless the tab is locked.
    Button* tab = &in.shopButton;
    in.header.diamondButton.onClick.Connect([tab] {
        if (tab->IsInteractable()) tab->onClick();
    });
    // The header's counter follows the money display's refresh.
    in.tower.OnCurrencyUpdated.Connect([header] { header->UpdateDisplay(); });
    return ShopHandles{*shop, *counter, *header, profits, multipliers};
}

// The boost's controller sits on the header's boost button, which is always shown: its time
// runs whether the panel is open or not. The panel's button asks for an advertisement; its
// reward adds the authored time.
FreeMultiplierManager* ShopBoostBuilder::WireBoost(const BoostInputs& in) {
    Button& button = in.header.boost;
    // Without its authored time the boost has nothing to give.
    if (in.records == nullptr) {
        button.object().SetActive(false);
        return nullptr;
    }
    const BoostPanel& panel = in.panel;
    auto* boost = button.object().AddComponent<FreeMultiplierManager>();
    boost->bodyText = &panel.body;
    boost->buttonText = &panel.watchCaption;
    boost->timerProgressBar = &panel.timerFill;
    boost->timerBar = &panel.timerBar;
    boost->durationOverlay = &in.header.boostOverlay;
    boost->timerText = &panel.timerText;
    boost->iconAnimator = BoostIconAnimator(button.object());

    const int32_t seconds = in.records->boostAdSeconds;
    panel.info.SetText("Tonton iklan: semua studio menghasilkan 3x lipat selama " + std::to_string(seconds / 3600) +
                       " jam.");
    // The boost grants as soon as the reward arrives.
    auto* request = panel.panel.object().AddComponent<RewardedAdRequest>();
    request->onRewardedObtained.Connect([boost, seconds] { boost->AddMultiplier(seconds); });
    in.notices.ConnectAdNotices(*request);
    panel.watch.onClick.Connect([request] {
        if (AdsLoader* loader = AdsLoader::Instance()) loader->LoadRewardedVideo(request);
    });

    PopUpManager* global = &in.globalPopUp;
    PopUpItem* item = &panel.panel;
    button.onClick.Connect([global, item] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
        global->ShowPopUp(item);
    });
    panel.close.onClick.Connect([global] { global->CloseLastPopUpToBottom(); });
    return boost;
}

} // namespace lumo
