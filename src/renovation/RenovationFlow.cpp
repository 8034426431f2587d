/*
 * Carries out a renovation in steps: the open screens go away, the action changes the save, and
 * the star label shows the difference it made. A plain confirm parks its bonus factor in the
 * pending fields until the scene reports full cover, while a direct Renovate call leaves those
 * fields alone.
 */
#include "renovation/RenovationFlow.h"

#include "economy/DataManager.h"
#include "notation/NotationExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "presentation/PopUpManager.h"
#include "renovation/PrestigeAnimation.h"
#include "renovation/PrestigeDebug.h"

#include <cmath>

namespace lumo {

void RenovationFlow::Renovate(float bonusMultiplier) {
    CloseScreens();
    const DataManager* data = DataManager::Instance();
    // Read before the action runs, because the label shows the difference between the two
    // readings.
    const double before = data != nullptr ? data->localSave.currentRatings : 0.0;
    action->Prestige(bonusMultiplier);
    const double after = data != nullptr ? data->localSave.currentRatings : 0.0;
    // Under the panel's big star, in whole stars as the header's read-out counts them, so the
    // two always agree (51.96 received from nothing reads +51 beside RATING 51).
    stars->SetText("+" + NotationExtension::LUMOTowerRatingFormat(std::floor(after) - std::floor(before)));
}

void RenovationFlow::PlayRenovationScene() { animation->StartAnimation(); }

void RenovationFlow::RenovateUnderScene(float bonusMultiplier) {
    CloseScreens();
    pendingFactor = bonusMultiplier;
    pending = true;
    PlayRenovationScene();
}

void RenovationFlow::OnSceneCovered() {
    if (!pending) return;
    // Cleared before renovating, so a second cover call stops at the check above and one confirm
    // cannot renovate twice.
    pending = false;
    Renovate(pendingFactor);
}

void RenovationFlow::ShowStarsReceived() { childPopUp->ShowPopUp(received); }

void RenovationFlow::CloseScreens() {
    confirmPanel->SetActive(false);
    if (!footerTabPopUp->CurrentlyShownPopUps().empty()) footerTabPopUp->CloseLastPopUp();
    if (!childPopUp->CurrentlyShownPopUps().empty()) childPopUp->HideAllPopUp();
}

} // namespace lumo
