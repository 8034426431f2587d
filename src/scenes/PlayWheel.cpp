// The lucky wheel's panel (the header's wheel button): eight slices on a wheel that turns on two
// rigid bodies, pins on its rim that click against the pointer, the buttons that earn and spin a
// turn and the rest timer; and the prize panel that comes up when the wheel stops.
#include "scenes/PlayScene.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "rewards/SpinRewardItem.h"
#include "rewards/SpinRewardPin.h"
#include "rewards/SpinnerManager.h"
#include "services/RewardedAdRequest.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumo {
namespace {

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
constexpr float kIconRadius = 196.0f;    // slice pictures near the rim, their prize texts nearer the hub
constexpr float kValueRadius = 118.0f;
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

// What the back key asks of the wheel. The prize panel lies inside the wheel's panel, not on a
// stack, so taking the prize by the back key also puts the panel away, as its claim button does.
class WheelBackKey : public Component, public SpinnerTarget {
public:
    bool IsRewardPopUpShown() const override { return spinner->IsRewardPopUpShown(); }
    bool IsSpinnerPopUpShown() const override { return spinner->IsSpinnerPopUpShown(); }
    void ClaimReward() override {
        spinner->ClaimReward();
        prize->SetActive(false);
    }
    void ResetWheel() override { spinner->ResetWheel(); }

    SpinnerManager* spinner = nullptr;
    SceneObject* prize = nullptr; // the prize panel
};

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

Vector2 OnCircle(float radius, float degrees) {
    return {radius * std::cos(Radians(degrees)), radius * std::sin(Radians(degrees))};
}

// The wheel rests with slice `id` under the pointer when it has turned 45 x id + 22.5 degrees, so
// at rest angle 0 slice id sits at 67.5 - 45 x id degrees (the pointer stands at 90).
float SliceCentreDegrees(int id) { return 90.0f - kSliceDegrees / 2.0f - kSliceDegrees * static_cast<float>(id); }

// A wheel body: kinematic (the game sets its turn), reporting contacts with the pointer too.
Rigidbody2D* AddWheelBody(SceneObject& wheel) {
    auto* body = wheel.AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    body->SetUseFullKinematicContacts(true);
    return body;
}

} // namespace

void PlayScene::BuildWheelPanel() {
    RewardParts& r = parts.rewards;
    SceneObject* panel = MakeRectObject(parts.globalPopUp->Layer(), "spinnerPanel", {}, kWheelPanelSize);
    AddImage(*panel, "art/ui/panel-wide.svg");
    Text(*panel, "title", {0.0f, 448.0f}, {500.0f, 64.0f}, "RODA KEBERUNTUNGAN", 38.0f, kGold);
    r.wheelClose = MakeButton(*panel, "close", {296.0f, 456.0f}, {72.0f, 72.0f}, "art/ui/close.svg");
    r.wheelLabel = Text(*panel, "label", {0.0f, 372.0f}, {560.0f, 56.0f}, "MENANGKAN HADIAH!", 36.0f, kCoral);
    BuildWheelParts(*panel);

    SceneObject* buttons = MakeRectObject(*panel, "buttons", kButtonsAt, kButtonSize);
    r.wheelWatch.button = MakeButton(*buttons, "watch", {}, kButtonSize, "art/ui/button-ad.svg");
    r.wheelWatch.caption =
        Text(r.wheelWatch.button->object(), "label", {42.0f, 4.0f}, {210.0f, 60.0f}, "PUTAR GRATIS", 26.0f, kWarmWhite);
    r.spin.button = MakeButton(*buttons, "spin", {}, kButtonSize, "art/ui/button-gold.svg");
    r.spin.caption = Text(r.spin.button->object(), "label", {0.0f, 4.0f}, {280.0f, 60.0f}, "PUTAR!", 38.0f, kInk);
    r.spin.caption->shadowColor.reset();
    r.wheelTimer = MakeRectObject(*buttons, "timer", {}, kButtonSize);
    AddImage(*r.wheelTimer, "art/ui/button-grey.svg");
    r.wheelTimerText = Text(*r.wheelTimer, "text", {0.0f, 4.0f}, {280.0f, 60.0f}, "", 34.0f, kWarmWhite);
    r.spin.button->object().SetActive(false);
    r.wheelTimer->SetActive(false);

    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);
    r.wheelPanel = item;
}

