#include "scenes/HeaderFooterBuilder.h"

#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PointerEventTrigger.h"
#include "platform/ui/UiBuilders.h"
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"
#include "tutorial/FooterButtonsManager.h"

namespace lumo {
namespace {

using widgets::Picture;
using widgets::Text;

// The header art's wells, as positions from the header's centre (y up).
constexpr Vector2 kSettingsAt{-306.0f, 25.0f};
constexpr Vector2 kMoneyAt{0.0f, 23.0f};
constexpr Vector2 kMoneySize{416.0f, 72.0f};
constexpr Vector2 kDiamondsAt{287.0f, 23.0f};
constexpr Vector2 kBuyAmountAt{-276.0f, -50.0f};
constexpr Vector2 kBuyAmountSize{118.0f, 50.0f};
// The round reward buttons hang from the header's lower edge, on the right.
constexpr Vector2 kBoostAt{196.0f, -52.0f};
constexpr Vector2 kWheelAt{296.0f, -52.0f};
constexpr Vector2 kRoundButtonSize{84.0f, 84.0f};
// The time left runs across the button's lower half, above the header's lower edge (75 below its
// centre), not on the tower beneath.
constexpr Vector2 kClockAt{0.0f, -9.0f};
constexpr Vector2 kClockSize{96.0f, 28.0f};

// The footer's row: three tabs 80 apart, their centres at x -210, 10 and 230 from the footer's
// centre (the row sits 10 right of centre, over the art's wells), 100 below its top edge.
constexpr Vector2 kTabSize{140.0f, 110.0f};
constexpr float kTabSpacing = 80.0f;
constexpr float kRowLeftPadding = 20.0f;
static_assert(HeaderFooterBuilder::kTabFromTop - kTabSize.y / 2.0f > 0.0f, "the row's tabs start below its top");
static_assert(FooterButtonsManager::kRaisedY == -(HeaderFooterBuilder::kTabFromTop - HeaderFooterBuilder::kTabLift),
              "a raised tab lifts by kTabLift");

// A round reward button with the time left across its lower half; the label is switched on while
// its timer runs.
struct RoundButton {
    Button& button;
    Label& overlay;
};

RoundButton MakeRoundButton(SceneObject& header, std::string name, Vector2 at, const std::string& icon) {
    Button* button = MakeButton(header, std::move(name), at, kRoundButtonSize, icon);
    SceneObject* text = MakeRectObject(button->object(), "durationOverlay", kClockAt, kClockSize);
    Label* overlay = AddLabel(*text, "", 20.0f, palette::kWarmWhite);
    overlay->SetBold(true);
    overlay->SetWordWrap(false);
    overlay->raycastTarget = false;
    // A dark edge keeps the clock readable over the bright icon.
    overlay->shadowColor = palette::kInk;
    overlay->SetEnabled(false);
    return RoundButton{*button, *overlay};
}

// The money in the centre well: the coin sits at the left of the well, outside the row that
// centres the amount, and the amount is centred in what is right of it.
struct MoneyWell {
    CurrencyDisplay& money;
    SceneObject& coin;
};

MoneyWell MakeMoneyWell(SceneObject& header) {
    SceneObject* well = MakeRectObject(header, "money", kMoneyAt, kMoneySize);
    CurrencyDisplay* money = widgets::Money(*well, 56.0f, palette::kGold, Padding{72.0f, 12.0f, 0.0f, 0.0f});
    SceneObject* coin = Picture(*well, "coin", {-kMoneySize.x / 2.0f + 38.0f, 0.0f}, {48.0f, 48.0f}, "art/ui/coin.svg");
    coin->AddComponent<LayoutElement>()->ignoreLayout = true;
    return MoneyWell{*money, *coin};
}

// A tab of the row (the row's group places it) with its icon and the tutorial's cover over it,
// hidden; the cover takes the taps of a locked tab.
Button& Tab(SceneObject& footer, std::string name, const std::string& icon, SceneObject*& cover) {
    Button* tab = MakeButton(footer, std::move(name), {}, kTabSize, "art/ui/tab.svg");
    SceneObject* picture = MakeRectObject(tab->object(), "icon", {0.0f, 10.0f}, {72.0f, 72.0f});
    AddImage(*picture, icon)->raycastTarget = false;
    cover = &widgets::DimLayer(tab->object(), "cover")->object();
    // Its own handler of presses: without one a press on it would go on to the tab.
    cover->AddComponent<PointerEventTrigger>();
    cover->SetActive(false);
    return *tab;
}

HorizontalLayoutGroup& TabRow(SceneObject& footer) {
    auto* row = footer.AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = ChildAlignment::UpperCenter;
    row->spacing = kTabSpacing;
    row->padding = Padding{kRowLeftPadding, 0.0f, HeaderFooterBuilder::kTabFromTop - kTabSize.y / 2.0f, 0.0f};
    row->controlChildWidth = false;
    row->controlChildHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    return *row;
}

// The menu over the row: each tab raises itself (or lowers when raised) before its screen opens,
// the covers and the renovation tab's icons are the tutorial's.
FooterButtonsManager& Menu(SceneObject& footer, HorizontalLayoutGroup& row) {
    auto* menu = footer.AddComponent<FooterButtonsManager>(&row);
    menu->footerOverlay = &widgets::DimLayer(footer, "cover")->object();
    menu->footerOverlay->AddComponent<LayoutElement>()->ignoreLayout = true;
    menu->footerOverlay->SetActive(false);
    menu->prestige_0 = "art/tutorial/prestige-0.svg";
    menu->prestige_1 = "art/ui/renovation.svg";
    menu->prestige_2 = "art/tutorial/prestige-2.svg";
    return *menu;
}

} // namespace

HeaderHandles HeaderFooterBuilder::BuildHeader(SceneObject& header) {
    // The header's picture stops taps from reaching the tower scrolled beneath it.
    AddImage(header, "art/ui/header.svg");
    Button* settings = MakeButton(header, "settings", kSettingsAt, {80.0f, 80.0f}, "art/ui/settings.svg");
    const MoneyWell well = MakeMoneyWell(header);

    Label* diamonds = Text(header, "diamonds", {kDiamondsAt.x + 22.0f, kDiamondsAt.y}, {72.0f, 44.0f}, "0", 28.0f,
                           palette::kWarmWhite);
    diamonds->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);
    // The icon belongs to the counter (the tutorial shows and hides them as one), and the whole
    // counter is a button.
    Picture(diamonds->object(), "icon", {-56.0f, 0.0f}, {44.0f, 44.0f}, "art/ui/diamond.svg");
    Button* diamondButton = MakeButton(diamonds->object(), "button", {-28.0f, 0.0f}, {128.0f, 56.0f}, "");
    diamondButton->targetImage->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    diamondButton->disabledTint = {1.0f, 1.0f, 1.0f, 0.0f};
    diamondButton->pressedOffset = {};

