#include "scenes/WheelBuilder.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/BackKeyTargets.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "rewards/SpinRewardItem.h"
#include "rewards/SpinRewardPin.h"
#include "rewards/SpinnerManager.h"
#include "rewards/WheelBackKey.h"
#include "rewards/WheelRecord.h"
#include "scenes/HeaderFooterBuilder.h"
#include "scenes/NoticesBuilder.h"
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"
#include "services/RewardedAdRequest.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumo {
namespace {

using widgets::Picture;
using widgets::Text;
using namespace palette;

constexpr Vector2 kWheelPanelSize{680.0f, 1000.0f};
constexpr float kWheelY = 40.0f;         // the wheel's centre on the panel
constexpr float kFrameSize = 600.0f;     // the frame art, 640 drawn at this size
constexpr float kWheelSize = 525.0f;     // the wheel art inside it (560 at the frame's scale)
constexpr float kPinRadius = 246.0f;     // the pins' circle: just inside the wheel art's rim
constexpr float kPinSize = 16.0f;
// The pin's and the pointer tip's colliders overlap for about 10 degrees of the turn: more than
// the 7.2 degrees the wheel turns in a fixed step at full speed, so no pin slips past unheard.
constexpr float kPinCollider = 11.0f;
constexpr float kTipCollider = 12.0f;
// Along each slice's middle, from the rim in: the picture, a gap, then the prize text on up to two
// lines ("3X" over "4 Jam"), clear of the hub.
constexpr float kIconRadius = 196.0f;
constexpr float kIconSize = 58.0f;
constexpr Vector2 kValueSize{84.0f, 60.0f};
constexpr float kValueGap = 12.0f;       // between the picture's inner edge and the text's outer edge
constexpr float kValueRadius = kIconRadius - kIconSize / 2.0f - kValueGap - kValueSize.y / 2.0f;
constexpr int kSliceCount = 8;
constexpr float kSliceDegrees = 360.0f / kSliceCount;
constexpr Vector2 kButtonsAt{0.0f, -340.0f};
constexpr Vector2 kButtonSize{320.0f, 110.0f};
constexpr Vector2 kPrizeSize{560.0f, 620.0f};

// The prize pictures, on the slices and on the prize panel.
std::string PrizeArt(SpinRewardType type) {
    switch (type) {
    case SpinRewardType::Diamond: return "art/rewards/slice-icon-diamond.svg";
    case SpinRewardType::Profit: return "art/rewards/slice-icon-money.svg";
    case SpinRewardType::Multiplier: return "art/rewards/slice-icon-boost.svg";
    }
    return "art/rewards/slice-icon-money.svg";
}

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

Vector2 OnCircle(float radius, float degrees) {
    return {radius * std::cos(Radians(degrees)), radius * std::sin(Radians(degrees))};
}

// The wheel rests with slice `id` under the pointer when it has turned 45 x id + 22.5 degrees, so
// at rest angle 0 slice id sits at 67.5 - 45 x id degrees (the pointer stands at 90).
float SliceCentreDegrees(int id) { return 90.0f - kSliceDegrees / 2.0f - kSliceDegrees * static_cast<float>(id); }

// A wheel body: kinematic (the game sets its turn), reporting contacts with the pointer too.
Rigidbody2D& AddWheelBody(SceneObject& wheel) {
    auto* body = wheel.AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    body->SetUseFullKinematicContacts(true);
    return *body;
}

// Picture and prize text both stand with their tops to the rim, so every slice reads the same way
// from outside in, whichever half of the wheel it is on; the text sits nearer the hub than the
// picture, with a gap between them.
WheelSlice MakeSlice(SceneObject& wheel, int id) {
    const float degrees = SliceCentreDegrees(id);
    SceneObject* slice = MakeRectObject(wheel, "slice-" + std::to_string(id), {}, {kWheelSize, kWheelSize});
    Image* icon = widgets::PictureImage(*slice, "icon", OnCircle(kIconRadius, degrees), {kIconSize, kIconSize},
                                        "art/rewards/slice-icon-money.svg");
    icon->object().SetLocalRotation(degrees - 90.0f);
    Label* value = Text(*slice, "value", OnCircle(kValueRadius, degrees), kValueSize, "", 22.0f, kWarmWhite);
    value->SetWordWrap(true);
    value->object().SetLocalRotation(degrees - 90.0f);
    return WheelSlice{*slice, *icon, *value};
}

// The pins' wheel over the slices, with a pin on every border between two slices.
Rigidbody2D& MakePinWheel(SceneObject& area) {
    SceneObject* pinWheel = MakeRectObject(area, "pinWheel", {}, {kWheelSize, kWheelSize});
    Rigidbody2D& body = AddWheelBody(*pinWheel);
    for (int k = 0; k < kSliceCount; ++k) {
        const float degrees = 90.0f + kSliceDegrees * static_cast<float>(k);
        SceneObject* pin = MakeRectObject(*pinWheel, "pin-" + std::to_string(k), OnCircle(kPinRadius, degrees),
                                          {kPinSize, kPinSize});
        pin->AddComponent<CircleCollider2D>(kPinCollider)->SetTag("Pin");
    }
    return body;
}

// The pointer hangs over the top of the rim; its tip, a trigger on the pins' circle, clicks as a
// pin passes it.
SceneObject& MakePointer(SceneObject& area) {
    SceneObject* pointer = Picture(area, "pointer", {0.0f, kPinRadius + 30.0f}, {70.0f, 100.0f},
                                   "art/rewards/wheel-pointer.svg");
    SceneObject* tip = MakeRectObject(*pointer, "tip", {0.0f, -30.0f}, {12.0f, 12.0f});
    auto* collider = tip->AddComponent<CircleCollider2D>(kTipCollider);
    collider->SetTag("Pointer");
    collider->SetTrigger(true);
    return *tip;
}

// The prize: its picture, the description, and either the amount of money or a value and its
// kind ("1" "Jam", "5" "Berlian"); the claim button takes it. It comes up over the wheel, inside
// the wheel's panel (not through a stack), where the back key's prize rule finds it.
WheelPrizePanel MakePrizePanel(SceneObject& wheelPanel) {
    SceneObject* prize = MakeStretchedObject(wheelPanel, "prizePanel");
    AddImage(*prize, "", kDim); // takes the taps meant for the wheel beneath
    SceneObject* card = MakeRectObject(*prize, "card", {0.0f, 40.0f}, kPrizeSize);
    AddImage(*card, "art/ui/popup-panel.svg");
    Text(*card, "title", {0.0f, kPrizeSize.y * 0.435f}, {kPrizeSize.x - 120.0f, 50.0f}, "SELAMAT!", 34.0f, kGold);
    Image* image = widgets::PictureImage(*card, "picture", {0.0f, 130.0f}, {130.0f, 130.0f}, "art/rewards/diamond-big.svg");
    Label* description = widgets::OnPanel(Text(*card, "description", {0.0f, 25.0f}, {480.0f, 50.0f}, "", 30.0f, kPlum));
    Label* value = Text(*card, "value", {-95.0f, -50.0f}, {160.0f, 70.0f}, "", 56.0f, kGold);
    value->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);
    // The value ends at -15 and the kind starts at -5, so "10" and "Berlian" read as one line
    // around the middle and never touch.
    Label* type = Text(*card, "type", {95.0f, -50.0f}, {200.0f, 70.0f}, "", 40.0f, kGold);
    type->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    SceneObject* money = MakeRectObject(*card, "money", {0.0f, -50.0f}, {460.0f, 70.0f});
    CurrencyDisplay* amount = widgets::Money(*money, 48.0f, kGold);
    Button* claim =
        MakeButton(*card, "claim", {0.0f, -190.0f}, {260.0f, 88.0f}, "art/ui/button-green.svg", "AMBIL", 36.0f);
    prize->SetActive(false);
    return WheelPrizePanel{*prize, *image, *description, *value, *type, *amount, *claim};
}

} // namespace

