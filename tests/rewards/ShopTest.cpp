// The diamond shop (profit and multiplier offers, the paid multiplier's rule, too few diamonds)
// and the header's diamond counter.
#include "RewardsTestScene.h"

#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "platform/ui/Image.h"
#include "rewards/DiamondManager.h"
#include "rewards/MultiplierShopItem.h"
#include "rewards/ProfitShopItem.h"
#include "rewards/ShopManager.h"
#include "services/GameEventListener.h"

#include <string>
#include <vector>

namespace lumo::test {
namespace {

// The shop as the scene wires it, on the shipped offers: its first profit card sells one hour for
// 10 diamonds, its first multiplier card a factor for 300.
class ShopTest : public RewardsSceneTest {
protected:
    // The base constructor has already built the scene and run one frame, so the shop is wired
    // into a live scene here. Fatal assertions cannot be used in a constructor, so an empty card
    // list only records a failure and leaves its pointer null; SetUp then stops the test before
    // the body uses it.
    ShopTest() {
        const ShopHandles& handles = areas->Shop();
        shop = &handles.shop;
        headerCounter = &handles.headerCounter;
        EXPECT_FALSE(handles.profitItems.empty());
        EXPECT_FALSE(handles.multiplierItems.empty());
        if (!handles.profitItems.empty()) profitItem = handles.profitItems.front();
        if (!handles.multiplierItems.empty()) multiplierItem = handles.multiplierItems.front();
        shop->OnGotProfit.Connect([this] { ++gotProfit; });
        // The builder points the shop at the scene's diamonds-short event.
        diamondsShortEvent = &areas->Ads().diamondsShort;
        EXPECT_EQ(shop->OnDiamondNotEnough, diamondsShortEvent);
        shortListener.response.Connect([this] { ++shortNotices; });
        // The event keeps hearing this listener until the destructor takes it off, so the two
        // calls must stay paired.
        diamondsShortEvent->RegisterListener(&shortListener);
    }
    // Runs before the listener member is destroyed and before the base class tears down the scene
    // and the areas, while both ends of the registration still exist.
    ~ShopTest() override { diamondsShortEvent->UnregisterListener(&shortListener); }

