#pragma once
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace lumo {

class Image;
class Label;

// One permanent profit multiplier of the diamond shop, for `itemPrice` diamonds. On the offer's
// card in the shop panel; the shop buys it.
class MultiplierShopItem : public Component {
public:
    void UpdateDisplay();

    // "2X PENGGANDA\nPROFIT" for 2.
    static std::string HeaderText(int32_t multiplier);

    int32_t multiplier = 0;                 // what a purchase adds to the paid multiplier
    int32_t itemPrice = 0;                  // diamonds
    std::string multiplierIcon;             // picture of the offer, under data/
    Label* itemHeaderText = nullptr;
    Label* itemPriceText = nullptr;
    Image* itemMultiplierImage = nullptr;   // receives multiplierIcon
};

} // namespace lumo
