// One floor row of the information panel: icon, name, level against the next milestone, the
// milestones reached, the host's level and the progress bar.
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/Multiplier.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "tower/FloorInfoItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lumo {
namespace {

// A floor with milestones at 10, 25, 50 and 100, a host, and a row with every part authored.
class FloorInfoItemTest : public ::testing::Test {
protected:
    FloorInfoItemTest() {
        floor.name = "Musik Pagi";
        floor.icon = "music.svg";
        floor.greyIcon = "music-grey.svg";
        host.unavailableIcon = "host-grey.svg";
        floor.host = &host;
        for (int32_t level : {10, 25, 50, 100}) {
            milestones.push_back(std::make_unique<FloorUnlock>(&floor, level, 2.0f, std::vector<Floor*>{&floor}));
            floor.AddUnlock(milestones.back().get());
        }
        item = row.AddComponent<FloorInfoItem>();
        item->floor = &floor;
        item->floorIcon = AddImage(*row.AddChild("icon"), "");
        item->hostIcon = AddImage(*row.AddChild("host"), "");
        item->levelBar = AddImage(*row.AddChild("bar"), "");
        item->hostLevelText = AddLabel(*row.AddChild("hostLevel"), "", 20.0f);
        item->floorNameText = AddLabel(*row.AddChild("name"), "", 20.0f);
        item->floorMilestoneText = AddLabel(*row.AddChild("milestones"), "", 20.0f);
        item->floorLevelText = AddLabel(*row.AddChild("level"), "", 20.0f);
    }

    Floor floor;
    FloorHost host;
    std::vector<std::unique_ptr<FloorUnlock>> milestones;
    SceneObject row{"row"};
    FloorInfoItem* item = nullptr;
};

TEST_F(FloorInfoItemTest, WritesTheFloorsProgressAtEachStage) {
    struct Case {
        int32_t owned;
        int32_t hostLevel;
        const char* icon;
        const char* level;
        const char* reached;
        float fill;
        const char* hostText;
    };
    const Case cases[] = {
        {0, 0, "music-grey.svg", "0/10", "0", 0.0f, "-"},
        {1, 0, "music.svg", "1/10", "0", 0.1f, "-"},
        // Exactly at a milestone: it counts, and the bar starts again from it.
        {10, 1, "music.svg", "10/25", "1", 0.0f, "LV 1"},
        {30, 12, "music.svg", "30/50", "2", 0.2f, "LV 12"},
        // Past the last milestone: the level over 0 and a full bar; the floor's own count of
        // milestones reached reads 0 once none is left ahead.
        {120, 3, "music.svg", "120/0", "0", 1.0f, "LV 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        floor.owned = c.owned;
        host.level = c.hostLevel;
        item->UpdateDisplay();
        EXPECT_EQ(item->floorIcon->sprite(), c.icon);
        EXPECT_EQ(item->floorLevelText->text(), c.level);
        EXPECT_EQ(item->floorMilestoneText->text(), c.reached);
        EXPECT_FLOAT_EQ(item->levelBar->fillAmount(), c.fill);
        EXPECT_EQ(item->hostLevelText->text(), c.hostText);
        EXPECT_EQ(item->hostIcon->sprite(), "host-grey.svg");
        EXPECT_EQ(item->floorNameText->text(), "MUSIK PAGI");
    }
}

TEST_F(FloorInfoItemTest, ARowWithoutFloorIsLeftAlone) {
    item->floor = nullptr;
    item->floorLevelText->SetText("kept");
    item->UpdateDisplay();
    EXPECT_EQ(item->floorLevelText->text(), "kept");
}

TEST(FloorInfoItemName, OnlyLettersChangeCase) {
    Floor floor;
    floor.name = "Kuis 2-an & Lagu";
    EXPECT_EQ(FloorInfoItem::DisplayName(floor), "KUIS 2-AN & LAGU");
}

} // namespace
} // namespace lumo
