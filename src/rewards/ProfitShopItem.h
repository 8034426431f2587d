#pragma once
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace lumo {

class CurrencyDisplay;
class Label;

// One profit offer of the diamond shop: what the whole tower earns in `profitInSeconds`, for
// `itemPrice` diamonds. On the offer's card in the shop panel; the shop buys it.
class ProfitShopItem : public Component {
public:
    // Works out the amount anew (the tower grows) and writes the card's texts.
    void UpdateDisplay();

    // "PROFIT 1 JAM" for 3,600 seconds.
    static std::string HeaderText(int32_t profitInSeconds);
    // Said in the amount's place while the tower earns nothing: an offer worth Rp0 is no offer.
    static constexpr const char* kNothingEarnsText = "Belum ada studio yang menghasilkan";

    // An inline diamond, a blank and the price: what both kinds of offer show.
    static std::string PriceText(int32_t itemPrice);

    int32_t profitInSeconds = 0;            // the stretch of time whose profit is sold
    int32_t itemPrice = 0;                  // diamonds
    double result = 0.0;                    // the amount, as of the last UpdateDisplay
    Label* itemHeaderText = nullptr;
    Label* itemPriceText = nullptr;
    CurrencyDisplay* itemProfitText = nullptr;
    Label* itemIdleText = nullptr;          // shown instead of the amount while it is nothing
};

} // namespace lumo
