#include "rewards/ShopManager.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "notation/CurrencyDisplay.h"
#include "notation/NotationExtension.h"
#include "platform/ui/Label.h"
#include "rewards/MultiplierShopItem.h"
#include "rewards/ProfitShopItem.h"
#include "services/GameEvent.h"

namespace lumo {
namespace {

// Whether the diamonds cover `price`; raises the shortage event when they do not.
bool Affordable(int32_t price, GameEvent* shortage) {
    // No DataManager counts as not affordable, so both purchases can use dm without a null test
    // once this returns true.
    const DataManager* dm = DataManager::Instance();
    if (dm != nullptr && dm->HaveSomeDiamonds(price)) return true;
    if (shortage != nullptr) shortage->Raise();
    return false;
}

} // namespace

void ShopManager::UpdateDisplay() {
    const DataManager* dm = DataManager::Instance();
    if (totalPaidMultiplierText == nullptr || dm == nullptr) return;
    totalPaidMultiplierText->SetText(TotalMultiplierText(dm->localSave.paidMultiplier));
}

void ShopManager::BuyProfit(const ProfitShopItem& item) {
    // The amount is shown whether or not the purchase goes through.
    if (profitText != nullptr) profitText->SetDisplay(item.result, false);
    // While no studio earns, the card says so and sells nothing: diamonds for Rp0 would be lost.
    if (!(item.result > 0.0)) return;
    if (!Affordable(item.itemPrice, OnDiamondNotEnough)) return;
    DataManager::Instance()->SpendDiamond(item.itemPrice);
    GrantProfit(item);
}

void ShopManager::GrantProfit(const ProfitShopItem& item) {
    if (profitText != nullptr) profitText->SetDisplay(item.result, false);
    DataManager* dm = DataManager::Instance();
    if (dm == nullptr) return;
    if (dm->localSave.primaryCurrency != nullptr) dm->localSave.primaryCurrency->Add(item.result);
    OnGotProfit.Invoke();
}

void ShopManager::BuyMultiplier(const MultiplierShopItem& item) {
    if (!Affordable(item.itemPrice, OnDiamondNotEnough)) return;
    DataManager* dm = DataManager::Instance();
    dm->SpendDiamond(item.itemPrice);
    dm->AddPaidMultiplier(static_cast<double>(item.multiplier));
    OnGotMultiplier.Invoke(item.multiplier);
}

std::string ShopManager::TotalMultiplierText(double paidMultiplier) {
    return NotationExtension::LUMONumberFormat(paidMultiplier) + "X";
}

} // namespace lumo