    // A fatal failure here skips the test body. The prices are pinned because the tests count on
    // them: 9 diamonds must be one short of a profit card, 25 must leave 15, and 300 must buy a
    // multiplier exactly.
    void SetUp() override {
        ASSERT_NE(profitItem, nullptr);
        ASSERT_NE(multiplierItem, nullptr);
        ASSERT_EQ(profitItem->profitInSeconds, 3'600);
        ASSERT_EQ(profitItem->itemPrice, 10);
        ASSERT_EQ(multiplierItem->itemPrice, 300);
    }

    // Needs at least one floor in the save, since front() on an empty container is undefined.
    Floor& FirstFloor() const { return *Data().localSave.floors.front(); }

    GameEventListener shortListener; // outside the scene: hears the event while it lives
    GameEvent* diamondsShortEvent = nullptr;
    ShopManager* shop = nullptr;
    DiamondManager* headerCounter = nullptr;
    // Both cards stay null when the builder made none of their kind.
    ProfitShopItem* profitItem = nullptr;
    MultiplierShopItem* multiplierItem = nullptr;
    int gotProfit = 0;
    int shortNotices = 0;
};

// The neutral factor 1 is not a purchase, so it is not added to: buying 3 from 1 gives 3, not 4,
// and buying 2 after that gives 3 + 2 = 5.
TEST_F(ShopTest, TheFirstBoughtMultiplierReplacesTheNeutralOneAndLaterOnesAdd) {
    struct Purchase {
        int32_t multiplier;
        double paidAfter;
        const char* shown;
    };
    const std::vector<std::vector<Purchase>> runs = {
        {{3, 3.0, "3X"}, {2, 5.0, "5X"}},
        {{2, 2.0, "2X"}, {2, 4.0, "4X"}, {2, 6.0, "6X"}},
    };
    for (const std::vector<Purchase>& run : runs) {
        // Each run starts again from the neutral factor. The recalculation has to come before the
        // base is read, or the second run would measure it with the 5X of the first still applied.
        Data().localSave.paidMultiplier = 1.0;
        Data().CalculateAllFloorMultipliers();
        const double baseRevenue = FirstFloor().revenueMultiplier;
        for (const Purchase& p : run) {
            SCOPED_TRACE(p.shown);
            multiplierItem->multiplier = p.multiplier;
            // Refilled to the exact price for every purchase, so a check that wanted more than the
            // price would refuse it.
            Data().localSave.ownedDiamond = 300;
            shop->BuyMultiplier(*multiplierItem);
            // Refreshed by hand, so the text check does not depend on the purchase redrawing the
            // label.
            shop->UpdateDisplay();
            EXPECT_EQ(Data().localSave.paidMultiplier, p.paidAfter);
            EXPECT_EQ(shop->totalPaidMultiplierText->text(), p.shown);
            EXPECT_EQ(Data().localSave.ownedDiamond, 0) << "exactly enough diamonds buys it";
            EXPECT_DOUBLE_EQ(FirstFloor().revenueMultiplier, baseRevenue * p.paidAfter) << "floors recomputed";
        }
    }
    // A whole factor shows no decimals, a fractional one a decimal comma.
    EXPECT_EQ(ShopManager::TotalMultiplierText(1.0), "1X");
    EXPECT_EQ(ShopManager::TotalMultiplierText(2.5), "2,5X");
}

TEST_F(ShopTest, TooFewDiamondsRaiseTheShortageEventAndChangeNothing) {
    // A hosted studio, so the profit card is worth something.
    FirstFloor().owned = 1;
    FirstFloor().host->level = 1;
    FirstFloor().host->working = true;
    // One below the profit card's price of 10, and far below the multiplier's 300.
    Data().localSave.ownedDiamond = 9;
    Data().localSave.paidMultiplier = 1.0;
    // Fills the card's result, which the purchase below is compared with.
    profitItem->UpdateDisplay();
    const double before = Money();
    shop->BuyProfit(*profitItem);
    EXPECT_EQ(shortNotices, 1);
    EXPECT_EQ(shop->profitText->currency(), profitItem->result) << "the amount is shown all the same";
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(gotProfit, 0);

    multiplierItem->multiplier = 2;
    shop->BuyMultiplier(*multiplierItem);
    // The counter runs on from the profit attempt, so 2 means one notice for each refusal.
    EXPECT_EQ(shortNotices, 2);
    EXPECT_EQ(Data().localSave.paidMultiplier, 1.0);
    EXPECT_EQ(Data().localSave.ownedDiamond, 9) << "nothing spent";
}

TEST_F(ShopTest, AProfitOfferSellsTheTowersProfitAsOfItsLastRefresh) {
    FirstFloor().owned = 1;
    FirstFloor().host->level = 1;
    FirstFloor().host->working = true;
    profitItem->UpdateDisplay();
    EXPECT_EQ(profitItem->itemHeaderText->text(), "PROFIT 1 JAM");
    EXPECT_EQ(profitItem->itemPriceText->text(), "<sprite name=\"diamond\"> 10");
    const double small = profitItem->result;
    EXPECT_GT(small, 0.0) << "the hosted first studio earns";
    EXPECT_EQ(profitItem->itemProfitText->currency(), small);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(profitItem->itemProfitText->mainText->text().rfind("RP", 0), 0u) << "capital currency prefix";

    // The tower grows: the next refresh offers more.
    FirstFloor().owned += 50;
    Data().CalculateAllFloorMultipliers();
    profitItem->UpdateDisplay();
    const double larger = profitItem->result;
    EXPECT_GT(larger, small);
    // The tower grows once more, but the card is deliberately not refreshed: its result is still
    // the earlier amount, which lets the purchase show whether it pays the card's figure or a new
    // calculation.
    FirstFloor().owned += 50;
    Data().CalculateAllFloorMultipliers();

    Data().localSave.ownedDiamond = 25;
    const double before = Money();
    shop->BuyProfit(*profitItem);
    EXPECT_EQ(Money(), before + larger) << "the amount shown, not today's";
    EXPECT_EQ(Data().localSave.ownedDiamond, 15);
    EXPECT_EQ(gotProfit, 1);
    EXPECT_EQ(shortNotices, 0);
}

// A profit card of a tower that earns nothing sells nothing: no diamond spent, no money, no notice.
TEST_F(ShopTest, AProfitOfferWorthNothingTakesNoDiamonds) {
    struct Case { const char* what; int owned; int hostLevel; };
    const Case cases[] = {{"no studio open", 0, 0}, {"an open studio without a host", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstFloor().owned = c.owned;
        FirstFloor().host->level = c.hostLevel;
        FirstFloor().host->working = false;
        // Enough for the price of 10, so a refusal cannot come from a shortage and must come from
        // the worthless offer.
        Data().localSave.ownedDiamond = 25;
        profitItem->UpdateDisplay();
        // Fatal, because the checks below mean nothing unless the offer really is zero.
        ASSERT_EQ(profitItem->result, 0.0);
        const double before = Money();
        shop->BuyProfit(*profitItem);
        EXPECT_EQ(Data().localSave.ownedDiamond, 25);
        EXPECT_EQ(Money(), before);
        // Neither counter is reset between the cases, so zero here covers the earlier case too.
        EXPECT_EQ(gotProfit, 0);
        EXPECT_EQ(shortNotices, 0);
    }
}

// The header builders are called without a card, so no scene is needed.
TEST(ShopTexts, OfferHeadersNameTheDurationOrTheMultiplier) {
    // Hours and minutes are split and a zero part is left out: 5,400 s is 1 hour and 30 minutes,
    // while 14,400 s is just 4 hours. A full day of 86,400 s is named as a day, not as 24 hours.
    const std::vector<std::pair<int32_t, std::string>> profits = {
        {3'600, "PROFIT 1 JAM"}, {14'400, "PROFIT 4 JAM"}, {5'400, "PROFIT 1 JAM 30 MENIT"}, {86'400, "PROFIT 1 HARI"}};
    for (const auto& [seconds, header] : profits) EXPECT_EQ(ProfitShopItem::HeaderText(seconds), header);
    EXPECT_EQ(MultiplierShopItem::HeaderText(2), "2X PENGGANDA\nPROFIT");
    EXPECT_EQ(MultiplierShopItem::HeaderText(10), "10X PENGGANDA\nPROFIT");
}

TEST_F(ShopTest, AMultiplierCardShowsItsHeaderPriceAndPicture) {
    // Set by hand so the expected header does not depend on the shipped factor; the price is still
    // the shipped one.
    multiplierItem->multiplier = 3;
    multiplierItem->UpdateDisplay();
    EXPECT_EQ(multiplierItem->itemHeaderText->text(), "3X PENGGANDA\nPROFIT");
    EXPECT_EQ(multiplierItem->itemPriceText->text(), "<sprite name=\"diamond\"> 300");
    EXPECT_EQ(multiplierItem->itemMultiplierImage->sprite(), "art/rewards/shop-multiplier.svg");
}

TEST_F(ShopTest, TheDiamondCounterShowsPlainDigitsAndOnlyRefreshes) {
    // The header's counter, wired into the running scene by the fixture: it starts with this frame.
    Data().localSave.ownedDiamond = 1'234'567;
    DiamondManager* counter = headerCounter;
    Frames(1);
    EXPECT_EQ(counter->diamondText->text(), "1234567") << "shown as it starts, without grouping";

    // The save still holds 1,234,567 after this call, so the argument is not credited.
    counter->AddDiamond(5);
    EXPECT_EQ(Data().localSave.ownedDiamond, 1'234'567) << "the counter credits nothing";
    // The credit is made in the data first; the counter call after it then shows the new total,
    // 1,234,567 + 5 = 1,234,572, with the five counted once.
    Data().AddDiamonds(5);
    counter->AddDiamond(5);
    EXPECT_EQ(counter->diamondText->text(), "1234572");
}

} // namespace
} // namespace lumo::test