    Button* buyAmount = MakeButton(header, "buyAmount", kBuyAmountAt, kBuyAmountSize, "art/ui/button-gold.svg");
    Label* buyAmountLabel = widgets::Caption(*buyAmount, "+1", 24.0f);
    buyAmountLabel->SetColor(palette::kInk);

    const RoundButton boost = MakeRoundButton(header, "boost", kBoostAt, "art/rewards/boost-x3.svg");
    const RoundButton wheel = MakeRoundButton(header, "wheel", kWheelAt, "art/rewards/wheel-button.svg");
    return HeaderHandles{header,        well.money,     well.coin,     *buyAmount,   *buyAmountLabel,
                         diamonds->object(), *diamonds, *diamondButton, *settings,  boost.button, boost.overlay,
                         wheel.button,  wheel.overlay};
}

FooterHandles HeaderFooterBuilder::BuildFooter(SceneObject& footer) {
    AddImage(footer, "art/ui/footer.svg");
    HorizontalLayoutGroup& row = TabRow(footer);
    SceneObject* covers[3] = {};
    Button& info = Tab(footer, "info", "art/ui/info.svg", covers[0]);
    Button& shop = Tab(footer, "shop", "art/ui/shop.svg", covers[1]);
    Button& renovation = Tab(footer, "renovation", "art/ui/renovation.svg", covers[2]);
    FooterButtonsManager& menu = Menu(footer, row);
    menu.infoButton = &info;
    menu.shopButton = &shop;
    menu.prestigeButton = &renovation;
    menu.infoOverlay = covers[0];
    menu.shopOverlay = covers[1];
    menu.prestigeOverlay = covers[2];
    menu.prestigeIcon = renovation.object().FindChild("icon")->GetComponent<Image>();
    FooterButtonsManager* raise = &menu;
    for (Button* tab : {&info, &shop, &renovation}) {
        SceneObject* object = &tab->object();
        tab->onClick.Connect([raise, object] { raise->ToggleButton(*object); });
    }
    // Laid out now, so the tabs stand in their row before the first frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(footer);
    return FooterHandles{info, shop, renovation, menu, footer};
}

void HeaderFooterBuilder::LowerTabsOnClose(const FooterHandles& footer, std::initializer_list<Button*> closes) {
    FooterButtonsManager* menu = &footer.menu;
    for (Button* close : closes) {
        if (close != nullptr) close->onClick.Connect([menu] { menu->DeactivateAllButton(); });
    }
}

} // namespace lumo