// The frame, the two wheels (the art with the slices, and the pins' wheel over it), the hub and
// the pointer; under them the buttons that earn and spin a turn and the rest timer.
WheelPanel WheelBuilder::Build(PopUpManager& globalPopUp) {
    SceneObject* panel = MakeRectObject(globalPopUp.Layer(), "spinnerPanel", {}, kWheelPanelSize);
    AddImage(*panel, "art/ui/panel-wide.svg");
    Text(*panel, "title", {0.0f, 448.0f}, {500.0f, 64.0f}, "RODA KEBERUNTUNGAN", 38.0f, kGold);
    Button* close = MakeButton(*panel, "close", {296.0f, 456.0f}, {72.0f, 72.0f}, "art/ui/close.svg");
    Label* label = Text(*panel, "label", {0.0f, 372.0f}, {560.0f, 56.0f}, "MENANGKAN HADIAH!", 36.0f, kCoral);

    SceneObject* area = MakeRectObject(*panel, "wheelArea", {0.0f, kWheelY}, {kFrameSize, kFrameSize});
    Picture(*area, "frame", {}, {kFrameSize, kFrameSize}, "art/rewards/wheel-frame.svg");
    SceneObject* wheel = MakeRectObject(*area, "wheel", {}, {kWheelSize, kWheelSize});
    AddImage(*wheel, "art/rewards/wheel.svg")->raycastTarget = false;
    Rigidbody2D& wheelBody = AddWheelBody(*wheel);
    std::vector<WheelSlice> slices;
    for (int id = 0; id < kSliceCount; ++id) slices.push_back(MakeSlice(*wheel, id));
    Rigidbody2D& pinBody = MakePinWheel(*area);
    Picture(*area, "hub", {}, {120.0f, 120.0f}, "art/rewards/wheel-hub.svg");
    SceneObject& tip = MakePointer(*area);

    SceneObject* buttons = MakeRectObject(*panel, "buttons", kButtonsAt, kButtonSize);
    Button* watch = MakeButton(*buttons, "watch", {}, kButtonSize, "art/ui/button-ad.svg");
    Label* watchCaption =
        Text(watch->object(), "label", {42.0f, 4.0f}, {210.0f, 60.0f}, "PUTAR GRATIS", 26.0f, kWarmWhite);
    Button* spin = MakeButton(*buttons, "spin", {}, kButtonSize, "art/ui/button-gold.svg");
    widgets::OnPanel(Text(spin->object(), "label", {0.0f, 4.0f}, {280.0f, 60.0f}, "PUTAR!", 38.0f, kInk));
    SceneObject* timer = MakeRectObject(*buttons, "timer", {}, kButtonSize);
    AddImage(*timer, "art/ui/button-grey.svg");
    Label* timerText = Text(*timer, "text", {0.0f, 4.0f}, {280.0f, 60.0f}, "", 34.0f, kWarmWhite);
    spin->object().SetActive(false);
    timer->SetActive(false);

    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);
    return WheelPanel{*item,  *close, *label,  wheelBody, pinBody,    tip,        std::move(slices),
                      *watch, *watchCaption,   *spin,     *timer,     *timerText, MakePrizePanel(*panel)};
}

