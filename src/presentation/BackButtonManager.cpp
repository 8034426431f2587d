/*
 * Turns a press of the back key into one action on the open screens. The interface system's onBack
 * callback only raises a flag; Update lowers it and, unless another view has taken the input, runs
 * HandleBackKey, which tries the rules in order until one returns true. Most rules close the last
 * pop-up of a stack or act on a screen through its interface, and null pointers make a rule step
 * aside. The connection lives from OnEnable to OnDisable, while the instance pointer is set in
 * Start and cleared in OnDestroy.
 */
#include "presentation/BackButtonManager.h"

#include "economy/DataManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSystem.h"
#include "presentation/BackKeyTargets.h"
#include "presentation/PopUpManager.h"
#include "presentation/TutorialHooks.h"

#include <array>

namespace lumo {
namespace {

// The tutorial's special state while its low-rating warning shows.
constexpr int32_t kLowRatingWarning = 1;

} // namespace

void BackButtonManager::HandleBackKey() {
    using Rule = bool (BackButtonManager::*)();
    // The order matters. CloseDroneOffer and CloseWheel stand before CloseGlobalPopUp because they
    // close the same stack's last pop-up but also pay the reward or reset the wheel, which the
    // general rule would leave out.
    static constexpr std::array<Rule, 13> kRules{
        &BackButtonManager::DismissLowRatingWarning, &BackButtonManager::IgnoreWhilePhoneShown,
        &BackButtonManager::CloseGotRatingPanel,     &BackButtonManager::CloseChildPopUp,
        &BackButtonManager::CloseWelcomeBackPanel,   &BackButtonManager::ClaimWelcomeBackMultiply,
        &BackButtonManager::ClaimWheelPrize,         &BackButtonManager::CloseDroneOffer,
        &BackButtonManager::CloseWheel,              &BackButtonManager::CloseGlobalPopUp,
        &BackButtonManager::ClosePhonePopUp,         &BackButtonManager::HidePrestigeConfirm,
        &BackButtonManager::CloseFooterPopUp,
    };
    for (const Rule rule : kRules) {
        // True means the press is used up, even if nothing closed, as with the phone or a turning
        // wheel. onBackButtonPress therefore fires only when every rule has declined.
        if ((this->*rule)()) return;
    }
    onBackButtonPress();
}

// Tests nothing first: the footer buttons are lowered and the welcome-back offer is considered
// even when the stack is null.
void BackButtonManager::CloseFooterTabPopUp() {
    if (footerTabPopUp != nullptr) footerTabPopUp->CloseLastPopUp();
    if (footerButtonsManager != nullptr) footerButtonsManager->DeactivateAllButton();
    OfferWelcomeBack();
}

void BackButtonManager::QuitApplication() {
    // Saving has to come first, since quitApplication ends the run. Without a DataManager the
    // program still quits.
    if (DataManager* data = DataManager::Instance()) data->SaveLocalData();
    if (quitApplication) quitApplication();
}

void BackButtonManager::OnEnable() {
    listened = UiSystem::Of(engine());
    if (listened == nullptr) return;
    // Only a flag is set, so the rules run from Update and not inside the onBack call, and several
    // presses before the next Update count as one.
    backConnection = listened->onBack.Connect([this] { backPressed = true; });
}

void BackButtonManager::Start() { current = this; }

// The key is read once a frame, on the frame it went down. A view that took the input since
// (an advertisement opened by a later tap of the same frame) lies over every screen the rules
// reach: the key acts on none of them.
void BackButtonManager::Update() {
    if (!backPressed) return;
    // Lowered before the inputTaken check, so a press made under another view is dropped and does
    // not act later, when that view has gone.
    backPressed = false;
    if (listened != nullptr && listened->inputTaken()) return;
    HandleBackKey();
}

void BackButtonManager::OnDisable() {
    // The interface system may already be gone (it is destroyed before the engine's scene).
    if (listened != nullptr && UiSystem::Of(engine()) == listened) listened->onBack.Disconnect(backConnection);
    listened = nullptr;
    // A press not yet handled is forgotten, or it would act on the first Update after the object
    // is enabled again.
    backPressed = false;
}

void BackButtonManager::OnDestroy() {
    // If a newer manager has started before this one is destroyed, current already points to the
    // newer one and must stay.
    if (current == this) current = nullptr;
}

bool BackButtonManager::DismissLowRatingWarning() {
    TutorialHooks* tutorial = TutorialHooks::Instance();
    if (tutorial == nullptr || tutorial->specialState() != kLowRatingWarning) return false;
    tutorial->CheckSpecialTutorial(kLowRatingWarning);
    return true;
}

bool BackButtonManager::IgnoreWhilePhoneShown() {
    const TutorialHooks* tutorial = TutorialHooks::Instance();
    return tutorial != nullptr && tutorial->IsPhoneShown();
}

bool BackButtonManager::CloseGotRatingPanel() {
    if (!Shown(gotRatingPanel)) return false;
    if (childPopUp != nullptr) childPopUp->CloseLastPopUpToBottom();
    CloseFooterTabPopUp();
    return true;
}

bool BackButtonManager::CloseChildPopUp() {
    if (!HasItems(childPopUp)) return false;
    childPopUp->CloseLastPopUpToBottom();
    return true;
}

bool BackButtonManager::CloseWelcomeBackPanel() {
    if (welcomeUIManager == nullptr || !welcomeUIManager->IsWelcomeBackUIShown()) return false;
    welcomeUIManager->HidePopUp();
    return true;
}

bool BackButtonManager::ClaimWelcomeBackMultiply() {
    if (welcomeUIManager == nullptr || !welcomeUIManager->IsMultiplyPopUpShown()) return false;
    welcomeUIManager->ClaimReward();
    return true;
}

bool BackButtonManager::ClaimWheelPrize() {
    if (spinnerManager == nullptr || !spinnerManager->IsRewardPopUpShown()) return false;
    spinnerManager->ClaimReward();
    if (childPopUp != nullptr) childPopUp->CloseLastPopUpToBottom();
    return true;
}

// Leaving the offer with the back key still pays the drone's plain reward.
bool BackButtonManager::CloseDroneOffer() {
    if (droneManager == nullptr || !droneManager->IsAdsPanelShown()) return false;
    if (globalPopUp != nullptr) globalPopUp->CloseLastPopUpToBottom();
    droneManager->ShowMoneyReward(droneManager->droneMoneyReward());
    return true;
}

bool BackButtonManager::CloseWheel() {
    if (spinnerManager == nullptr || !spinnerManager->IsSpinnerPopUpShown()) return false;
    // A turning wheel is seen to its end: the key does nothing, so the drawn prize is shown.
    if (spinnerManager->IsTurning()) return true;
    if (globalPopUp != nullptr) globalPopUp->CloseLastPopUpToBottom();
    spinnerManager->ResetWheel();
    return true;
}

bool BackButtonManager::CloseGlobalPopUp() {
    if (!HasItems(globalPopUp)) return false;
    globalPopUp->CloseLastPopUpToBottom();
    return true;
}

bool BackButtonManager::ClosePhonePopUp() {
    if (!HasItems(phoneUIPopUp)) return false;
    phoneUIPopUp->CloseLastPopUp();
    return true;
}

bool BackButtonManager::HidePrestigeConfirm() {
    if (!Shown(prestigeConfirmPanel)) return false;
    prestigeConfirmPanel->SetActive(false);
    return true;
}

// Goes through CloseFooterTabPopUp so that the raised footer button drops together with its
// pop-up.
bool BackButtonManager::CloseFooterPopUp() {
    if (!HasItems(footerTabPopUp)) return false;
    CloseFooterTabPopUp();
    return true;
}

bool BackButtonManager::Shown(const SceneObject* panel) { return panel != nullptr && panel->activeInHierarchy(); }

// A null stack counts as empty, so a rule that gets true here may use the pointer without its own
// null check.
bool BackButtonManager::HasItems(const PopUpManager* stack) {
    return stack != nullptr && !stack->CurrentlyShownPopUps().empty();
}

void BackButtonManager::OfferWelcomeBack() {
    if (welcomeUIManager != nullptr && welcomeUIManager->WelcomeBackCondition()) welcomeUIManager->onHasSave();
}

} // namespace lumo