// The frame, the two wheels (the art with the slices, and the pins' wheel over it), the hub and
// the pointer. The pointer's tip is a trigger on the pins' circle: a pin passing it clicks.
void PlayScene::BuildWheelParts(SceneObject& panel) {
    RewardParts& r = parts.rewards;
    SceneObject* area = MakeRectObject(panel, "wheelArea", {0.0f, kWheelY}, {kFrameSize, kFrameSize});
    Picture(*area, "frame", {}, {kFrameSize, kFrameSize}, "art/rewards/wheel-frame.svg");

    r.rewardWheel = MakeRectObject(*area, "wheel", {}, {kWheelSize, kWheelSize});
    AddImage(*r.rewardWheel, "art/rewards/wheel.svg")->raycastTarget = false;
    AddWheelBody(*r.rewardWheel);
    for (int id = 0; id < kSliceCount; ++id) {
        const float degrees = SliceCentreDegrees(id);
        SliceParts slice;
        slice.slice = MakeRectObject(*r.rewardWheel, "slice-" + std::to_string(id), {}, {kWheelSize, kWheelSize});
        // The picture stands upright on the slice's middle near the rim; the prize text runs along
        // the middle from the hub outwards, where a slice has room for "3X 2 Jam".
        SceneObject* icon = Picture(*slice.slice, "icon", OnCircle(kIconRadius, degrees), {58.0f, 58.0f},
                                    "art/rewards/slice-icon-money.svg");
        icon->SetLocalRotation(degrees - 90.0f);
        slice.icon = icon->GetComponent<Image>();
        slice.value = Text(*slice.slice, "value", OnCircle(kValueRadius, degrees), {112.0f, 36.0f}, "", 24.0f,
                           kWarmWhite);
        slice.value->object().SetLocalRotation(degrees);
        r.slices.push_back(slice);
    }

    r.rewardPinWheel = MakeRectObject(*area, "pinWheel", {}, {kWheelSize, kWheelSize});
    AddWheelBody(*r.rewardPinWheel);
    for (int k = 0; k < kSliceCount; ++k) {
        // A pin on every border between two slices.
        const float degrees = 90.0f + kSliceDegrees * static_cast<float>(k);
        SceneObject* pin = MakeRectObject(*r.rewardPinWheel, "pin-" + std::to_string(k), OnCircle(kPinRadius, degrees),
                                          {kPinSize, kPinSize});
        pin->AddComponent<CircleCollider2D>(kPinCollider)->SetTag("Pin");
        r.pins.push_back(pin);
    }

    Picture(*area, "hub", {}, {120.0f, 120.0f}, "art/rewards/wheel-hub.svg");
    // The pointer hangs over the top of the rim; its tip reaches down to the pins' circle.
    SceneObject* pointer = Picture(*area, "pointer", {0.0f, kPinRadius + 30.0f}, {70.0f, 100.0f},
                                   "art/rewards/wheel-pointer.svg");
    r.pointer = MakeRectObject(*pointer, "tip", {0.0f, -30.0f}, {12.0f, 12.0f});
    auto* tip = r.pointer->AddComponent<CircleCollider2D>(kTipCollider);
    tip->SetTag("Pointer");
    tip->SetTrigger(true);
}

// The prize: its picture, the description, and either the amount of money or a value and its
// kind ("1" "Jam", "5" "Berlian"); the claim button takes it. It comes up over the wheel, inside
// the wheel's panel (not through a stack), where the back key's prize rule finds it.
void PlayScene::BuildPrizePanel() {
    RewardParts& r = parts.rewards;
    SceneObject& wheelPanel = r.wheelPanel->object();
    r.prizePanel = MakeStretchedObject(wheelPanel, "prizePanel");
    AddImage(*r.prizePanel, "", kDim); // takes the taps meant for the wheel beneath
    SceneObject* card = MakeRectObject(*r.prizePanel, "card", {0.0f, 40.0f}, kPrizeSize);
    AddImage(*card, "art/ui/popup-panel.svg");
    Text(*card, "title", {0.0f, kPrizeSize.y * 0.435f}, {kPrizeSize.x - 120.0f, 50.0f}, "SELAMAT!", 34.0f, kGold);
    r.prizeImage = Picture(*card, "picture", {0.0f, 130.0f}, {130.0f, 130.0f}, "art/rewards/diamond-big.svg")
                       ->GetComponent<Image>();
    r.prizeDescription = Text(*card, "description", {0.0f, 25.0f}, {480.0f, 50.0f}, "", 30.0f, kPlum);
    r.prizeDescription->shadowColor.reset();
    r.prizeValue = Text(*card, "value", {-45.0f, -50.0f}, {160.0f, 70.0f}, "", 56.0f, kGold);
    r.prizeValue->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);
    r.prizeType = Text(*card, "type", {85.0f, -50.0f}, {200.0f, 70.0f}, "", 40.0f, kGold);
    r.prizeType->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    SceneObject* money = MakeRectObject(*card, "money", {0.0f, -50.0f}, {460.0f, 70.0f});
    r.prizeMoney = Money(*money, 48.0f, kGold);
    r.prizeClaim =
        MakeButton(*card, "claim", {0.0f, -190.0f}, {260.0f, 88.0f}, "art/ui/button-green.svg", "AMBIL", 36.0f);
    r.prizePanel->SetActive(false);
}