// The wheel's controller sits on the header's wheel button, which is always shown: the rest
// timer runs and a spin finishes whether the panel is open or not.
std::optional<WheelHandles> WheelBuilder::Wire(const WheelInputs& in) {
    if (in.record == nullptr) {
        in.header.wheel.object().SetActive(false);
        return std::nullopt;
    }
    const WheelPanel& panel = in.panel;
    SpinnerManager* spinner = &MakeSpinner(in);
    panel.pointer.AddComponent<SpinRewardPin>();
    auto* backKey = in.header.wheel.object().AddComponent<WheelBackKey>();
    backKey->spinner = spinner;
    backKey->prize = &panel.prize.panel;
    SceneObject* prize = &panel.prize.panel;
    spinner->onRewardObtained.Connect([prize] { prize->SetActive(true); });
    panel.prize.claim.onClick.Connect([backKey] { backKey->ClaimReward(); });
    panel.spin.onClick.Connect([spinner] { spinner->SpinWheel(); });
    // The spin is earned through the wheel's own advertisement request.
    auto* request = panel.panel.object().AddComponent<RewardedAdRequest>();
    spinner->ConnectAdRequest(*request);
    in.notices.ConnectAdNotices(*request);

    PopUpManager* global = &in.globalPopUp;
    PopUpItem* item = &panel.panel;
    // A prize drawn and not yet claimed comes up again with the panel.
    in.header.wheel.onClick.Connect([global, item, spinner, prize] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
        global->ShowPopUp(item);
        if (spinner->HasPrizeWaiting()) prize->SetActive(true);
    });
    // A turning wheel is seen to its end; at rest, closing puts it back at angle 0.
    panel.close.onClick.Connect([global, spinner] {
        if (spinner->IsTurning()) return;
        global->CloseLastPopUpToBottom();
        spinner->ResetWheel();
    });
    WireRestoredPrize(*spinner, *global, *item, *prize);
    return WheelHandles{*spinner, *backKey, *request};
}

