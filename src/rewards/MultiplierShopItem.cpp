/*
 * Fills a shop card's header, price and picture from the offer's fields, skipping widgets that are
 * not set. Call UpdateDisplay again after changing a field, since nothing here refreshes the card
 * itself.
 */
#include "rewards/MultiplierShopItem.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "rewards/ProfitShopItem.h"

namespace lumo {

void MultiplierShopItem::UpdateDisplay() {
    if (itemHeaderText != nullptr) itemHeaderText->SetText(HeaderText(multiplier));
    if (itemPriceText != nullptr) itemPriceText->SetText(ProfitShopItem::PriceText(itemPrice));
    if (itemMultiplierImage != nullptr) itemMultiplierImage->SetSprite(multiplierIcon);
}

std::string MultiplierShopItem::HeaderText(int32_t multiplier) {
    return std::to_string(multiplier) + "X PENGGANDA\nPROFIT";
}

} // namespace lumo
