#include "tower/HireHostButton.h"

#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "presentation/SfxManager.h"
#include "presentation/TutorialHooks.h"
#include "tower/FloorManager.h"
#include "tower/Helpers.h"

namespace lumo {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr const char* kDisabledTextColor = "#262825";
// While the tutorial explains hiring (step 19) its hand follows the first floor's hire button.
constexpr int32_t kHireTutorialStep = 19;
constexpr int32_t kCursorOnUpgradeFace = 9;
constexpr int32_t kCursorOnLevelFace = 2;

// The object that stands for a face: the button's, else the background's.
SceneObject* FaceObject(Button* button, Image* background) {
    if (button != nullptr) return &button->object();
    return background != nullptr ? &background->object() : nullptr;
}

void ShowFace(Button* button, Image* background, bool shown) {
    if (SceneObject* face = FaceObject(button, background)) face->SetActive(shown);
}

// A record without icons keeps the authored ones.
void SetIcon(Image* icon, const std::string& picture) {
    if (icon != nullptr && !picture.empty()) icon->SetSprite(picture);
}

} // namespace

void HireHostButton::Start() {
    if (const std::optional<Color> grey = Helpers::ParseHtmlColor(kDisabledTextColor)) disabledColor = *grey;
    ShowUpgradeButton(false);
}

void HireHostButton::Update() {
    if (!isShowingUpgrade) return;
    if (isHolding) {
        touchTimer = 0.0f;
        ShowUpgradeButton(true);
    }
    touchTimer += time().deltaTime;
    if (touchTimer < timerLimit) {
        ShowUpgradeButton(true);
        return;
    }
    isShowingUpgrade = false;
    ShowUpgradeButton(false);
    touchTimer = 0.0f;
}

void HireHostButton::PlayButtonSFX() {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
}

void HireHostButton::ShowUpgradeButton(bool show) {
    ShowFace(upgradeButton, upgradeImage, show);
    ShowFace(levelButton, levelImage, !show);
    const Floor* floor = floorManager != nullptr ? floorManager->floor : nullptr;
    TutorialHooks* tutorial = TutorialHooks::Instance();
    if (floor == nullptr || floor->order != 1 || tutorial == nullptr) return;
    if (tutorial->isTutorial() && tutorial->tutorialState() == kHireTutorialStep) {
        tutorial->MoveCursorTo(show ? kCursorOnUpgradeFace : kCursorOnLevelFace);
    }
}

void HireHostButton::UpdateButtons() {
    UpdateLevelButton();
    UpdateUpgradeButton();
}

void HireHostButton::UpdateLevelButton() {
    const FloorHost* host = floorManager != nullptr && floorManager->floor != nullptr ? floorManager->floor->host : nullptr;
    if (host == nullptr) return;
    if (levelText != nullptr) {
        if (prevLevel == 0) levelText->SetText(zeroLevel);
        if (host->level != prevLevel) {
            prevLevel = host->level;
            levelText->SetText(host->level <= 0 ? zeroLevel : nonZeroLevel + std::to_string(host->level));
        }
    }
    const bool canBuy = host->canLevelUp();
    SetIcon(levelHostIcon, canBuy ? host->availableIcon : host->unavailableIcon);
    Helpers::ApplyHireButtonLook(levelImage, levelButton, canBuy ? availableLevelState : unavailableLevelState);
    if (levelText != nullptr) levelText->SetColor(canBuy ? kWhite : disabledColor);
}

void HireHostButton::UpdateUpgradeButton() {
    const FloorHost* host = floorManager != nullptr && floorManager->floor != nullptr ? floorManager->floor->host : nullptr;
    if (host == nullptr) return;
    const double price = host->GetNextLevelUpPrice();
    if (upgradeDisplay != nullptr && price != nextLevelUpPrice) {
        upgradeDisplay->SetDisplay(price, false);
        nextLevelUpPrice = price;
    }
    const bool canBuy = host->canLevelUp();
    SetIcon(upgradeHostIcon, canBuy ? host->availableIcon : host->unavailableIcon);
    Helpers::ApplyHireButtonLook(upgradeImage, upgradeButton, canBuy ? availableUpgradeState : unavailableUpgradeState);
    if (upgradeButton != nullptr) upgradeButton->SetInteractable(canBuy);
    if (upgradeDisplay != nullptr) {
        if (upgradeDisplay->mainText != nullptr) upgradeDisplay->mainText->SetColor(kWhite);
        if (upgradeDisplay->notationText != nullptr) upgradeDisplay->notationText->SetColor(kWhite);
    }
    // A change between can-buy and cannot-buy restarts the hold-to-show timer.
    const int16_t condition = canBuy ? 0 : 1;
    if (condition != lastCondition) {
        lastCondition = condition;
        touchTimer = 0.0f;
    }
}

} // namespace lumo
