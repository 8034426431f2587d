#pragma once
#include "platform/scene/Component.h"
#include "tower/HireHostButton.h"

#include <string>

namespace lumo {

class Button;
class CurrencyDisplay;
class GlobalHostManager;
class Image;
class Label;

// The roof's two-faced hire button for the global host: the level face shows the global host's
// level, the upgrade face the next level's price and buys it; the upgrade face falls back after
// `timerLimit` seconds untouched. On the button's object on the roof; the global host controller
// refreshes it every frame.
class HireGlobalHostButton : public Component {
public:
    void Start() override;
    void Update() override; // the hold-to-show timer

    void SetIsShowingUpgrade(bool show) { isShowingUpgrade = show; }
    void SetTouchTimer(float seconds) { touchTimer = seconds; }
    void StartHold() { isHolding = true; }
    void ReleaseHold() { isHolding = false; }
    void PlayButtonSFX();
    void ShowUpgradeButton(bool show);
    void UpdateButtons();
    void UpdateLevelButton();
    void UpdateUpgradeButton();
    bool showingUpgrade() const { return isShowingUpgrade; }

    GlobalHostManager* globalHostManager = nullptr;
    Image* levelImage = nullptr;
    Button* levelButton = nullptr;
    Image* levelHostIcon = nullptr;
    Label* levelText = nullptr;
    Image* upgradeImage = nullptr;
    Button* upgradeButton = nullptr;
    Image* upgradeHostIcon = nullptr;
    CurrencyDisplay* upgradeDisplay = nullptr;
    HireButtonLook unavailableLevelState, availableLevelState;
    HireButtonLook unavailableUpgradeState, availableUpgradeState;
    std::string unavailableHostSprite; // the global host's icon while its next level is out of reach
    std::string availableHostSprite;
    float timerLimit = 5.0f;           // seconds the upgrade face stays up without a touch

private:
    bool isShowingUpgrade = false;
    bool isHolding = false;   // a finger is down on the upgrade face
    float touchTimer = 0.0f;  // seconds since the last touch or change of state
    int16_t lastCondition = 0; // 0 while the last seen state was can-buy, 1 while cannot-buy
};

} // namespace lumo
