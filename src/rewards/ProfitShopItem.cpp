/*
 * Works out what an offer on a shop card pays and writes the card's texts. UpdateDisplay stores
 * the amount in result, which ShopManager later credits unchanged, so the card must be refreshed
 * before a sale for the amount to be current.
 */
#include "rewards/ProfitShopItem.h"

#include "economy/DataManager.h"
#include "notation/CurrencyDisplay.h"
#include "notation/NotationExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cctype>

namespace lumo {

void ProfitShopItem::UpdateDisplay() {
    DataManager* dm = DataManager::Instance();
    // Without hosts: the tower's own pace, the same whoever is hired.
    result = dm != nullptr ? dm->GetTowerGeneratedCurrencyInSeconds(profitInSeconds, false) : 0.0;
    if (itemHeaderText != nullptr) itemHeaderText->SetText(HeaderText(profitInSeconds));
    if (itemPriceText != nullptr) itemPriceText->SetText(PriceText(itemPrice));
    // One flag drives both texts, so the amount and the idle line never show together; without a
    // DataManager the result is 0 and the idle line shows.
    const bool earns = result > 0.0;
    if (itemProfitText != nullptr) {
        itemProfitText->SetDisplay(result, true, false);
        itemProfitText->object().SetActive(earns);
    }
    if (itemIdleText != nullptr) itemIdleText->object().SetActive(!earns);
}

std::string ProfitShopItem::HeaderText(int32_t profitInSeconds) {
    std::string duration = NotationExtension::LUMOTimeFormat(profitInSeconds);
    // The cast to unsigned char is required: std::toupper is undefined for negative char values
    // other than EOF.
    std::transform(duration.begin(), duration.end(), duration.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return "PROFIT " + duration;
}

std::string ProfitShopItem::PriceText(int32_t itemPrice) {
    return "<sprite name=\"diamond\"> " + std::to_string(itemPrice);
}

} // namespace lumo
