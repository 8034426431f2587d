#pragma once
#include "platform/Color.h"
#include "platform/scene/Component.h"

#include <string>

namespace lumo {

class Button;
class CurrencyDisplay;
class FloorManager;
class Image;
class Label;

// The look of one face of a hire button in one state: background picture and the button's sprite set.
struct HireButtonLook {
    std::string normalSprite;
    std::string highlightedSprite, pressedSprite, disabledSprite;
};

// A floor's two-faced hire button: the level face shows the host's level, the upgrade face the
// next level's price and buys it; the upgrade face falls back after `timerLimit` seconds untouched.
// On the button's object in the floor; the floor view refreshes it.
class HireHostButton : public Component {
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

    FloorManager* floorManager = nullptr;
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
    float timerLimit = 5.0f;

    // The helper may add private members below; the public interface is the contract.
private:
    bool isShowingUpgrade = false;
    bool isHolding = false;
    float touchTimer = 0.0f;
    int16_t lastCondition = 0;
    Color disabledColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::string zeroLevel = "-";
    std::string nonZeroLevel = "LV ";
    int32_t prevLevel = 0;
    double nextLevelUpPrice = 0.0;
};

} // namespace lumo
