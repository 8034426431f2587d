#pragma once
#include <vector>

namespace lumo {

class Button;
class CurrencyDisplay;
class DiamondManager;
class FreeMultiplierManager;
class GameEvent;
class Image;
class Label;
class MultiplierShopItem;
class ParticleScript;
class PopUpItem;
class PopUpManager;
class ProfitShopItem;
class RewardRecords;
class SceneObject;
class ShopManager;
class TowerManager;
struct HeaderHandles;
struct RewardNotices;

// One card of the shop as the scene lays it out; the records say what it sells.
struct ShopOfferCard {
    SceneObject& card;
    Label& header;
    Label& price;            // the price on the buy button
    Button& buy;
    Image& picture;
    CurrencyDisplay& amount; // shown on profit offers only
    Label& nothingEarns;     // in the amount's place while no studio earns
};

// The diamond shop on the footer-tab stack.
struct ShopPanel {
    PopUpItem& panel;
    Button& close;
    SceneObject& diamondRow; // the layout around the shop's diamond counter
    Label& diamonds;
    Label& totalMultiplier;
    std::vector<ShopOfferCard> profitOffers;
    std::vector<ShopOfferCard> multiplierOffers;
};

// The x3 boost's panel on the global stack.
struct BoostPanel {
    PopUpItem& panel;
    Button& close;
    Image& icon;
    Label& body;
    SceneObject& timerBar;
    Image& timerFill;
    Label& timerText;
    Label& info;     // how long one advertisement runs the boost
    Button& watch;
    Label& watchCaption;
};

struct ShopInputs {
    const ShopPanel& shop;
    const RewardRecords* records; // null: the records could not be read and there are no offers
    const HeaderHandles& header;  // the header's diamonds
    Button& shopButton;           // the footer's tab
    PopUpManager& footerTab;
    const RewardNotices& notices;
    GameEvent& diamondsShort;
    ParticleScript& particles;
    TowerManager& tower;          // its money refresh updates the header's diamonds
};

// The shop's components, and the two diamond counters the other rewards refresh.
struct ShopHandles {
    ShopManager& shop;
    DiamondManager& shopCounter;
    DiamondManager& headerCounter;
    std::vector<ProfitShopItem*> profitItems;         // one per profit card, in the cards' order
    std::vector<MultiplierShopItem*> multiplierItems; // one per multiplier card
};

struct BoostInputs {
    const BoostPanel& panel;
    const RewardRecords* records; // null: no boost (its header button is hidden)
    const HeaderHandles& header;  // the boost's round button and its overlay
    PopUpManager& globalPopUp;
    const RewardNotices& notices;
};

// Lays out and wires the diamond shop (the footer's shop tab: profit and multiplier offers under
// the diamond counter) and the x3 boost (the header's boost button and its panel).
class ShopBoostBuilder {
public:
    static ShopPanel BuildShop(PopUpManager& footerTab, const RewardRecords* records);
    static BoostPanel BuildBoost(PopUpManager& globalPopUp);
    static ShopHandles WireShop(const ShopInputs& in);
    // The boost's controller, or null without the records.
    static FreeMultiplierManager* WireBoost(const BoostInputs& in);
};

} // namespace lumo
