#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

#include <cstdint>
#include <string>

namespace lumo {

class CurrencyDisplay;
class GameEvent;
class Label;
class MultiplierShopItem;
class ProfitShopItem;

// The diamond shop: sells a lump of the tower's profit or a permanent profit multiplier for
// diamonds, and shows the multiplier bought so far. On the shop panel of the play scene, whose
// cards call BuyProfit and BuyMultiplier with their own item.
class ShopManager : public Component {
public:
    void UpdateDisplay();
    // Credits the item's amount as of its last refresh, when the diamonds suffice.
    void BuyProfit(const ProfitShopItem& item);
    // Credits the item's amount as of its last refresh without taking diamonds: the tutorial's
    // free offer. Shows and reports it as a purchase does.
    void GrantProfit(const ProfitShopItem& item);
    // Adds the item's multiplier to the paid multiplier, when the diamonds suffice.
    void BuyMultiplier(const MultiplierShopItem& item);

    // "1X" for 1, "2,5X" for 2.5.
    static std::string TotalMultiplierText(double paidMultiplier);

    Label* totalPaidMultiplierText = nullptr;
    CurrencyDisplay* profitText = nullptr;   // the amount of the profit item being bought
    GameEvent* OnDiamondNotEnough = nullptr; // raised when an item costs more than the diamonds owned
    Reaction<> OnGotProfit;                  // after a profit item was granted
    Reaction<int32_t> OnGotMultiplier;       // after a multiplier was bought, with the factor it added
};

} // namespace lumo
