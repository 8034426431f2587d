#include "tower/HireGlobalHostButton.h"

#include "economy/FloorHost.h"
#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "presentation/SfxManager.h"
#include "tower/GlobalHostManager.h"
#include "tower/Helpers.h"

namespace lumo {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* kDisabledTextColor = "#262825";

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

void HireGlobalHostButton::Start() { ShowUpgradeButton(false); }

void HireGlobalHostButton::Update() {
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

void HireGlobalHostButton::PlayButtonSFX() {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
}

void HireGlobalHostButton::ShowUpgradeButton(bool show) {
    ShowFace(upgradeButton, upgradeImage, show);
    ShowFace(levelButton, levelImage, !show);
}

void HireGlobalHostButton::UpdateButtons() {
    UpdateLevelButton();
    UpdateUpgradeButton();
}

void HireGlobalHostButton::UpdateLevelButton() {
    const FloorHost* host = globalHostManager != nullptr ? globalHostManager->globalHost : nullptr;
    if (host == nullptr) return;
    if (levelText != nullptr) levelText->SetText(host->level <= 0 ? "-" : "LV " + std::to_string(host->level));
    const bool canBuy = host->canLevelUp();
    SetIcon(levelHostIcon, canBuy ? availableHostSprite : unavailableHostSprite);
    Helpers::ApplyHireButtonLook(levelImage, levelButton, canBuy ? availableLevelState : unavailableLevelState);
    if (levelText != nullptr) {
        levelText->SetColor(canBuy ? kWhite : Helpers::ParseHtmlColor(kDisabledTextColor).value_or(kBlack));
    }
}

void HireGlobalHostButton::UpdateUpgradeButton() {
    const FloorHost* host = globalHostManager != nullptr ? globalHostManager->globalHost : nullptr;
    if (host == nullptr) return;
    if (upgradeDisplay != nullptr) upgradeDisplay->SetDisplay(host->GetNextLevelUpPrice(), false);
    const bool canBuy = host->canLevelUp();
    SetIcon(upgradeHostIcon, canBuy ? availableHostSprite : unavailableHostSprite);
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
