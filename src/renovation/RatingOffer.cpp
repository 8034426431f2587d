/*
 * Each refresh reads the held and upcoming stars anew from the game state and sets label and
 * button from that one reading.
 */
#include "renovation/RatingOffer.h"

#include "economy/DataManager.h"
#include "notation/NotationExtension.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "renovation/WholeStars.h"

namespace lumo {

void RatingOffer::Start() { Refresh(); }

void RatingOffer::Refresh() {
    const DataManager* data = DataManager::Instance();
    // Without a game state both counts are 0, which leaves the button disabled.
    const double stars = data != nullptr ? data->GetNextPrestigeRatings() : 0.0;
    const double held = data != nullptr ? data->localSave.currentRatings : 0.0;
    // What buying adds to the header's whole stars.
    starsText->SetText("<sprite name=\"rating_star\"> " +
                       NotationExtension::LUMOTowerRatingFormat(WholeStars::Added(held, stars)));
    // Tests the unrounded gain, not the label's whole-star difference: 0.9 disables the button.
    button->SetInteractable(stars >= 1.0);
}

} // namespace lumo