// A prize kept from an earlier run opens the wheel with it, once the welcome back (which comes
// first) has gone and no other screen of the stack is up.
void WheelBuilder::WireRestoredPrize(SpinnerManager& spinner, PopUpManager& global, PopUpItem& item,
                                     SceneObject& prize) {
    PopUpManager* stack = &global;
    spinner.canShowRestoredPrize = [stack] {
        const WelcomeBackHooks* welcome = stack->welcomeBack;
        const bool welcomeUp =
            welcome != nullptr && (welcome->IsWelcomeBackUIShown() || welcome->IsMultiplyPopUpShown());
        return !welcomeUp && !stack->IsBusy();
    };
    PopUpItem* panel = &item;
    SceneObject* shown = &prize;
    spinner.onPrizeRestored.Connect([stack, panel, shown] {
        stack->ShowPopUp(panel);
        shown->SetActive(true);
    });
}

// The controller with its bodies, buttons, texts and prize pictures, and one slice component per
// authored slice, in wheel order.
SpinnerManager& WheelBuilder::MakeSpinner(const WheelInputs& in) {
    const WheelPanel& panel = in.panel;
    const WheelPrizePanel& prize = panel.prize;
    auto* spinner = in.header.wheel.object().AddComponent<SpinnerManager>();
    spinner->rewardWheel = &panel.wheel;
    spinner->rewardPinWheel = &panel.pinWheel;
    spinner->showAdsButton = &panel.watch;
    spinner->spinButton = &panel.spin;
    spinner->durationOverlay = &in.header.wheelOverlay;
    spinner->timerText = &panel.timerText;
    spinner->labelText = &panel.label;
    spinner->timerButton = &panel.timer;
    spinner->spinnerPopUp = &panel.panel.object();
    spinner->rewardPopUp = &prize.panel;
    spinner->diamondSprite = "art/rewards/diamond-big.svg";
    spinner->profitSprite = PrizeArt(SpinRewardType::Profit);
    spinner->multiplierSprite = "art/rewards/boost-x3.svg";
    spinner->rewardImage = &prize.image;
    spinner->rewardDescriptionText = &prize.description;
    spinner->rewardValueText = &prize.value;
    spinner->rewardTypeText = &prize.type;
    spinner->rewardMoneyText = &prize.money;
    spinner->multiplierManager = in.boost;
    spinner->diamondManager = &in.diamondCounter;
    spinner->particleScript = &in.particles;
    spinner->store = &in.store;
    const size_t count = std::min(panel.slices.size(), in.record->slices.size());
    for (size_t id = 0; id < count; ++id) {
        const WheelRecord::Slice& authored = in.record->slices[id];
        const WheelSlice& slice = panel.slices[id];
        auto* item = slice.slice.AddComponent<SpinRewardItem>();
        item->id = static_cast<int32_t>(id);
        item->chance = authored.chance;
        item->rewardType = authored.rewardType;
        item->rewardValue = authored.rewardValue;
        item->imageSprite = PrizeArt(authored.rewardType);
        item->sliceImage = &slice.icon;
        item->rewardText = &slice.value;
        spinner->rewardItems.push_back(item);
    }
    return *spinner;
}

} // namespace lumo
