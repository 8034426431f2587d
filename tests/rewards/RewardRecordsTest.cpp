// The reader of the authored reward values: the shipped file, and faults that name where they are.
#include "rewards/RewardRecords.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace lumo {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Valid starting text for the fault cases, which swap one piece at a time. The drone section has a
// shape this reader does not know and must pass over.
const char* const kValid = R"({
  "welcomeBack": {"diamondCost": 15},
  "shop": {
    "profitOffers": [{"profitInSeconds": 3600, "itemPrice": 10}, {"profitInSeconds": 14400, "itemPrice": 30}],
    "multiplierOffers": [{"multiplier": 2, "itemPrice": 300, "icon": "art/rewards/shop-multiplier.svg"}]
  },
  "boost": {"adSeconds": 7200},
  "drone": {"anything": "belongs to the drone"}
})";

TEST(RewardRecordsTest, ReadsEverySectionAndLeavesOtherRewardsKeysAlone) {
    std::string error;
    const std::optional<RewardRecords> records = RewardRecords::FromJson(kValid, &error);
    ASSERT_TRUE(records.has_value()) << error;
    EXPECT_EQ(records->welcomeDiamondCost, 15);
    // The size is asserted first because the next lines index into the list; a failure has to stop
    // the test before that.
    ASSERT_EQ(records->profitOffers.size(), 2u);
    EXPECT_EQ(records->profitOffers[1].profitInSeconds, 14'400);
    EXPECT_EQ(records->profitOffers[1].itemPrice, 30);
    ASSERT_EQ(records->multiplierOffers.size(), 1u);
    EXPECT_EQ(records->multiplierOffers[0].multiplier, 2);
    EXPECT_EQ(records->multiplierOffers[0].itemPrice, 300);
    EXPECT_EQ(records->multiplierOffers[0].icon, "art/rewards/shop-multiplier.svg");
    EXPECT_EQ(records->boostAdSeconds, 7'200);
}

TEST(RewardRecordsTest, TheShippedFileLoadsAndItsPicturesExist) {
    std::string error;
    const std::optional<RewardRecords> records =
        RewardRecords::LoadFile(std::string(LUMO_TEST_DATA_DIR) + "/" + kRewardRecordsFile, &error);
    ASSERT_TRUE(records.has_value()) << error;
    for (const RewardRecords::MultiplierOffer& offer : records->multiplierOffers) {
        // Icon paths in the records are relative to the data folder, so it is put in front before
        // looking for the picture.
        EXPECT_TRUE(std::filesystem::exists(std::string(LUMO_TEST_DATA_DIR) + "/" + offer.icon)) << offer.icon;
    }
}

struct BrokenCase {
    std::string from; // a piece of the valid text
    std::string to;   // what it becomes
    std::string fault;
};

TEST(RewardRecordsTest, AMalformedTextNamesTheSectionAndTheField) {
    // Offers are counted from zero, so profit offer 1 is the second one. Putting a 7 in front of
    // the multiplier list makes entry 0 a number, hence "not an object". An empty multiplierOffers
    // list is refused as if there were no list, and the doubled comma before boost breaks the JSON
    // itself.
    const std::vector<BrokenCase> cases = {
        {R"("diamondCost": 15)", R"("diamondCost": 0)", "welcomeBack: \"diamondCost\" should be a whole number above 0"},
        {R"("diamondCost": 15)", R"("diamondCost": 1.5)", "welcomeBack: \"diamondCost\""},
        {R"("diamondCost": 15)", R"("diamondCost": "15")", "welcomeBack: \"diamondCost\""},
        {R"("diamondCost": 15)", R"("diamondCost": 5e12)", "welcomeBack: \"diamondCost\""},
        {R"("welcomeBack")", R"("welcome")", "no \"welcomeBack\" object"},
        {R"("boost": {"adSeconds": 7200})", R"("boost": [])", "no \"boost\" object"},
        {R"("profitInSeconds": 14400)", R"("profitInSeconds": -1)", "shop: profit offer 1: \"profitInSeconds\""},
        {R"("itemPrice": 300)", R"("price": 300)", "shop: multiplier offer 0: \"itemPrice\""},
        {R"(, "icon": "art/rewards/shop-multiplier.svg")", "", "shop: multiplier offer 0: \"icon\""},
        {R"([{"multiplier")", R"([7, {"multiplier")", "shop: multiplier offer 0: not an object"},
        {R"("adSeconds": 7200)", R"("adSeconds": 0)", "boost: \"adSeconds\""},
        {R"("multiplierOffers": [)", R"("multiplierOffers": [], "x": [)", "shop: no \"multiplierOffers\" list"},
        {R"("boost")", R"(, "boost")", "not a JSON object"},
    };
    for (const BrokenCase& c : cases) {
        std::string text = kValid;
        const size_t at = text.find(c.from);
        // A piece that no longer occurs in kValid would give replace an invalid position, which
        // throws; stopping here names the piece instead.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        std::string error;
        EXPECT_FALSE(RewardRecords::FromJson(text, &error).has_value()) << c.to;
        // A substring is enough, so most cases pin down the place and the field and leave the
        // wording after them free.
        EXPECT_THAT(error, HasSubstr(c.fault)) << c.to;
    }
}

TEST(RewardRecordsTest, AFileFaultStartsWithThePath) {
    TempFolder folder;
    const std::filesystem::path missing = folder.Path() / "rewards.json";
    std::string error;
    EXPECT_FALSE(RewardRecords::LoadFile(missing, &error).has_value());
    EXPECT_THAT(error, StartsWith(missing.string() + ": "));

    // The stream is a temporary and closes here, so the file is complete when it is read below.
    // Only welcomeBack is present: it passes, and of the two sections still lacking, shop is the
    // one reported, not boost.
    std::ofstream(missing) << R"({"welcomeBack": {"diamondCost": 15}})";
    EXPECT_FALSE(RewardRecords::LoadFile(missing, &error).has_value());
    EXPECT_EQ(error, missing.string() + ": no \"shop\" object");
}

} // namespace
} // namespace lumo
