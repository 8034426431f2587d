#pragma once
#include "platform/scene/Component.h"
#include "rewards/SpinRewardType.h"

#include <cstdint>
#include <string>

namespace lumo {

class Image;
class Label;

// One slice of the lucky wheel: its place on the wheel, its weight in the draw and its prize.
// A component on the slice's object; the play scene sets every field, SpinnerManager reads them.
class SpinRewardItem : public Component {
public:
    // Puts the slice's picture and prize text on its artwork.
    void Start() override;
    void ShowArtwork();
    // What the slice says on the wheel: "5" (diamonds), "2 Jam" (profit), "3X 1 Jam" (boost).
    std::string RewardLabel() const;

    int32_t id = 0;                  // position on the wheel, 0 to N - 1
    std::string imageSprite;         // picture of the prize kind, under data/
    Image* sliceImage = nullptr;     // where imageSprite is shown; null: none
    Label* rewardText = nullptr;     // where RewardLabel is shown; null: none
    float chance = 0.0f;             // weight in the draw; the slices' chances add up to 1
    SpinRewardType rewardType = SpinRewardType::Diamond;
    int32_t rewardValue = 0;         // diamonds, hours of profit or hours of x3, by rewardType
};

} // namespace lumo
