// The floor information panel over the shipped tower: the all-floors summary and its icon grid,
// the rows, and the all-floors milestone list with its scrolling.
#include "tower/FloorInfoItem.h"
#include "tower/FloorInfoManager.h"
#include "tower/FloorUnlockInfoManager.h"
#include "support/InfoTestFixture.h"

#include "economy/Multiplier.h"

#include <functional>
#include <utility>

namespace lumo::test {
namespace {

// Runs a call once, from inside the frame's updates, as a tab pressed by the player would.
class CallInUpdate : public Component {
public:
    void Update() override {
        if (call) std::exchange(call, {})();
    }
    std::function<void()> call;
};

// A panel with every part of the summary, one row per floor, the grid, one per-floor list (the
// first floor's) and the all-floors list in a box 300 high.
class FloorInfoManagerTest : public InfoTest {
protected:
    FloorInfoManagerTest() {
        SceneObject* panel = MakeRectObject(*root, "panel", {0.0f, 0.0f}, {680.0f, 1000.0f});
        info = panel->AddComponent<FloorInfoManager>();
        info->globalHost = data->localSave.globalHost;
        info->floorIcon = AddImage(*panel->AddChild("icon"), "all-floors.svg");
        info->hostIcon = AddImage(*panel->AddChild("host"), "");
        info->hostLevelText = AddLabel(*panel->AddChild("hostLevel"), "", 20.0f);
        info->floorLevelText = AddLabel(*panel->AddChild("level"), "", 20.0f);
        info->floorMilestoneText = AddLabel(*panel->AddChild("milestones"), "", 20.0f);
        info->levelBar = AddImage(*panel->AddChild("bar"), "");
        info->floorIconGrid = MakeRectObject(*panel, "grid", {0.0f, 0.0f}, {600.0f, 60.0f});
        for (Floor* floor : data->localSave.floors) {
            auto* row = panel->AddChild("row-" + std::to_string(floor->order))->AddComponent<FloorInfoItem>();
            row->floor = floor;
            row->floorLevelText = AddLabel(*row->object().AddChild("level"), "", 20.0f);
            info->floorInfoItems.push_back(row);
        }
        auto* firstList = panel->AddChild("floorList")->AddComponent<FloorUnlockInfoManager>();
        firstList->floor = &FloorAt(1);
        firstList->unlockScroll = MakeList("firstList", {620.0f, 300.0f});
        firstList->rowTemplate = RowTemplate();
        info->floorUnlockInfoManagers.push_back(firstList);
        info->floorInfoIcon = AddImage(*panel->AddChild("listIcon"), "");
        info->floorNameText = AddLabel(*panel->AddChild("listName"), "", 20.0f);
        info->unlockScroll = MakeList("allList", {620.0f, 300.0f});
        info->rowTemplate = RowTemplate();
    }

    // Grid icons of every floor, in tower order.
    std::vector<std::string> GridSprites() const {
        std::vector<std::string> sprites;
        for (const Floor* floor : data->localSave.floors) {
            const Image* icon = info->GridIconOf(*floor);
            sprites.push_back(icon != nullptr ? icon->sprite() : "(none)");
        }
        return sprites;
    }

