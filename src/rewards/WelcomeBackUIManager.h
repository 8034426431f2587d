#pragma once
#include "platform/scene/Reaction.h"
#include "presentation/BackKeyTargets.h"
#include "services/GameEventListener.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lumo {

class CurrencyDisplay;
class DataManager;
class Label;
class ParticleScript;
class PopUpItem;
class PopUpManager;
class SceneObject;

// The welcome-back screen: when the player returns, it shows how long they were away and what the
// studios earned meanwhile, offers x2 for diamonds or x5 for a rewarded advertisement, and closes
// with a coin shower. Listens for the tower's resume event; the play scene owns it and wires its
// buttons, its advertisement request and the back key (through WelcomeBackHooks).
class WelcomeBackUIManager : public GameEventListener, public WelcomeBackHooks {
public:
    // Offers the screen at start-up when earnings wait, then tells the tutorial the check is done.
    void Start() override;
    // The resume event: offers the screen again when earnings wait and the tutorial is not shown.
    void OnEventRaised() override;

    void SetWelcomeText();
    void HidePopUp() override;
    void ClaimReward() override;
    void ProfitX2();
    void ShowAd();
    void ShowVideoNetworkAd();
    void GetRewardFromAd();
    void GetRewardFromVideoNetworkAd();
    void CloseAd();
    void ProfitX5();
    void DebugProfitX5();

    // What the back key and the pop-up stacks ask.
    bool WelcomeBackCondition() const override;
    void onHasSave() override { onHasSaveReaction.Invoke(); }
    bool IsWelcomeBackUIShown() const override;
    bool IsMultiplyPopUpShown() const override;

    // "1 Hari 1 Jam " for 90,000 seconds: each part above zero with its word and a blank, the
    // seconds last without one; "" for 0.
    static std::string TimeAwayText(int32_t seconds);
    // The coin shower's length for an absence: 0.75 s up to half an hour, 1 s up to six hours,
    // 2 s up to a day, 3 s beyond.
    static float CoinShowerSeconds(int32_t secondsAway);

    SceneObject* welcomeBackUI = nullptr;      // the panel; carries its PopUpItem
    SceneObject* multiplyPopUp = nullptr;      // the result panel after a granted multiplication
    Label* timeText = nullptr;                 // time away
    CurrencyDisplay* moneyText = nullptr;      // offline profit x1
    CurrencyDisplay* moneyTextX5 = nullptr;    // x5, the advertisement offer
    CurrencyDisplay* moneyTextX2 = nullptr;    // x2, the diamond offer
    CurrencyDisplay* moneyResultText = nullptr; // the multiplied total on the result panel
    PopUpManager* parentPopUp = nullptr;       // the stack holding both panels
    PopUpManager* phoneUIPopUp = nullptr;      // nothing is offered while this stack shows anything
    SceneObject* topBar = nullptr;             // straightened while the panel leaves
    int32_t diamondCost = 0;                   // diamonds the x2 offer charges
    bool hasSave = false;                      // the screen was offered at start-up
    bool checkDataFinished = false;            // the start-up check has run
    // Fired by onHasSave(): the scene shows welcomeBackUI through parentPopUp and calls SetWelcomeText.
    Reaction<> onHasSaveReaction;
    Reaction<> onMultiplySuccess;  // shows multiplyPopUp
    Reaction<> OnDiamondNotEnough; // the notice that diamonds are short
    Reaction<> onBeginWatchAd;     // starts the rewarded advertisement
    Reaction<> onGetRewardFromAd;  // kept for the layout; nothing fires it
    Reaction<> onNotFinishWatchAd; // the notice that the advertisement was not watched to the end
    bool watchedAd = false;        // the advertisement's reward arrived
    bool isMultiplySuccess = false; // a multiplication waits to be claimed
    double profitWhileOffline = 0.0; // offline profit captured when an advertisement was asked for
    double profitMultiplied = 0.0;   // the extra amount ClaimReward credits
    bool isDebug = false;            // set by the scene; not read
    ParticleScript* particleScript = nullptr; // the coin shower on closing; null: none
    int32_t timePassed = -1;         // seconds away, copied when the coins are played

    // Whether the primary network holds a loaded rewarded advertisement (the scene asks the
    // adapter); null: none is ever loaded.
    std::function<bool()> rewardedAdLoaded;
    // Whether the tutorial's layer is shown; null: no tutorial layer.
    std::function<bool()> tutorialCanvasShown;
    // Hands over to the tutorial after the coins, while the tutorial runs; null: nothing to call.
    std::function<void()> tutorialInitiate;

    static constexpr float kLeaveDistance = 1280.0f;  // the panel leaves upwards by a screen height
    static constexpr float kLeaveSeconds = 0.1f;
    static constexpr float kLeaveDelay = 0.1f;
    static constexpr float kStraightenSeconds = 0.05f; // the top bar's rotation back to 0

private:
    static DataManager* Data();
    static double OfflineProfit();
    // The panel slid away: hidden through its stack, the top bar and the panel back at rest.
    void FinishLeaving(float topBarRotation);
    // After a close or a claim: the coins, forgetting the absence, and the tutorial's turn.
    void PlayClosingSequence();
    Routine InitiateTutorialAfter(float seconds);
    static PopUpItem* ItemOf(SceneObject* panel);
    static void Show(CurrencyDisplay* display, double amount);
};

} // namespace lumo
