// The header: settings on the left, the money in the centre well, the diamonds on the right, and
// below them the tower-wide buy-amount button on the left and the x3 boost and lucky-wheel
// buttons on the right.
#include "scenes/PlayScene.h"

#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UiBuilders.h"

namespace lumo {
namespace {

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
// The stars held, between the buy amount and the reward buttons.
constexpr Vector2 kRatingAt{-112.0f, -50.0f};
constexpr Vector2 kRatingSize{170.0f, 60.0f};

// A round reward button with the time left across its foot; the label is switched on while its
// timer runs.
Button* RoundButton(SceneObject& header, std::string name, Vector2 at, const std::string& icon, Label** overlay) {
    Button* button = MakeButton(header, std::move(name), at, kRoundButtonSize, icon);
    SceneObject* text = MakeRectObject(button->object(), "durationOverlay", {0.0f, -34.0f}, {110.0f, 28.0f});
    *overlay = AddLabel(*text, "", 20.0f, PlayScene::kWarmWhite);
    (*overlay)->SetBold(true);
    (*overlay)->SetWordWrap(false);
    (*overlay)->raycastTarget = false;
    // A dark edge keeps the clock readable over the bright icon.
    (*overlay)->shadowColor = PlayScene::kInk;
    (*overlay)->SetEnabled(false);
    return button;
}

} // namespace

void PlayScene::BuildHeader() {
    parts.header = MakeRectObject(*parts.root, "header", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f},
                                  {0.0f, kHeaderHeight});
    // The header's picture stops taps from reaching the tower scrolled beneath it.
    AddImage(*parts.header, "art/ui/header.svg");

    parts.settingsButton = MakeButton(*parts.header, "settings", kSettingsAt, {80.0f, 80.0f}, "art/ui/settings.svg");

    SceneObject* money = MakeRectObject(*parts.header, "money", kMoneyAt, kMoneySize);
    parts.money = Money(*money, 56.0f, kGold);
    // The coin sits at the left of the well, outside the row that centres the amount.
    SceneObject* coin = Picture(*money, "coin", {-kMoneySize.x / 2.0f + 38.0f, 0.0f}, {48.0f, 48.0f}, "art/ui/coin.svg");
    coin->AddComponent<LayoutElement>()->ignoreLayout = true;
    // Leave the coin its room: the amount is centred in what is right of it.
    money->GetComponent<HorizontalLayoutGroup>()->padding = Padding{72.0f, 12.0f, 0.0f, 0.0f};

    Picture(*parts.header, "diamondIcon", {kDiamondsAt.x - 34.0f, kDiamondsAt.y}, {44.0f, 44.0f},
            "art/ui/diamond.svg");
    parts.diamonds = Text(*parts.header, "diamonds", {kDiamondsAt.x + 22.0f, kDiamondsAt.y}, {72.0f, 44.0f}, "0",
                          28.0f, kWarmWhite);
    parts.diamonds->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);

    Button* buyAmount = MakeButton(*parts.header, "buyAmount", kBuyAmountAt, kBuyAmountSize, "art/ui/button-gold.svg",
                                   "+1", 24.0f);
    parts.buyAmountLabel = buyAmount->object().FindChild("label")->GetComponent<Label>();
    parts.buyAmountLabel->SetColor(kInk);
    BuildRewardButtons();
    BuildRatingReadOut();
}

// The star badge: the star, and beside it the renovation action's read-out ("RATING" over the count).
void PlayScene::BuildRatingReadOut() {
    SceneObject* badge = MakeRectObject(*parts.header, "rating", kRatingAt, kRatingSize);
    Picture(*badge, "star", {-kRatingSize.x / 2.0f + 24.0f, 0.0f}, {44.0f, 44.0f}, "art/ui/sprites/rating_star.svg");
    Label* text = Text(*badge, "text", {24.0f, 0.0f}, {kRatingSize.x - 48.0f, kRatingSize.y}, "RATING\n<size=200%>0</size>",
                       14.0f, kWarmWhite);
    text->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    text->shadowColor = kInk;
    parts.renovation.ratingReadOut = text;
}

void PlayScene::BuildRewardButtons() {
    RewardParts& r = parts.rewards;
    r.boostButton = RoundButton(*parts.header, "boost", kBoostAt, "art/rewards/boost-x3.svg", &r.boostOverlay);
    r.wheelButton = RoundButton(*parts.header, "wheel", kWheelAt, "art/rewards/wheel-button.svg", &r.wheelOverlay);
}

} // namespace lumo
