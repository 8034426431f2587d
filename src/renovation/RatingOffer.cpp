#include "renovation/RatingOffer.h"

#include "economy/DataManager.h"
#include "notation/NotationExtension.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace lumo {

void RatingOffer::Start() { Refresh(); }

void RatingOffer::Refresh() {
    const DataManager* data = DataManager::Instance();
    const double stars = data != nullptr ? data->GetNextPrestigeRatings() : 0.0;
    starsText->SetText("<sprite name=\"rating_star\"> " + NotationExtension::LUMOTowerRatingFormat(stars));
    button->SetInteractable(stars >= 1.0);
}

} // namespace lumo
