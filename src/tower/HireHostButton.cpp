#include "tower/HireHostButton.h"

#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "notation/CurrencyDisplay.h"
#include "platform/ui/Label.h"
#include "presentation/TutorialHooks.h"
#include "tower/FloorManager.h"

namespace lumo {
namespace {

// While the tutorial explains hiring (step 19) its hand follows the first floor's hire button.
constexpr int32_t kHireTutorialStep = 19;
constexpr int32_t kCursorOnUpgradeFace = 9;
constexpr int32_t kCursorOnLevelFace = 2;

} // namespace

void HireHostButton::ShowUpgradeButton(bool show) {
    HireButtonFaces::ShowUpgradeButton(show);
    const Floor* floor = floorManager != nullptr ? floorManager->floor : nullptr;
    TutorialHooks* tutorial = TutorialHooks::Instance();
    if (floor == nullptr || floor->order != 1 || tutorial == nullptr) return;
    if (tutorial->isTutorial() && tutorial->tutorialState() == kHireTutorialStep) {
        tutorial->MoveCursorTo(show ? kCursorOnUpgradeFace : kCursorOnLevelFace);
    }
}

const FloorHost* HireHostButton::Host() const {
    return floorManager != nullptr && floorManager->floor != nullptr ? floorManager->floor->host : nullptr;
}

// A record without icons keeps the authored ones.
const std::string& HireHostButton::HostIcon(const FloorHost& host, bool canBuy) const {
    return canBuy ? host.availableIcon : host.unavailableIcon;
}

// The text changes only with the level.
void HireHostButton::ShowLevel(Label& text, const FloorHost& host) {
    if (prevLevel == 0) text.SetText(zeroLevel);
    if (host.level == prevLevel) return;
    prevLevel = host.level;
    text.SetText(host.level <= 0 ? zeroLevel : nonZeroLevel + std::to_string(host.level));
}

// The display changes only with the price.
void HireHostButton::ShowPrice(CurrencyDisplay& display, double price) {
    if (price == nextLevelUpPrice) return;
    display.SetDisplay(price, false);
    nextLevelUpPrice = price;
}

} // namespace lumo
