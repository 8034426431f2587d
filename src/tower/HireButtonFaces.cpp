/*
 * Switches a hire button between its level face and its upgrade face, and refreshes both from the
 * host the derived class supplies. While isShowingUpgrade is set, Update adds frame time to
 * touchTimer and returns to the level face once timerLimit is reached; a hold restarts the count
 * each frame. Refreshing can restart it too, when the host changes between can-buy and cannot-buy.
 */
#include "tower/HireButtonFaces.h"

#include "economy/FloorHost.h"
#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "presentation/SfxManager.h"
#include "tower/Helpers.h"

namespace lumo {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* kDisabledTextColor = "#262825";

// A face is its button's object, else its background's.
void ShowFace(Button* button, Image* background, bool shown) {
    if (button != nullptr) {
        button->object().SetActive(shown);
    } else if (background != nullptr) {
        background->object().SetActive(shown);
    }
}

void SetIcon(Image* icon, const std::string& picture) {
    if (icon != nullptr && !picture.empty()) icon->SetSprite(picture);
}

} // namespace

// The grey is known from the start, so a button refreshed while hidden, before its own Start, has it too.
HireButtonFaces::HireButtonFaces() : disabledColor(Helpers::ParseHtmlColor(kDisabledTextColor).value_or(kBlack)) {}

// Leaves isShowingUpgrade alone: if it is already set, the next Update brings the upgrade face
// back.
void HireButtonFaces::Start() { ShowUpgradeButton(false); }

void HireButtonFaces::Update() {
    if (!isShowingUpgrade) return;
    if (isHolding) {
        touchTimer = 0.0f;
        ShowUpgradeButton(true);
    }
    touchTimer += time().deltaTime;
    if (touchTimer < timerLimit) {
        // Repeated each frame, so setting isShowingUpgrade is enough to bring the face up at the
        // next Update.
        ShowUpgradeButton(true);
        return;
    }
    isShowingUpgrade = false;
    ShowUpgradeButton(false);
    // SetIsShowingUpgrade does not touch the timer, so it is cleared here to give the next showing
    // its full time.
    touchTimer = 0.0f;
}

void HireButtonFaces::PlayButtonSFX() {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
}

void HireButtonFaces::ShowUpgradeButton(bool show) {
    ShowFace(upgradeButton, upgradeImage, show);
    ShowFace(levelButton, levelImage, !show);
}

void HireButtonFaces::UpdateButtons() {
    UpdateLevelButton();
    UpdateUpgradeButton();
}

void HireButtonFaces::UpdateLevelButton() {
    const FloorHost* host = Host();
    if (host == nullptr) return;
    if (levelText != nullptr) ShowLevel(*levelText, *host);
    const bool canBuy = host->canLevelUp();
    SetIcon(levelHostIcon, HostIcon(*host, canBuy));
    // Only the look and the text colour tell that the level is out of reach; this button is not
    // made uninteractable, unlike the upgrade button.
    Helpers::ApplyHireButtonLook(levelImage, levelButton, canBuy ? availableLevelState : unavailableLevelState);
    if (levelText != nullptr) levelText->SetColor(canBuy ? kWhite : disabledColor);
}

void HireButtonFaces::UpdateUpgradeButton() {
    const FloorHost* host = Host();
    if (host == nullptr) return;
    if (upgradeDisplay != nullptr) ShowPrice(*upgradeDisplay, host->GetNextLevelUpPrice());
    const bool canBuy = host->canLevelUp();
    SetIcon(upgradeHostIcon, HostIcon(*host, canBuy));
    Helpers::ApplyHireButtonLook(upgradeImage, upgradeButton, canBuy ? availableUpgradeState : unavailableUpgradeState);
    if (upgradeButton != nullptr) upgradeButton->SetInteractable(canBuy);
    if (upgradeDisplay != nullptr) {
        if (upgradeDisplay->mainText != nullptr) upgradeDisplay->mainText->SetColor(kWhite);
        if (upgradeDisplay->notationText != nullptr) upgradeDisplay->notationText->SetColor(kWhite);
    }
    // A change between can-buy and cannot-buy restarts the hold-to-show timer.
    const int16_t condition = canBuy ? 0 : 1;
    // Restarts only on a change, because the refresh may run every frame: an unconditional reset
    // would keep the timer from reaching timerLimit. lastCondition starts at 0, so a first refresh
    // with cannot-buy counts as a change.
    if (condition != lastCondition) {
        lastCondition = condition;
        touchTimer = 0.0f;
    }
}

} // namespace lumo
