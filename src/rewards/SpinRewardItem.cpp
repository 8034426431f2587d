/*
 * Puts the picture and prize text of one wheel slice on its artwork when the component starts;
 * unset targets and an empty picture path are skipped.
 */
#include "rewards/SpinRewardItem.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lumo {

void SpinRewardItem::Start() { ShowArtwork(); }

void SpinRewardItem::ShowArtwork() {
    if (sliceImage != nullptr && !imageSprite.empty()) sliceImage->SetSprite(imageSprite);
    if (rewardText != nullptr) rewardText->SetText(RewardLabel());
}

std::string SpinRewardItem::RewardLabel() const {
    const std::string value = std::to_string(rewardValue);
    switch (rewardType) {
    case SpinRewardType::Diamond: return value;
    case SpinRewardType::Profit: return value + " Jam";
    case SpinRewardType::Multiplier: return "3X " + value + " Jam";
    }
    // Reached only when rewardType holds a number outside the named kinds; the bare value is shown
    // then.
    return value;
}

} // namespace lumo
