// The authored information screen over the shipped tower: built, opened, and switched by taps
// like a player would, its texts following the levels bought.
#include "scenes/InfoPanelScene.h"
#include "support/InfoTestFixture.h"

#include "economy/Currency.h"
#include "platform/ui/Button.h"
#include "presentation/SmallWidgets.h"
#include "tower/FloorInfoManager.h"
#include "tower/FloorUnlockInfoItem.h"

namespace lumo::test {
namespace {

// Fixture that builds the panel once per test over the save data the tests then change. Texts are
// filled when the panel opens, so a test first buys levels or sets save values, then calls
// onOpened, and only then reads labels by their path under the panel's root object.
class InfoPanelSceneTest : public InfoTest {
protected:
    InfoPanelSceneTest() {
        // Starting from zero makes each level in a test the plain sum of its own Buy calls.
        SetAllLevels(0);
        // Enough money that every Buy below goes through; Buy asserts that it did.
        data->localSave.primaryCurrency->amount = 1e30;
        panel = BuildInfoPanel(*root, {data->localSave.floors, data->localSave.globalHost});
        Frame(); // the panel starts up
    }

    const Label& TextAt(const std::string& path) const {
        const SceneObject* object = panel.panel->Find(path);
        static const Label missing;
        if (object == nullptr || object->GetComponent<Label>() == nullptr) {
            ADD_FAILURE() << "no label at " << path;
            return missing;
        }
        return *object->GetComponent<Label>();
    }
    // Asks for the whole parent chain to be active, so an object on a hidden page counts as not
    // shown. A path that doesn't exist is a failure of its own; otherwise a mistyped path would
    // satisfy EXPECT_FALSE.
    bool Shown(const std::string& path) const {
        const SceneObject* object = panel.panel->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr && object->activeInHierarchy();
    }
    // The fatal assertion leaves only this helper; the calling test carries on after it. The frame
    // afterwards lets the panel react before the next check.
    void TapAt(const std::string& path) {
        const SceneObject* object = panel.panel->Find(path);
        ASSERT_NE(object, nullptr) << path;
        ui.Tap(*object);
        Frame();
    }
    void Buy(int order, int32_t levels) { ASSERT_TRUE(FloorAt(order).Buy(levels)) << order; }

