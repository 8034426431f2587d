#pragma once
#include "platform/Color.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace lumo {

class Button;
class CurrencyDisplay;
class Image;
class Label;
class FloorHost;

// The look of one face of a hire button in one state: background picture and the button's sprite set.
struct HireButtonLook {
    std::string normalSprite;
    std::string highlightedSprite, pressedSprite, disabledSprite;
};

// A two-faced hire button for a host: the level face shows the host's level, the upgrade face the
// next level's price and buys it; the upgrade face falls back after `timerLimit` seconds untouched.
// HireHostButton (a floor's host) and HireGlobalHostButton (the roof's) derive from it with where
// their host is, its icons and how the level reads. On the button's object, which owns it.
class HireButtonFaces : public Component {
public:
    void Start() override;
    void Update() override; // the hold-to-show timer

    void SetIsShowingUpgrade(bool show) { isShowingUpgrade = show; }
    void SetTouchTimer(float seconds) { touchTimer = seconds; }
    void StartHold() { isHolding = true; }
    void ReleaseHold() { isHolding = false; }
    void PlayButtonSFX();
    virtual void ShowUpgradeButton(bool show);
    void UpdateButtons();
    void UpdateLevelButton();
    void UpdateUpgradeButton();
    bool showingUpgrade() const { return isShowingUpgrade; }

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
    float timerLimit = 5.0f; // seconds the upgrade face stays up without a touch

protected:
    HireButtonFaces();

    // The host the button hires; null while there is none to show.
    virtual const FloorHost* Host() const = 0;
    // The icon both faces show for the host in this state; empty keeps the authored one.
    virtual const std::string& HostIcon(const FloorHost& host, bool canBuy) const = 0;
    // Writes the host's level on the level face's text (not null).
    virtual void ShowLevel(Label& text, const FloorHost& host) = 0;
    // Writes the next level's price on the upgrade face's display (not null).
    virtual void ShowPrice(CurrencyDisplay& display, double price) = 0;

private:
    bool isShowingUpgrade = false;
    bool isHolding = false;     // a finger is down on the upgrade face
    float touchTimer = 0.0f;    // seconds since the last touch or change of state
    int16_t lastCondition = 0;  // 0 while the last seen state was can-buy, 1 while cannot-buy
    Color disabledColor;        // the level text's colour while the next level is out of reach
};

} // namespace lumo
