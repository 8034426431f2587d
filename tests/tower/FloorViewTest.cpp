// What one floor shows: earnings and timer texts, milestone tiers and pips, the two pop-ups,
// crews by host level, the coin burst and the skin.
#include "tower/FloorTestFixture.h"

#include "economy/Multiplier.h"
#include "notation/NotationExtension.h"
#include "tower/Helpers.h"
#include "tower/TowerSkin.h"

#include <cmath>

namespace lumo::test {
namespace {

using FloorViewTest = FloorTest;

// No frame runs inside a case: the timer is written by hand and the two update methods are called
// directly, so the expected texts and bar values are exact.
TEST_F(FloorViewTest, TheEarningsTextAndTimerFollowTheCycleLength) {
    StartTower();
    struct Case {
        const char* name;
        float cycle;
        int owned;
        float timer;
        bool perSecond;           // earnings written per second with "/s"
        const char* clock;        // nullptr: the long timer is hidden
        // Timer divided by cycle, as in 0.25 / 0.5 = 0.5, except for the tenth of a second: there
        // the bar stays full instead of showing 0.05 / 0.1.
        float bar;
    };
    const Case cases[] = {
        {"half a second", 0.5f, 3, 0.25f, false, nullptr, 0.5f},
        {"a tenth of a second", 0.1f, 3, 0.05f, true, nullptr, 1.0f},
        {"ninety minutes, just started", 5400.0f, 3, 0.0f, false, "<sprite name=\"clock\"> 01:30:00", 0.0f},
        {"ninety minutes, a little in", 5400.0f, 3, 61.5f, false, "<sprite name=\"clock\"> 01:28:58", 61.5f / 5400.0f},
        {"a day and an hour: the hours wrap", 90000.0f, 3, 0.0f, false, "<sprite name=\"clock\"> 01:00:00", 0.0f},
        {"just over a second", 1.5f, 3, 0.0f, false, "<sprite name=\"clock\"> 00:00:01", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor& floor = Ready(2, c.cycle, c.owned);
        FloorManager& view = View(2);
        // Starts the cycle before the timer is overwritten, so the view is in its running state.
        // With 61.5 s of 5400 gone, 5338.5 s are left; the fraction is dropped and the clock reads
        // 01:28:58. A cycle of 90000 s is 25 hours, shown as 01.
        view.Generate();
        floor.timer = c.timer;
        view.UpdateGenerateInSecondsText();
        view.UpdateTimerBar();
        const double g = floor.GetGeneratedCurrency(true);
        // For the cycle of 0.1 s the amount per second is ten times the amount per cycle; the
        // slower cases show the amount of a whole cycle.
        const std::string expected = c.perSecond
                                         ? NotationExtension::LUMOTowerFormat(g / static_cast<double>(c.cycle)) + "/s"
                                         : NotationExtension::LUMOTowerFormat(g);
        EXPECT_TRUE(Shown(view.generateInSecondsText));
        EXPECT_EQ(view.generateInSecondsText->text(), expected);
        EXPECT_EQ(Shown(view.longTimerText), c.clock != nullptr);
        if (c.clock != nullptr) {
            EXPECT_EQ(view.longTimerText->text(), c.clock);
        }
        EXPECT_FLOAT_EQ(view.timerBar->fillAmount, c.bar);
    }
    Ready(2, 5400.0f, 0);
    EXPECT_FALSE(Shown(View(2).generateInSecondsText)) << "a closed floor shows no earnings";
    EXPECT_FALSE(Shown(View(2).longTimerText));
}

// Checks both sides of the limit: one unit short keeps the button off, the exact price turns it
// on.
TEST_F(FloorViewTest, TheBuyButtonShowsThePriceAndIsEnabledOnlyWhenAffordable) {
    StartTower();
    Floor& floor = Ready(2, 3.0f, 4);
    FloorManager& view = View(2);
    view.SetNextBuy(10);
    const double price = floor.GetTotalCostForNextBuy(10);
    Money() = price - 1.0;
    // The button is brought up to date during a frame, so each change of money needs one before
    // the check.
    Frames(1);
    EXPECT_FALSE(view.buyButton->interactable());
    EXPECT_DOUBLE_EQ(view.buyButtonText->currency(), price);
    EXPECT_EQ(view.nextBuyText->text(), "+10");
    Money() = price;
    Frames(1);
    EXPECT_TRUE(view.buyButton->interactable());
}

// Steps 11 and 19 block the button while step 12 leaves it on, so the block applies to single
// steps and not to everything from 11 upwards.
TEST_F(FloorViewTest, TheGenerateButtonIsOffForAClosedFloorAndDuringTwoTutorialSteps) {
    UseTutorial();
    StartTower();
    struct Case {
        int owned;
        int state;
        bool enabled;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {1, 11, false}, {1, 19, false}, {1, 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "owned " << c.owned << ", step " << c.state);
        tutorial.state = c.state;
        Record(2).owned = c.owned;
        View(2).UpdateGenerateButton();
        EXPECT_EQ(View(2).generateButton->interactable(), c.enabled);
    }
}

// Floor 2 with its own milestones at every even level 2..100 (50 of them).
class FloorMilestoneViewTest : public FloorTest {
protected:
    // The table has to be replaced before StartTower, which hands it to the data manager. Even
    // levels make the sums easy: the number of reached milestones is the level divided by 2,
    // rounded down.
    void SetUp() override {
        std::string rows;
        for (int level = 2; level <= 100; level += 2) {
            if (!rows.empty()) rows += ",";
            rows += R"({"floororder":2,"level":)" + std::to_string(level) + R"(,"multiplier":1.01,"targetorder":2})";
        }
        tables.floorUnlocks = R"({"rows":[)" + rows + "]}";
        StartTower();
    }
};

// With r milestones reached, the expected tier is r / 6 % 8 + 1 and the lit pips are r % 6. Level
// 14 gives r = 7, so tier 2 with one pip; level 96 gives r = 48, which wraps to tier 1 with none.
// Progress runs between neighbouring milestones, so 15 is halfway from 14 to 16, and at 100, with
// no milestone left, it stays full.
TEST_F(FloorMilestoneViewTest, SixReachedMilestonesMakeATierAndTheTiersGoRoundAfterEight) {
    struct Case {
        int owned;
        int tier;
        int pips;
        float progress;
    };
    const Case cases[] = {
        {0, 1, 0, 0.0f},  {1, 1, 0, 0.5f},  {2, 1, 1, 0.0f},  {12, 2, 0, 0.0f}, {14, 2, 1, 0.0f},
        {15, 2, 1, 0.5f}, {96, 1, 0, 0.0f}, {98, 1, 1, 0.0f}, {100, 1, 2, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        FloorManager& view = View(2);
        Record(2).owned = c.owned;
        view.UpdateMilestone();
        EXPECT_EQ(view.milestoneTier, c.tier);
        EXPECT_EQ(view.litMilestonePips(), c.pips);
        // Tiers count from 1 and the colours from 0.
        const Color tierColor = view.tierColors[static_cast<size_t>(c.tier - 1)];
        EXPECT_EQ(view.floorNameText->color(), tierColor);
        EXPECT_EQ(view.milestoneProgress->color, tierColor);
        for (size_t i = 0; i < view.markers.size(); ++i) {
            EXPECT_EQ(Shown(view.markers[i]->indicator), static_cast<int>(i) < c.pips) << "pip " << i;
            EXPECT_EQ(view.markers[i]->indicator->color(), tierColor);
        }
        EXPECT_FLOAT_EQ(view.milestoneProgress->fillAmount, c.progress);
    }
}

// Halves round up, so 1.5 reads x2 and 2.5 reads x3. Factors of 1 or less show nothing; they come
// first, while the pop-up is still hidden from the build.
TEST_F(FloorViewTest, TheMultiplierPopUpShowsWholeFactorsAboveOneAtTheFlash) {
    StartTower();
    struct Case {
        float factor;
        const char* text; // nullptr: nothing is shown
    };
    const Case cases[] = {{1.0f, nullptr}, {0.5f, nullptr}, {1.5f, "Profit x2"}, {2.0f, "Profit x2"}, {2.5f, "Profit x3"}};
    FloorManager& view = View(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        // Cleared because two cases in a row expect the same text, and a leftover would hide a
        // missing update.
        view.multiplierPopUp->SetText("");
        const FloorUnlock unlock(&Record(4), 10, c.factor, {&Record(4)});
        view.ShowMultiplierPopUp(unlock);
        EXPECT_EQ(Shown(view.multiplierPopUp), c.text != nullptr);
        if (c.text == nullptr) continue;
        EXPECT_EQ(view.multiplierPopUp->text(), c.text);
        const Vector3 at = view.multiplierPopUp->object().position();
        const Vector3 flash = view.milestoneOverlay->object().position();
        EXPECT_FLOAT_EQ(at.x, flash.x);
        EXPECT_FLOAT_EQ(at.y, flash.y);
        // This runs 6 frames, about 0.09 s, in which the flash has to be almost at full strength.
        // The 77 frames after the check bring the total to about 1.3 s, by which time pop-up and
        // flash are over and the next case starts clean.
        Seconds(0.1f);
        EXPECT_GT(view.milestoneOverlay->color().a, 0.9f) << "the flash lights up";
        Seconds(1.2f);
        EXPECT_FALSE(Shown(view.multiplierPopUp));
        EXPECT_FLOAT_EQ(view.milestoneOverlay->color().a, 0.0f);
        EXPECT_FLOAT_EQ(view.multiplierPopUp->object().position().y, flash.y) << "back where it started";
    }
}

// The tutorial calls tell the two pop-ups apart: each one reports when it finishes, so the counts
// show when the first ended and that the second ended by itself.
TEST_F(FloorViewTest, ASecondRevenuePopUpFinishesTheFirstAtOnceAndPlaysInFull) {
    UseTutorial();
    StartTower();
    FloorManager& view = View(2);
    SceneObject& popUp = view.revenuePopUp->object();
    const Vector3 start = popUp.localPosition();
    // Drops calls made during start-up, so the counts below belong to the pop-ups alone.
    tutorial.calls.clear();
    view.ShowRevenuePopUp(100.0);
    Seconds(0.75f);
    EXPECT_GT(popUp.localPosition().y, start.y) << "on its way up";
    view.ShowRevenuePopUp(2500000.0);
    // No frame has run since the second call, so the first pop-up must have been finished inside
    // that call. Its position is back at the start too; otherwise the second would begin too high.
    EXPECT_EQ(tutorial.Count("check 6,8"), 1u) << "the first one finished";
    EXPECT_FLOAT_EQ(popUp.localPosition().y, start.y);
    EXPECT_TRUE(Shown(view.revenuePopUp));
    EXPECT_EQ(view.revenuePopUp->mainText->text(), "Rp2,5");
    EXPECT_FLOAT_EQ(view.revenuePopUp->mainText->color().a, 1.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(popUp.localScale().x, 1.0f) << "grown in full";
    // 32 and 26 frames make about 0.91 s, still inside the second pop-up's own second. The last 13
    // bring it to about 1.11 s, past the end.
    Seconds(0.4f);
    EXPECT_TRUE(Shown(view.revenuePopUp)) << "the second plays its whole second";
    EXPECT_LT(view.revenuePopUp->mainText->color().a, 1.0f) << "fading out";
    Seconds(0.2f);
    EXPECT_FALSE(Shown(view.revenuePopUp));
    EXPECT_FLOAT_EQ(popUp.localPosition().y, start.y);
    EXPECT_EQ(tutorial.Count("check 6,8"), 2u);
    EXPECT_EQ(tutorial.Count("check 5"), 2u);
}

// One crew member joins per two host levels up to six at level 12, but the seventh waits for level
// 15, so level 14 still has six. Level 20 adds nobody. The levels rise on the same view, so the
// crew grows from case to case.
TEST_F(FloorViewTest, CrewsFollowTheHostLevelAndGoWhenItDropsToZero) {
    StartTower();
    FloorManager& view = View(1);
    Record(1).owned = 10;
    struct Case {
        int level;
        size_t crews;
    };
    const Case cases[] = {{1, 0}, {2, 1}, {9, 4}, {12, 6}, {14, 6}, {15, 7}, {20, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        HostOf(1).level = c.level;
        HostOf(1).working = true;
        view.UpdateHostAnimation();
        EXPECT_EQ(view.crews.size(), c.crews);
        for (const FigureAnimationController* crew : view.crews) EXPECT_TRUE(Shown(crew));
    }
    // Floor 1's seven crew members, in the order they join.
    const std::vector<std::string> skins{"crew-01", "crew-05", "crew-01", "crew-04", "crew-05", "crew-04", "crew-05"};
    const Vector3 hostAt = view.host->object().localPosition();
    for (size_t i = 0; i < view.crews.size(); ++i) {
        FigureAnimationController& crew = *view.crews[i];
        EXPECT_EQ(crew.figure->skeleton()->SkinName(), skins[i]) << i;
        EXPECT_EQ(crew.sortingLayer, "floor-crew");
        // The host's scale is 0.8 here, so a crew member left at the default size would fail.
        EXPECT_EQ(crew.object().localScale().x, view.host->object().localScale().x);
        EXPECT_FLOAT_EQ(crew.object().localPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(crew.object().localPosition().y, hostAt.y);
        EXPECT_EQ(crew.object().parent(), view.host->object().parent());
    }
    // The view empties its crew list when the host goes, so the objects are noted beforehand.
    std::vector<SceneObject*> spawned;
    for (FigureAnimationController* crew : view.crews) spawned.push_back(&crew->object());

    HostOf(1).level = 0;
    HostOf(1).working = false;
    view.UpdateHostAnimation();
    EXPECT_TRUE(view.crews.empty());
    // Checked before the next frame, while the marked objects can still be read. After that frame
    // they are gone from the floor, and the pointers must not be used.
    for (const SceneObject* crew : spawned) EXPECT_TRUE(crew->destroyed());
    Frames(1);
    for (const auto& child : view.host->object().parent()->children()) {
        // rfind from position 0 matches only at the start of the name, so npos means the child is
        // not a crew member.
        EXPECT_EQ(child->name().rfind("crew-", 0), std::string::npos) << child->name() << " is still there";
    }
}

// Making crew members and showing them are separate steps: SpawnCrews fills the list to the
// floor's full number whatever the host level, and a repeated call adds nobody. EnableCrews and
// DisableCrews then switch the same figures on and off.
TEST_F(FloorViewTest, SpawnCrewsMakesTheFloorsFiveCrewMembersOnce) {
    StartTower();
    FloorManager& view = View(2);
    HostOf(2).level = 0;
    view.SpawnCrews();
    ASSERT_EQ(view.crews.size(), 5u);
    for (const FigureAnimationController* crew : view.crews) EXPECT_FALSE(Shown(crew)) << "hidden without a host";
    view.SpawnCrews();
    EXPECT_EQ(view.crews.size(), 5u);
    view.EnableCrews();
    for (const FigureAnimationController* crew : view.crews) EXPECT_TRUE(Shown(crew));
    view.DisableCrews();
    for (const FigureAnimationController* crew : view.crews) EXPECT_FALSE(Shown(crew));
}

TEST_F(FloorViewTest, TheCoinBurstReportsToTheTutorialOnceTheMoneyBurstIsGone) {
    UseTutorial();
    StartTower();
    FloorManager& view = View(3);
    // Placed away from the floor's centre, so bursts left at their original place would fail the
    // position check.
    SceneObject* target = MakeRectObject(view.object(), "target", {100.0f, 50.0f}, {10.0f, 10.0f});
    tutorial.calls.clear();
    view.ShowCoinParticle(*target);
    Frames(1);
    ASSERT_EQ(view.particleParent->children().size(), 2u);
    for (const auto& burst : view.particleParent->children()) {
        EXPECT_TRUE(burst->activeSelf());
        EXPECT_FLOAT_EQ(burst->position().x, target->position().x);
        EXPECT_FLOAT_EQ(burst->position().y, target->position().y);
    }
    // Nothing is reported while the bursts run. Later the count is exactly 1, although two bursts
    // were started.
    EXPECT_EQ(tutorial.Count("check 12"), 0u);
    Seconds(view.burstDuration + 0.1f);
    EXPECT_TRUE(view.particleParent->children().empty());
    EXPECT_EQ(tutorial.Count("check 12"), 1u);
}

TEST_F(FloorViewTest, TheFloorFrontFollowsTheSkinAndWhetherTheFloorIsOpen) {
    StartTower();
    TowerSkin skin;
    skin.floorOpen = "art/tower/skin-1/front-open.svg";
    skin.floorClose = "art/tower/skin-1/front-closed.svg";
    FloorManager& view = View(2);
    Record(2).owned = 0;
    view.SetSkin(&skin);
    EXPECT_EQ(view.floorSkin->sprite(), skin.floorClose);
    Record(2).owned = 1;
    view.SetSkin(&skin);
    EXPECT_EQ(view.floorSkin->sprite(), skin.floorOpen);

    TowerSkin chosen;
    chosen.floorOpen = "art/tower/skin-2/front-open.svg";
    chosen.floorClose = "art/tower/skin-2/front-closed.svg";
    // The controller outlives this test body but the skin is a local object, so the pointer is set
    // back to null before the skin goes.
    tower->selectedSkin = &chosen;
    view.SetSkin(&skin);
    EXPECT_EQ(view.floorSkin->sprite(), chosen.floorOpen) << "the tower's chosen skin wins";
    tower->selectedSkin = nullptr;
}

// The same view is taken from open to closed, so the second reset has to undo what the first one
// showed: the host, its single crew member at level 2, and the floor's controls.
TEST_F(FloorViewTest, ResetBringsTheViewInLineWithTheRecord) {
    StartTower();
    Floor& floor = Record(3);
    floor.owned = 7;
    HostOf(3).level = 2;
    HostOf(3).working = true;
    dm->CalculateAllFloorMultipliers();
    FloorManager& view = View(3);
    view.ResetState();
    EXPECT_EQ(view.floorNameText->text(), "MASAK");
    EXPECT_EQ(view.floorImage->sprite(), floor.background);
    EXPECT_EQ(view.ownedCountText->text(), "7");
    EXPECT_FALSE(view.Idle());
    EXPECT_TRUE(Shown(view.floorUiDisplay));
    EXPECT_TRUE(Shown(view.host));
    EXPECT_EQ(view.host->figure->skeleton()->SkinName(), "host-3");
    EXPECT_EQ(view.crews.size(), 1u);

    floor.owned = 0;
    HostOf(3).level = 0;
    HostOf(3).working = false;
    // Together with the host no longer working, a cleared timer leaves no cycle running, so the
    // view must report idle.
    floor.timer = 0.0f;
    view.ResetState();
    EXPECT_TRUE(view.Idle());
    EXPECT_FALSE(Shown(view.floorUiDisplay));
    EXPECT_FALSE(Shown(view.host));
    EXPECT_TRUE(view.crews.empty());
}

// Outside the tutorial only floor 3's own level counts. During it, floor 1 must also have 10
// levels or floor 2 at least one, while a closed floor 3 stays without a button in both modes.
TEST_F(FloorViewTest, TheHireButtonShowsOnOpenFloorsAndDuringTheTutorialOnlyOnceHostsAreDue) {
    UseTutorial();
    StartTower();
    struct Case {
        const char* name;
        bool tutorialRunning;
        int first, second, third; // levels of floors 1, 2 and 3
        bool shown;               // floor 3's hire button
    };
    const Case cases[] = {
        {"closed floor", false, 30, 30, 0, false},
        {"open floor", false, 0, 0, 1, true},
        {"tutorial, too early", true, 9, 0, 1, false},
        {"tutorial, first floor at 10", true, 10, 0, 1, true},
        {"tutorial, second floor open", true, 9, 1, 1, true},
        {"tutorial, closed floor", true, 30, 30, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tutorial.running = c.tutorialRunning;
        Record(1).owned = c.first;
        Record(2).owned = c.second;
        Record(3).owned = c.third;
        View(3).UpdateHireHostButton();
        EXPECT_EQ(Shown(View(3).hireHostButton), c.shown);
    }
    HostOf(3).level = 2;
    View(3).UpdateHireHostButton();
    EXPECT_EQ(View(3).hireHostButton->levelText->text(), "LV 2") << "the button refreshes itself";

    tutorial.calls.clear();
    // The last case left the tutorial running and floor 1 at level 30, so money alone decides
    // here: none brings no report, the exact price brings one.
    Money() = 0.0;
    View(1).UpdateHireHostButton();
    EXPECT_EQ(tutorial.Count("special 19"), 0u);
    Money() = HostOf(1).GetNextLevelUpPrice();
    View(1).UpdateHireHostButton();
    EXPECT_EQ(tutorial.Count("special 19"), 1u) << "the first host can be hired";
}

// The overlays are built switched on, so the first call has to hide all three. The base overlay is
// then switched alone to show that the other two do not follow it.
TEST_F(FloorViewTest, TheTutorialOverlaysToggleTogetherOrOneByOne) {
    StartTower();
    FloorManager& view = View(1);
    view.ToggleTutorialOverlays(false);
    EXPECT_FALSE(Shown(view.floorOverlay));
    EXPECT_FALSE(Shown(view.baseOverlay));
    EXPECT_FALSE(Shown(view.buyButtonOverlay));
    view.ToggleBaseOverlay(true);
    EXPECT_FALSE(Shown(view.floorOverlay));
    EXPECT_TRUE(Shown(view.baseOverlay));
    EXPECT_FALSE(Shown(view.buyButtonOverlay));
    view.ToggleTutorialOverlays(true);
    EXPECT_TRUE(Shown(view.floorOverlay));
    EXPECT_TRUE(Shown(view.buyButtonOverlay));
}

} // namespace
} // namespace lumo::test
