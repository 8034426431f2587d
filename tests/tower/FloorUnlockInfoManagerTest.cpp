// The milestone list of one floor over the shipped tower: its header, its rows, and how it
// scrolls to the player's progress.
#include "tower/FloorUnlockInfoManager.h"
#include "support/InfoTestFixture.h"

#include "economy/Multiplier.h"

namespace lumo::test {
namespace {

// The first floor's list: header parts and a list in a box 300 high.
class FloorUnlockInfoManagerTest : public InfoTest {
protected:
    // Init is left to the tests, since most of them set the floor's level first. The box height of
    // 300 comes back in the scroll test, as 150 for its half.
    FloorUnlockInfoManagerTest() {
        SceneObject* object = MakeRectObject(*root, "floorList", {0.0f, 0.0f}, {620.0f, 400.0f});
        list = object->AddComponent<FloorUnlockInfoManager>();
        list->floor = &FloorAt(1);
        list->floorIcon = AddImage(*object->AddChild("icon"), "");
        list->floorNameText = AddLabel(*object->AddChild("name"), "", 20.0f);
        list->unlockScroll = MakeList("list", {620.0f, 300.0f});
        list->rowTemplate = RowTemplate();
    }

    // Index of the first row whose milestone the floor has not reached.
    size_t FirstUnreached() const {
        // Relies on milestones in rising order. A milestone equal to the level counts as reached,
        // and when all are reached the result is the list size, which is no valid row.
        const Floor& floor = FloorAt(1);
        size_t i = 0;
        while (i < floor.floorUnlocks.size() && floor.floorUnlocks[i]->level <= floor.owned) ++i;
        return i;
    }

    FloorUnlockInfoManager* list = nullptr;
};

TEST_F(FloorUnlockInfoManagerTest, InitWritesTheHeaderAndOneRowPerMilestone) {
    FloorAt(1).owned = 30;
    list->Init();
    const Floor& floor = FloorAt(1);
    EXPECT_EQ(list->floorIcon->sprite(), floor.icon);
    EXPECT_EQ(list->floorNameText->text(), "BERITA");
    // Stops the test on a wrong count, because the loop below uses one index for both lists.
    ASSERT_EQ(list->rows().size(), floor.floorUnlocks.size());
    for (size_t i = 0; i < list->rows().size(); ++i) {
        const FloorUnlockInfoItem& row = *list->rows()[i];
        EXPECT_EQ(row.floorUnlock, floor.floorUnlocks[i]) << i;
        EXPECT_EQ(row.floorUnlockLevelText->text(), std::to_string(floor.floorUnlocks[i]->level)) << i;
        const bool reached = floor.floorUnlocks[i]->level <= 30;
        EXPECT_EQ(row.multiplierBackground->sprite(), reached ? "on.svg" : "off.svg") << i;
    }
    // 25 lifts this floor only; 300 lifts every floor and is far ahead.
    EXPECT_EQ(list->rows()[1]->targetIcon->sprite(), floor.icon);
    EXPECT_EQ(list->rows()[10]->floorUnlockLevelText->text(), "300");
    EXPECT_EQ(list->rows()[10]->targetIcon->sprite(), "all-grey.svg");
}

// The list is first drawn at level 0, so the later jump has to come from UpdateView and not from
// Init.
TEST_F(FloorUnlockInfoManagerTest, UpdateViewRecoloursAndBringsTheFirstUnreachedMilestoneIntoView) {
    FloorAt(1).owned = 0;
    list->Init();
    Frame();
    FloorAt(1).owned = 460; // past 450, before 500
    list->UpdateView();
    Frame();
    const size_t next = FirstUnreached();
    // Guards the row lookups below. Index next - 1 is valid as well, since level 460 has passed
    // several milestones.
    ASSERT_LT(next, list->rows().size());
    EXPECT_EQ(list->rows()[next - 1]->multiplierBackground->sprite(), "on.svg");
    EXPECT_EQ(list->rows()[next]->multiplierBackground->sprite(), "off.svg");
    EXPECT_TRUE(InView(list->rows()[next]->object(), *list->unlockScroll));
    // With both the first and the last row out of view, the list must really have scrolled to a
    // place between its ends.
    EXPECT_FALSE(InView(list->rows().front()->object(), *list->unlockScroll));
    EXPECT_FALSE(InView(list->rows().back()->object(), *list->unlockScroll));
    // The progress point is put in the middle of the box: its distance down the content less half
    // the box, as a share of the distance that can be scrolled. With a content height of 1000 and
    // half the rows reached, that is (500 - 150) / 700 = 0.5.
    const float fill = static_cast<float>(next) / static_cast<float>(list->rows().size());
    const float h = list->unlockScroll->content->RectSize().y;
    EXPECT_FLOAT_EQ(list->requestedPosition(), (h * fill - 150.0f) / (h - 300.0f));
}

// Loading makes new milestone objects, so rows that kept their old pointers would refer to the
// replaced ones. The level is saved first, because the load would otherwise bring back the earlier
// one.
TEST_F(FloorUnlockInfoManagerTest, UpdateViewRebindsAfterALoadRebuiltTheMilestones) {
    list->Init();
    FloorAt(1).owned = 100;
    data->SaveLocalData();
    data->LoadLocalData();
    list->UpdateView();
    // Fetched after the load, so the pointers compared are the new ones. Level 100 then lies
    // exactly on row 4's milestone, which checks that equal counts as reached.
    const Floor& floor = FloorAt(1);
    for (size_t i = 0; i < list->rows().size(); ++i) EXPECT_EQ(list->rows()[i]->floorUnlock, floor.floorUnlocks[i]) << i;
    EXPECT_EQ(list->rows()[4]->multiplierBackground->sprite(), "on.svg");  // 100
    EXPECT_EQ(list->rows()[5]->multiplierBackground->sprite(), "off.svg"); // 125
}

// Uses the same jump from 0 to 460 that scrolls a visible list, so an unchanged position can only
// be due to the list being hidden.
TEST_F(FloorUnlockInfoManagerTest, AHiddenListDoesNotScroll) {
    FloorAt(1).owned = 0;
    list->Init();
    Frame();
    // Read after a frame, so the first layout cannot be mistaken for a scroll.
    const float before = list->unlockScroll->verticalNormalizedPosition();
    list->object().SetActive(false);
    FloorAt(1).owned = 460;
    list->UpdateView();
    Frame();
    EXPECT_FLOAT_EQ(list->unlockScroll->verticalNormalizedPosition(), before);
    EXPECT_EQ(list->rows()[0]->multiplierBackground->sprite(), "on.svg") << "the rows are still rewritten";
}

} // namespace
} // namespace lumo::test
