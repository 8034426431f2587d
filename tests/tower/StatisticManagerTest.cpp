// The statistics panel's seven texts, written from the game state.
#include "support/InfoTestFixture.h"
#include "tower/StatisticManager.h"

#include "economy/Currency.h"

namespace lumo::test {
namespace {

// Checks that one call of UpdateDisplay turns the game state into the panel's seven texts. The
// constructor gives the panel a label for each text; a test then fills the save, calls
// UpdateDisplay and reads the labels, with no frame stepped. The last test uses no fixture,
// because it needs a panel without any game state.
class StatisticManagerTest : public InfoTest {
protected:
    StatisticManagerTest() {
        stats = root->AddComponent<StatisticManager>();
        // The array holds the addresses of the panel's label pointers, so the loop below fills the
        // fields themselves. The children are named stat-0 to stat-6.
        Label** labels[] = {&stats->currentMoneyText,    &stats->currentRatingText,     &stats->currentSessionMoneyText,
                            &stats->lifetimeMoneyText,   &stats->floorLevelTotalText,   &stats->totalPrestigeCountText,
                            &stats->playtimeText};
        int i = 0;
        for (Label** label : labels) *label = AddLabel(*root->AddChild("stat-" + std::to_string(i++)), "", 20.0f);
    }

    StatisticManager* stats = nullptr;
};

TEST_F(StatisticManagerTest, WritesEveryStatisticFromTheGameState) {
    LocalSave& save = data->localSave;
    // 1234567 is 1.234567 million, shown with a decimal comma and rounded to three places as
    // 1,235. The 2500000 of this run and the 7500000 of earlier ones add up to the 10 million of
    // the lifetime text.
    save.primaryCurrency->amount = 1234567.0;
    save.primaryCurrency->totalAmount = 2500000.0;
    save.moneyTotalsOnLastPrestige = 7500000.0;
    save.currentRatings = 1234.0;
    save.totalPrestige = 3;
    // 93784 seconds are 86400 + 7200 + 180 + 4, or 1 day, 2 hours, 3 minutes and 4 seconds. The .6
    // is dropped; rounding would show 5 seconds.
    save.totalPlayTime = 93784.6f;
    for (Floor* floor : save.floors) floor->owned = floor->order * 10; // 10 + 20 + ... + 100
    stats->UpdateDisplay();
    EXPECT_EQ(stats->currentMoneyText->text(), "Rp1,235 Juta");
    EXPECT_EQ(stats->currentRatingText->text(), "<sprite name=rating_star> 1.234");
    EXPECT_EQ(stats->currentSessionMoneyText->text(), "Rp2,5 Juta");
    // Lifetime money: the finished runs and this one together.
    EXPECT_EQ(stats->lifetimeMoneyText->text(), "Rp10 Juta");
    EXPECT_EQ(stats->floorLevelTotalText->text(), "550");
    EXPECT_EQ(stats->totalPrestigeCountText->text(), "3");
    EXPECT_EQ(stats->playtimeText->text(), "1 Hari 2 Jam 3 Menit 4 Detik");
}

TEST_F(StatisticManagerTest, ANewGameShowsZerosAndNoPlayTime) {
    LocalSave& save = data->localSave;
    save.primaryCurrency->amount = 0.0;
    save.primaryCurrency->totalAmount = 0.0;
    save.moneyTotalsOnLastPrestige = 0.0;
    save.currentRatings = 0.0;
    save.totalPrestige = 0;
    // Half a second holds no whole second, and units of zero are left out, so the text is empty.
    save.totalPlayTime = 0.5f;
    for (Floor* floor : save.floors) floor->owned = 0;
    stats->UpdateDisplay();
    EXPECT_EQ(stats->currentMoneyText->text(), "Rp0");
    EXPECT_EQ(stats->currentRatingText->text(), "<sprite name=rating_star> 0");
    EXPECT_EQ(stats->floorLevelTotalText->text(), "0");
    EXPECT_EQ(stats->playtimeText->text(), "");
}

TEST(StatisticManagerAlone, WithoutAGameStateTheLabelsAreLeftAlone) {
    SceneObject object("stats");
    auto* stats = object.AddComponent<StatisticManager>();
    stats->currentMoneyText = AddLabel(*object.AddChild("money"), "kept", 20.0f);
    // Without this the test could pass or fail for the wrong reason. The other six labels are not
    // set here, so UpdateDisplay has to leave before it writes to them.
    ASSERT_EQ(DataManager::Instance(), nullptr);
    stats->UpdateDisplay();
    EXPECT_EQ(stats->currentMoneyText->text(), "kept");
}

} // namespace
} // namespace lumo::test