    InfoPanel panel;
};

TEST_F(InfoPanelSceneTest, OpeningShowsTheFloorPageWithTheLevelsBought) {
    for (int order = 1; order <= 10; ++order) Buy(order, 60);
    Buy(1, 15); // 75: between its milestones 75 and 100
    panel.onOpened();
    Frame();
    EXPECT_TRUE(Shown("pages/lantai"));
    EXPECT_FALSE(Shown("pages/tonggak"));
    EXPECT_FALSE(Shown("pages/statistik"));
    EXPECT_FALSE(panel.tabs->tabs[0]->button->interactable()) << "the open tab is the selected one";
    EXPECT_TRUE(panel.tabs->tabs[1]->button->interactable());
    EXPECT_EQ(TextAt("tabs/statistik/label").text(), "STATISTIK");

    // Floor 1 stands at 75, yet the summary stays at 60, the level that all ten floors have
    // reached.
    EXPECT_EQ(TextAt("pages/lantai/summary/level").text(), "60/100");
    EXPECT_EQ(TextAt("pages/lantai/summary/hostLevel").text(), "-");
    const std::string row = "pages/lantai/rows/viewport/content/floor-1/";
    EXPECT_EQ(TextAt(row + "name").text(), "BERITA");
    // A milestone counts as reached at exactly its level: at 75 the goal is already 100, and 75 is
    // the fourth one passed.
    EXPECT_EQ(TextAt(row + "level").text(), "75/100");
    EXPECT_EQ(TextAt(row + "milestones").text(), "4");
    EXPECT_EQ(TextAt("pages/lantai/rows/viewport/content/floor-2/level").text(), "60/75");

    // More levels, and the next opening shows them.
    Buy(1, 30);
    // No frame runs before the checks, so opening itself must rewrite the texts. 75 + 30 = 105
    // passes 100, which makes five milestones and 125 the next goal.
    panel.onOpened();
    EXPECT_EQ(TextAt(row + "level").text(), "105/125");
    EXPECT_EQ(TextAt(row + "milestones").text(), "5");
}

TEST_F(InfoPanelSceneTest, TheMilestoneTabAndItsIconsSwitchTheLists) {
    for (int order = 1; order <= 10; ++order) Buy(order, 50);
    Buy(1, 10); // the first floor at 60
    panel.onOpened();
    Frame();
    TapAt("tabs/tonggak");
    EXPECT_TRUE(Shown("pages/tonggak"));
    EXPECT_FALSE(Shown("pages/lantai"));
    EXPECT_FALSE(panel.tabs->tabs[1]->button->interactable());
    EXPECT_TRUE(Shown("pages/tonggak/lists/all"));
    EXPECT_FALSE(Shown("pages/tonggak/lists/floor-1"));
    EXPECT_EQ(TextAt("pages/tonggak/lists/all/name").text(), "Seluruh Lantai");
    const std::string all = "pages/tonggak/lists/all/box/scroll/viewport/content/";
    // Every floor has at least 50, so the first tower-wide milestone is just reached, while the
    // second stays locked.
    EXPECT_EQ(TextAt(all + "milestone-1/level").text(), "50");
    EXPECT_EQ(TextAt(all + "milestone-1/multiplier/text").text(), "PROFIT X2");
    EXPECT_EQ(TextAt(all + "milestone-1/level").color(), FloorUnlockInfoItem::kUnlockedTextColor);
    EXPECT_EQ(TextAt(all + "milestone-2/level").color(), FloorUnlockInfoItem::kLockedTextColor);

    TapAt("pages/tonggak/picker/floor-1");
    EXPECT_TRUE(Shown("pages/tonggak/lists/floor-1"));
    EXPECT_FALSE(Shown("pages/tonggak/lists/all"));
    EXPECT_EQ(TextAt("pages/tonggak/lists/floor-1/name").text(), "BERITA");
    const std::string first = "pages/tonggak/lists/floor-1/box/scroll/viewport/content/";
    EXPECT_EQ(TextAt(first + "milestone-3/level").text(), "50");
    EXPECT_EQ(TextAt(first + "milestone-3/level").color(), FloorUnlockInfoItem::kUnlockedTextColor);
    // Floor 1 is at 60, between its third milestone at 50 and its fourth at 75.
    EXPECT_EQ(TextAt(first + "milestone-4/level").color(), FloorUnlockInfoItem::kLockedTextColor);

    // Levels bought while the list is away show the next time it is picked.
    Buy(1, 20);
    // Floor 1's list is the one picked, so the test leaves it and returns to have it picked anew.
    // 60 + 20 = 80 is past 75, which turns the fourth entry's colour.
    TapAt("pages/tonggak/picker/all");
    TapAt("pages/tonggak/picker/floor-1");
    EXPECT_EQ(TextAt(first + "milestone-4/level").color(), FloorUnlockInfoItem::kUnlockedTextColor);
}

TEST_F(InfoPanelSceneTest, TheStatisticsTabWritesItsSevenRows) {
    Buy(1, 40);
    Buy(2, 12);
    data->localSave.totalPrestige = 2;
    // The fraction of a star is never shown: 51.96 held reads 51, as in the header.
    data->localSave.currentRatings = 51.96;
    panel.onOpened();
    Frame();
    TapAt("tabs/statistik");
    EXPECT_TRUE(Shown("pages/statistik"));
    struct Row { const char* name; const char* caption; };
    const Row rows[] = {{"money", "Uang"},
                        {"rating", "Bintang"},
                        {"sessionMoney", "Uang sejak renovasi"},
                        {"lifetimeMoney", "Total uang"},
                        {"floorLevelTotal", "Total level lantai"},
                        {"prestigeCount", "Jumlah renovasi"},
                        {"playtime", "Waktu bermain"}};
    for (const Row& row : rows) {
        EXPECT_EQ(TextAt(std::string("pages/statistik/") + row.name + "/caption").text(), row.caption);
    }
    // 40 + 12, with the other floors still at the fixture's 0.
    EXPECT_EQ(TextAt("pages/statistik/floorLevelTotal/value").text(), "52");
    EXPECT_EQ(TextAt("pages/statistik/prestigeCount/value").text(), "2");
    // Rounding 51.96 would give 52, so this value tells cutting from rounding.
    EXPECT_EQ(TextAt("pages/statistik/rating/value").text(), "<sprite name=rating_star> 51");
}

} // namespace
} // namespace lumo::test