    FloorInfoManager* info = nullptr;
};

TEST_F(FloorInfoManagerTest, StartUpBuildsTheGridTheSummaryAndBothKindsOfList) {
    SetAllLevels(120);
    data->localSave.globalHost->level = 0;
    Frame(); // starts the panel
    ASSERT_EQ(info->floorIconGrid->children().size(), data->localSave.floors.size());
    EXPECT_EQ(info->floorIconGrid->children().front()->name(), FloorAt(1).name);
    EXPECT_EQ(info->hostIcon->sprite(), data->localSave.globalHost->unavailableIcon);
    EXPECT_EQ(info->hostLevelText->text(), "-");
    EXPECT_EQ(info->floorMilestoneText->text(), "2"); // 50 and 100 of the all-floors milestones
    EXPECT_EQ(info->floorInfoItems[3]->floorLevelText->text(), "120/125");
    // The all-floors list takes the summary's picture and its own title.
    EXPECT_EQ(info->floorInfoIcon->sprite(), "all-floors.svg");
    EXPECT_EQ(info->floorNameText->text(), "Seluruh Lantai");
    ASSERT_EQ(info->globalRows().size(), data->globalFloorUnlock().size());
    EXPECT_EQ(info->floorUnlockInfoManagers[0]->rows().size(), FloorAt(1).floorUnlocks.size());
    const FloorUnlockInfoItem& first = *info->globalRows().front();
    EXPECT_EQ(first.floorUnlockLevelText->text(), "50");
    EXPECT_EQ(first.targetIcon->sprite(), "all.svg"); // reached, for every floor
    EXPECT_EQ(info->globalRows()[2]->targetIcon->sprite(), "all-grey.svg");
}

TEST_F(FloorInfoManagerTest, AGridIconIsColouredOnlyAboveTheNextAllFloorsMilestone) {
    SetAllLevels(60); // next all-floors milestone: 100
    FloorAt(3).owned = 100;
    Frame(); // starts the panel
    EXPECT_EQ(GridSprites()[2], FloorAt(3).greyIcon) << "at the milestone itself it stays grey";
    EXPECT_EQ(GridSprites()[0], FloorAt(1).greyIcon);
    FloorAt(3).owned = 101;
    info->UpdateDisplay();
    EXPECT_EQ(GridSprites()[2], FloorAt(3).icon);
    EXPECT_EQ(GridSprites()[0], FloorAt(1).greyIcon);
}

TEST_F(FloorInfoManagerTest, WithEveryAllFloorsMilestonePassedEveryFloorIsColouredAndTheBarFull) {
    const int32_t last = LastGlobalMilestone();
    SetAllLevels(last);
    Frame(); // starts the panel
    for (size_t i = 0; i < data->localSave.floors.size(); ++i) {
        EXPECT_EQ(GridSprites()[i], data->localSave.floors[i]->icon) << i;
    }
    EXPECT_EQ(info->floorLevelText->text(), std::to_string(last) + "/0");
    EXPECT_FLOAT_EQ(info->levelBar->fillAmount(), 1.0f);
    // The tower's count of all-floors milestones reached reads 0 once none is left ahead.
    EXPECT_EQ(info->floorMilestoneText->text(), "0");
}

TEST_F(FloorInfoManagerTest, TheSummaryFollowsTheLowestFloorAndTheGlobalHost) {
    SetAllLevels(120);
    FloorAt(2).owned = 75; // between the all-floors milestones 50 and 100
    Frame(); // starts the panel
    EXPECT_EQ(info->floorLevelText->text(), "75/100");
    EXPECT_FLOAT_EQ(info->levelBar->fillAmount(), 0.5f);
    data->localSave.globalHost->level = 2;
    FloorAt(2).owned = 90;
    info->UpdateDisplay();
    EXPECT_EQ(info->hostLevelText->text(), "LV 2");
    EXPECT_EQ(info->floorLevelText->text(), "90/100");
    EXPECT_FLOAT_EQ(info->levelBar->fillAmount(), 0.8f);
    EXPECT_EQ(info->floorInfoItems[1]->floorLevelText->text(), "90/100");
}

TEST_F(FloorInfoManagerTest, RowsHangFiveBelowTheTopAndTenApart) {
    Frame(); // starts the panel
    const auto& rows = info->globalRows();
    const float n = static_cast<float>(rows.size());
    const SceneObject& content = *info->unlockScroll->content;
    EXPECT_FLOAT_EQ(content.RectSize().x, 600.0f);
    EXPECT_FLOAT_EQ(content.RectSize().y, (90.0f + 10.0f) * n + 20.0f);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->object().parent(), &content);
        EXPECT_FLOAT_EQ(DepthOf(rows[i]->object()), 5.0f + 100.0f * static_cast<float>(i)) << i;
        EXPECT_EQ(rows[i]->object().localScale().x, 1.0f);
    }
}

TEST_F(FloorInfoManagerTest, TheListScrollsToTheProgressAtTheEndOfTheFrame) {
    struct Case { const char* name; int32_t level; float settled; };
    const Case cases[] = {
        // Every milestone reached asks for a position past the end: the view settles at the bottom.
        {"all reached", 0, 0.0f},
        {"none reached", 10, 1.0f},
    };
    Frame(); // starts the panel
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAllLevels(c.level == 0 ? LastGlobalMilestone() : c.level);
        info->unlockScroll->SetVerticalNormalizedPosition(0.5f);
        Frame();
        info->UpdateView();
        const float h = info->unlockScroll->content->RectSize().y;
        const float v = 300.0f;
        const float fill = c.level == 0 ? 1.0f : 0.0f;
        EXPECT_FLOAT_EQ(info->requestedPosition(), (h * fill - v / 2.0f) / (h - v));
        EXPECT_FLOAT_EQ(info->unlockScroll->verticalNormalizedPosition(), 0.5f) << "waits for the end of the frame";
        Frame();
        EXPECT_FLOAT_EQ(info->unlockScroll->verticalNormalizedPosition(), c.settled);
    }
    SetAllLevels(LastGlobalMilestone());
    info->UpdateView();
    EXPECT_GT(info->requestedPosition(), 1.0f);
}

TEST_F(FloorInfoManagerTest, ARefreshDuringAFrameScrollsBeforeTheNextOne) {
    SetAllLevels(LastGlobalMilestone());
    Frame(); // starts the panel
    Frame();
    ASSERT_FLOAT_EQ(info->unlockScroll->verticalNormalizedPosition(), 1.0f);
    root->AddComponent<CallInUpdate>()->call = [this] { info->UpdateView(); };
    Frame();
    EXPECT_FLOAT_EQ(info->unlockScroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(FloorInfoManagerTest, UpdateViewBindsTheRowsToTheMilestonesOfTheLatestLoad) {
    SetAllLevels(0);
    Frame(); // starts the panel
    SetAllLevels(160);
    data->SaveLocalData();
    data->LoadLocalData(); // rebuilds every milestone
    info->UpdateView();
    const auto& rows = info->globalRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->floorUnlock, data->globalFloorUnlock()[i]) << i;
    }
    EXPECT_EQ(rows[2]->multiplierBackground->sprite(), "on.svg");  // 150
    EXPECT_EQ(rows[3]->multiplierBackground->sprite(), "off.svg"); // 200
}

} // namespace
} // namespace lumo::test