// The wheel's controller sits on the header's wheel button, which is always shown: the rest
// timer runs and a spin finishes whether the panel is open or not.
void PlayScene::WireWheel() {
    RewardParts& r = parts.rewards;
    if (!wheelRecord) {
        r.wheelButton->object().SetActive(false);
        return;
    }
    SpinnerManager* spinner = MakeSpinner();
    r.pointer->AddComponent<SpinRewardPin>();
    auto* backKey = r.wheelButton->object().AddComponent<WheelBackKey>();
    backKey->spinner = spinner;
    backKey->prize = r.prizePanel;
    r.wheelBackKey = backKey;
    SceneObject* prize = r.prizePanel;
    spinner->onRewardObtained.Connect([prize] { prize->SetActive(true); });
    r.prizeClaim->onClick.Connect([backKey] { backKey->ClaimReward(); });
    r.spin.button->onClick.Connect([spinner] { spinner->SpinWheel(); });
    // The spin is earned through the wheel's own advertisement request.
    auto* request = r.wheelPanel->object().AddComponent<RewardedAdRequest>();
    spinner->ConnectAdRequest(*request);
    ConnectAdNotices(*request);

    PopUpManager* global = parts.globalPopUp;
    PopUpItem* panel = r.wheelPanel;
    r.wheelButton->onClick.Connect([global, panel] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
        global->ShowPopUp(panel);
    });
    // A turning wheel is seen to its end; at rest, closing puts it back at angle 0.
    r.wheelClose->onClick.Connect([global, spinner] {
        if (spinner->isSpinning) return;
        global->CloseLastPopUpToBottom();
        spinner->ResetWheel();
    });
}

// The controller with its bodies, buttons, texts and prize pictures, and one slice component per
// authored slice, in wheel order.
SpinnerManager* PlayScene::MakeSpinner() {
    RewardParts& r = parts.rewards;
    auto* spinner = r.wheelButton->object().AddComponent<SpinnerManager>();
    r.spinner = spinner;
    spinner->rewardWheel = r.rewardWheel->GetComponent<Rigidbody2D>();
    spinner->rewardPinWheel = r.rewardPinWheel->GetComponent<Rigidbody2D>();
    spinner->showAdsButton = r.wheelWatch.button;
    spinner->spinButton = r.spin.button;
    spinner->durationOverlay = r.wheelOverlay;
    spinner->timerText = r.wheelTimerText;
    spinner->labelText = r.wheelLabel;
    spinner->timerButton = r.wheelTimer;
    spinner->spinnerPopUp = &r.wheelPanel->object();
    spinner->rewardPopUp = r.prizePanel;
    spinner->diamondSprite = "art/rewards/diamond-big.svg";
    spinner->profitSprite = PrizeArt(SpinRewardType::Profit);
    spinner->multiplierSprite = "art/rewards/boost-x3.svg";
    spinner->rewardImage = r.prizeImage;
    spinner->rewardDescriptionText = r.prizeDescription;
    spinner->rewardValueText = r.prizeValue;
    spinner->rewardTypeText = r.prizeType;
    spinner->rewardMoneyText = r.prizeMoney;
    spinner->multiplierManager = r.boost;
    spinner->diamondManager = r.diamondCounter;
    spinner->particleScript = r.particles;
    const size_t count = std::min(r.slices.size(), wheelRecord->slices.size());
    for (size_t id = 0; id < count; ++id) {
        const WheelRecord::Slice& authored = wheelRecord->slices[id];
        auto* item = r.slices[id].slice->AddComponent<SpinRewardItem>();
        item->id = static_cast<int32_t>(id);
        item->chance = authored.chance;
        item->rewardType = authored.rewardType;
        item->rewardValue = authored.rewardValue;
        item->imageSprite = PrizeArt(authored.rewardType);
        item->sliceImage = r.slices[id].icon;
        item->rewardText = r.slices[id].value;
        spinner->rewardItems.push_back(item);
    }
    return spinner;
}

} // namespace lumo
