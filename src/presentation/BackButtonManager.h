#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

#include <cstdint>
#include <functional>

namespace lumo {

class DroneTarget;
class FooterButtonsTarget;
class PopUpManager;
class SceneObject;
class SpinnerTarget;
class UiSystem;
class WelcomeBackHooks;

// Turns the device's back key into closing the topmost open thing, by a fixed order of checks,
// and fires onBackButtonPress when nothing is open. One per play scene, on its interface root;
// reachable through Instance() once it has started. Every screen it reaches is optional: a null
// field means that screen is not in the scene and its rule is skipped.
class BackButtonManager : public Component {
public:
    // The manager that started last; null before that and after it is destroyed.
    static BackButtonManager* Instance() { return current; }

    // The back key went down: carries out the first rule that applies.
    void HandleBackKey();
    void CloseFooterTabPopUp();
    // Saves the game, then ends the program (for a confirmation that onBackButtonPress opens).
    void QuitApplication();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    PopUpManager* phoneUIPopUp = nullptr;
    PopUpManager* footerTabPopUp = nullptr;
    PopUpManager* globalPopUp = nullptr;
    PopUpManager* childPopUp = nullptr;
    SceneObject* prestigeConfirmPanel = nullptr; // the renovation confirmation panel
    SceneObject* gotRatingPanel = nullptr;       // shown after a renovation has brought stars
    FooterButtonsTarget* footerButtonsManager = nullptr;
    WelcomeBackHooks* welcomeUIManager = nullptr;
    SpinnerTarget* spinnerManager = nullptr;
    DroneTarget* droneManager = nullptr;
    Reaction<> onBackButtonPress;           // the back key found nothing to close
    std::function<void()> quitApplication;  // set by the program: ends the run; null: nothing to end

private:
    // The rules of the back key, in the order they are tried; each returns false when it does
    // not apply and does nothing then.
    bool DismissLowRatingWarning();
    bool IgnoreWhilePhoneShown();
    bool CloseGotRatingPanel();
    bool CloseChildPopUp();
    bool CloseWelcomeBackPanel();
    bool ClaimWelcomeBackMultiply();
    bool ClaimWheelPrize();
    bool CloseDroneOffer();
    bool CloseWheel();
    bool CloseGlobalPopUp();
    bool ClosePhonePopUp();
    bool HidePrestigeConfirm();
    bool CloseFooterPopUp();
    // Shown in the scene: the object and all its parents are active.
    static bool Shown(const SceneObject* panel);
    static bool HasItems(const PopUpManager* stack);
    void OfferWelcomeBack();

    static inline BackButtonManager* current = nullptr;
    UiSystem* listened = nullptr;    // whose back key we hear
    uint32_t backConnection = 0;     // our callback on listened->onBack
    bool backPressed = false;        // the key went down this frame, handled in Update
};

} // namespace lumo
