#pragma once

namespace lumo {

class Button;
class CurrencyDisplay;
class GameEvent;
class Label;
class MobileAdsScript;
class ParticleScript;
class PopUpItem;
class PopUpManager;
class RewardRecords;
class SceneObject;
class WelcomeBackUIManager;
struct PopUpStacks;
struct RewardNotices;

// The welcome back's two panels on its own stack.
struct WelcomePanels {
    PopUpItem& welcome;
    Label& time;
    CurrencyDisplay& money;
    CurrencyDisplay& moneyX2;
    CurrencyDisplay& moneyX5;
    Label& x2Price;
    Button& x2;
    Button& x5;
    Button& claim;
    PopUpItem& multiply;           // the result of a multiplication
    CurrencyDisplay& multiplyResult;
    Button& multiplyClaim;
};

struct WelcomeInputs {
    const WelcomePanels& panels;
    const RewardRecords* records;  // null: no welcome back
    SceneObject& holder;           // the services object (always active)
    SceneObject& header;           // hidden while the welcome back is up
    const PopUpStacks& stacks;
    const RewardNotices& notices;
    GameEvent& resume;             // the tower came back from a pause
    GameEvent& diamondsShort;
    MobileAdsScript& mobileAds;
    ParticleScript& particles;
};

// Lays out the welcome-back panel (the time away, what the studios earned meanwhile and the
// offers to multiply it) and the result panel that follows a multiplication, and wires the
// controller that shows them when the tower resumes.
class WelcomeBackBuilder {
public:
    static WelcomePanels Build(PopUpManager& welcomePopUp);
    // The controller, or null without the records.
    static WelcomeBackUIManager* Wire(const WelcomeInputs& in);

private:
    static void WireButtons(const WelcomeInputs& in, WelcomeBackUIManager& welcome);
};

} // namespace lumo
