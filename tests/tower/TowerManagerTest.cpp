// The tower controller: start-up and the opening scroll, the money refresh and the autosave, the
// buy-amount cycle, binding to the loaded save, the global host's hireability, milestone pop-ups,
// pause, resume and quit, and the tutorial's scroll and highlight operations.
#include "support/TowerTestFixture.h"

#include "economy/Multiplier.h"
#include "economy/PreferenceKeys.h"

namespace lumo::test {
namespace {

using PreferenceKeys::PREF_LOCAL_SAVE;

// Runs the tower controller through whole launches and checks what it does at start-up, over time
// and on calls from outside. Tests step time with Frames, Seconds or LongWait and then read the
// scroll position, the texts, the floor controllers and the stored save. The store outlives a
// launch and the first frame already saves, so a second Launch in the same test starts with a
// save. Several tests launch twice for just that reason. A tutorial that is to affect the start
// must be installed before Launch.
TEST_F(TowerTest, FirstLaunchShowsPlusOneSavesAtOnceAndScrollsFromTheRoof) {
    Launch();
    EXPECT_EQ(parts.buyAmount->text(), "+1");
    for (const FloorManager* fm : tower().floorManagers) EXPECT_EQ(fm->nextBuy(), 1);
    EXPECT_TRUE(store->HasKey(PREF_LOCAL_SAVE)) << "saved in the first frame";
    EXPECT_EQ(parts.money->mainText->text(), "Rp0");

    EXPECT_FLOAT_EQ(ScrollPosition(), 1.0f) << "opens at the roof";
    // The scroll runs from 0.5 s to 2.5 s. The checks fall at 0.45 s before it, at 0.75 s and 2.35
    // s during it, and at 2.55 s after its end.
    Seconds(0.45);
    EXPECT_FLOAT_EQ(ScrollPosition(), 1.0f) << "the scroll waits half a second";
    Seconds(0.3);
    EXPECT_LT(ScrollPosition(), 1.0f);
    EXPECT_GT(ScrollPosition(), 0.0f);
    Seconds(1.6);
    EXPECT_GT(ScrollPosition(), 0.0f) << "two seconds of scroll after the delay";
    Seconds(0.2);
    EXPECT_NEAR(ScrollPosition(), 0.0f, 1e-4f);
}

TEST_F(TowerTest, TheMoneyShowsWithinAFifthOfASecondAndEveryRefreshIsAnnounced) {
    Launch();
    int announced = 0;
    tower().OnCurrencyUpdated.Connect([&] { ++announced; });
    // The money changes just after the launch, so 0.1 s is too early for the next refresh and 0.25
    // s is past it. The waits of 0.1, 0.15 and 0.75 s add up to one second, which holds five
    // refreshes.
    Money() = 1500.0;
    Seconds(0.1);
    EXPECT_EQ(parts.money->currency(), 0.0) << "not before the next refresh";
    Seconds(0.15);
    EXPECT_EQ(parts.money->currency(), 1500.0);
    Seconds(0.75);
    EXPECT_EQ(announced, 5) << "one announcement per 0.2 s over one second";
}

TEST_F(TowerTest, TheGameIsSavedAgainEveryFiveMinutes) {
    Launch();
    ASSERT_TRUE(store->HasKey(PREF_LOCAL_SAVE));
    // Deleting the key makes the next save visible, since the key can only come back if the game
    // is written again.
    store->DeleteKey(PREF_LOCAL_SAVE);
    LongWait(299.0);
    EXPECT_FALSE(store->HasKey(PREF_LOCAL_SAVE));
    // This brings the time to 300.5 s, just past the first autosave. The 300 s waited below pass
    // the second one at 600 s, which shows that the timer repeats.
    LongWait(1.5);
    EXPECT_TRUE(store->HasKey(PREF_LOCAL_SAVE));
    store->DeleteKey(PREF_LOCAL_SAVE);
    LongWait(300.0);
    EXPECT_TRUE(store->HasKey(PREF_LOCAL_SAVE));
}

TEST_F(TowerTest, TheOpeningScrollPlaysOnAFirstLaunchOrWhileTheTutorialIsAtItsFirstStep) {
    struct Case {
        const char* name;
        bool secondLaunch;
        std::optional<int32_t> tutorialStep; // none: no tutorial in the scene
        bool scrolls;
    };
    // Either condition is enough: no save, or a tutorial at step 0. The second row has no save but
    // a later step, the fourth a save and step 0, and both scroll.
    const Case cases[] = {
        {"first launch", false, std::nullopt, true},
        {"first launch, tutorial further on", false, 12, true},
        {"with a save", true, std::nullopt, false},
        {"with a save, tutorial at step 0", true, 0, true},
        {"with a save, tutorial further on", true, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save and the tutorial of the row before must go, or a row meant as a first launch
        // would find a save.
        store->DeleteAll();
        TutorialHooks::SetInstance(nullptr);
        if (c.secondLaunch) Launch();
        if (c.tutorialStep) {
            tutorial.state = *c.tutorialStep;
            UseTutorial();
        }
        Launch();
        // One second is half a second into the two-second scroll, so a scrolling tower is strictly
        // between roof and bottom.
        Seconds(1.0);
        if (c.scrolls) {
            EXPECT_GT(ScrollPosition(), 0.0f) << "on its way down from the roof";
            EXPECT_LT(ScrollPosition(), 1.0f);
        } else {
            EXPECT_FLOAT_EQ(ScrollPosition(), 0.0f) << "starts at the bottom and stays";
        }
    }
}

TEST_F(TowerTest, TheOpeningScrollHoldsTheTutorialAndReportsItsEnd) {
    tutorial.running = true;
    tutorial.state = 0;
    // Installed before the launch, because the tower reports to the tutorial from its start. The
    // two waits then stop on either side of the scroll's end at 2.5 s.
    UseTutorial();
    Launch();
    EXPECT_TRUE(tutorial.playing) << "no tutorial step starts while the tower rolls past";
    Seconds(2.4);
    EXPECT_TRUE(tutorial.playing);
    Seconds(0.2);
    EXPECT_FALSE(tutorial.playing);
    // The order matters: the tutorial is released first and only then asked to check.
    EXPECT_EQ(tutorial.Events(), (std::vector<std::string>{"playing", "not playing", "check 33"}));
}

TEST_F(TowerTest, TheBuyAmountCyclesAndMaksFollowsTheMoney) {
    Launch();
    Money() = 1e9;
    // The launch leaves the button at +1, so the first press gives +10 and the fourth comes back
    // to +1. The two arrays are read side by side by press number.
    const char* const labels[] = {"+10", "+100", "MAKS", "+1"};
    const int32_t amounts[] = {10, 100, 0, 1}; // 0: the maximum the money allows
    for (size_t press = 0; press < 4; ++press) {
        SCOPED_TRACE(labels[press]);
        tower().SetNextBuy();
        EXPECT_EQ(parts.buyAmount->text(), labels[press]);
        for (const FloorManager* fm : tower().floorManagers) {
            if (amounts[press] != 0) {
                EXPECT_EQ(fm->nextBuy(), amounts[press]);
                continue;
            }
            // The most levels the money pays for, never the 1000 that stands for it.
            EXPECT_EQ(fm->nextBuyText->text(), "+" + std::to_string(fm->nextBuy()));
            EXPECT_NE(fm->nextBuy(), 1000);
            // A floor whose next level is too dear still shows 1, so only larger amounts have to
            // be affordable.
            EXPECT_TRUE(fm->nextBuy() == 1 || fm->floor->CanBuy(fm->nextBuy()));
        }
        if (amounts[press] == 0) {
            const int32_t first = Controller(1)->nextBuy();
            EXPECT_GT(first, 100);
            EXPECT_TRUE(Record(1).CanBuy(first));
            // A hundred times the money must raise the amount without another press, which shows
            // that the maximum is worked out again as money changes. The money is then put back
            // for the last press.
            Money() *= 100.0;
            Frames(2);
            EXPECT_GT(Controller(1)->nextBuy(), first) << "every floor is in maximum mode";
            Money() = 1e9;
            Frames(2);
        }
    }
}

TEST_F(TowerTest, LoadGameBindsControllersToTheSavedRecordsOfTheSameId) {
    Floor strayThree; // a record of id 3 that is not the save's
    strayThree.id = 3;
    strayThree.order = 3;
    Floor strayUnknown;
    // The unknown id comes with the order of a floor the save does list. Matching by order would
    // re-bind this controller, matching by id leaves it alone.
    strayUnknown.id = 99;
    strayUnknown.order = 4;

    Launch();
    ASSERT_FALSE(Data().hasSaves);
    FloorManager* third = tower().floorManagers.at(2);
    third->floor = &strayThree;
    tower().LoadGame();
    EXPECT_EQ(third->floor, &strayThree) << "without a save nothing is re-bound";
    third->floor = &Record(3);

    // The launch above has saved in its first frame, so this one finds a save and LoadGame does
    // bind.
    Launch();
    ASSERT_TRUE(Data().hasSaves);
    third = tower().floorManagers.at(2);
    FloorManager* fourth = tower().floorManagers.at(3);
    third->floor = &strayThree;
    fourth->floor = &strayUnknown;
    // Cleared so that the check below proves LoadGame sets it.
    parts.globalHost->globalHost = nullptr;
    tower().LoadGame();
    EXPECT_EQ(third->floor, &Record(3));
    EXPECT_EQ(fourth->floor, &strayUnknown) << "a floor the save does not list keeps its record";
    EXPECT_EQ(parts.globalHost->globalHost, &GlobalHost());
    // The stray records are locals and end with this test, while the tower is still held by the
    // fixture. No controller may be left pointing at one.
    fourth->floor = &Record(4);
}

TEST_F(TowerTest, TheGlobalHostBecomesHireableOnlyAtAStartWithEveryFloorOwned) {
    Launch();
    EXPECT_FALSE(Shown(parts.roofFaces.object));
    // Nine of the ten floors are owned at the next start, the closest case that must still be
    // refused.
    for (int order = 1; order <= 9; ++order) Record(order).owned = 1;
    tower().SaveGame();

    Launch();
    Frames(2);
    EXPECT_FALSE(parts.globalHost->globalHostHireable) << "floor 10 is not owned";
    EXPECT_FALSE(Shown(parts.roofFaces.object));
    Record(10).owned = 1;
    Frames(5);
    EXPECT_FALSE(Shown(parts.roofFaces.object)) << "checked only when the play screen starts";
    tower().SaveGame();

    Launch();
    EXPECT_TRUE(parts.globalHost->globalHostHireable);
    EXPECT_TRUE(Shown(parts.roofFaces.object));
    tower().ResetState();
    Frames(1);
    EXPECT_FALSE(Shown(parts.roofFaces.object)) << "a reset hides it again";
}

// The rule is that no floor is unowned, and an empty list meets it.
TEST_F(TowerTest, AnEmptyFloorListMakesTheGlobalHostHireable) {
    Launch({.controllers = {}});
    EXPECT_TRUE(parts.globalHost->globalHostHireable);
    EXPECT_TRUE(Shown(parts.roofFaces.object));
}

TEST_F(TowerTest, MultiplierPopUpsGoToTheControllersOfTheListedOrders) {
    Launch({.controllers = {1, 3, 4}});
    Floor sameOrderAsFour; // another record of order 4: floors are matched by order
    sameOrderAsFour.order = 4;
    // The factor 3.0 is what the pop-up prints as x3.
    const FloorUnlock tripled(&Record(1), 10, 3.0f, {});
    // The list names orders 1, 2 and 4 while controllers exist for 1, 3 and 4, so one order has no
    // controller and one controller is not listed.
    tower().ShowMultiplierPopUpOnFloors({&Record(1), &Record(2), &sameOrderAsFour}, tripled);
    EXPECT_TRUE(Shown(Controller(1)->multiplierPopUp));
    EXPECT_EQ(Controller(1)->multiplierPopUp->text(), "Profit x3");
    EXPECT_TRUE(Shown(Controller(4)->multiplierPopUp)) << "floor 2 has no controller and is skipped";
    EXPECT_FALSE(Shown(Controller(3)->multiplierPopUp)) << "not listed";
}

TEST_F(TowerTest, PauseSavesResumeReloadsAndABackFromARewardedAdIsNoComeback) {
    Launch();
    int pauses = 0;
    int resumes = 0;
    tower().OnApplicationPauseEvent.Connect([&] { ++pauses; });
    tower().OnApplicationResumeEvent.Connect([&] { ++resumes; });

    Money() = 500.0;
    run->engine.SendPause(true);
    EXPECT_EQ(pauses, 1);
    // Differs from the 500 saved by the pause, so the resume can only show 500 by reading the save
    // again.
    Money() = 7.0;
    // Only the second adapter raises its flag. One is enough to keep the resume from being
    // announced, and the flags of both are cleared with it.
    adFlags[1].raised = true;
    run->engine.SendPause(false);
    EXPECT_EQ(Money(), 500.0) << "the state is read back from the save";
    EXPECT_EQ(resumes, 0);
    EXPECT_FALSE(adFlags[1].raised);
    EXPECT_EQ(adFlags[0].clears, 1) << "both adapters' flags are cleared";
    EXPECT_EQ(adFlags[1].clears, 1);

    run->engine.SendPause(false);
    EXPECT_EQ(resumes, 1) << "the next ordinary resume counts again";
    // Still one clear, since an ordinary resume with no flag raised leaves the flags untouched.
    EXPECT_EQ(adFlags[0].clears, 1);

    Money() = 900.0;
    run->engine.SendQuit();
    Launch();
    EXPECT_EQ(Money(), 900.0) << "quitting saved";
}

TEST_F(TowerTest, ScrollToBottomTakesTwoSecondsFromTheRoofAndNothingAtTheBottom) {
    struct Case {
        float from;
        double stillMoving; // seconds after which it has not arrived yet
        double arrived;     // seconds after which it has
    };
    // The scroll keeps its speed, so the time is the start position times two seconds: 2.0 s from
    // 1.0, 1.0 s from 0.5 and none from 0. The checks sit 0.1 s on either side of the arrival.
    const Case cases[] = {{1.0f, 1.9, 2.1}, {0.5f, 0.9, 1.1}, {0.0f, 0.0, 0.05}};
    Launch();
    Launch(); // a launch with a save starts at the bottom without the opening scroll
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        parts.scroller->SetVerticalNormalizedPosition(c.from);
        tower().ScrollToBottom();
        Seconds(c.stillMoving);
        if (c.from > 0.0f) {
            EXPECT_GT(ScrollPosition(), 0.0f);
            EXPECT_LT(ScrollPosition(), c.from);
        }
        Seconds(c.arrived - c.stillMoving);
        EXPECT_NEAR(ScrollPosition(), 0.0f, 1e-4f);
    }
}

TEST_F(TowerTest, TutorialHighlightsDimEverythingButTheirTarget) {
    Launch();
    const auto dims = [&](int order) {
        const FloorManager* fm = Controller(order);
        // The order is floor, base, buy button, and true means dimmed. The expected lists below
        // rely on it.
        return std::vector<bool>{Shown(fm->floorOverlay), Shown(fm->baseOverlay), Shown(fm->buyButtonOverlay)};
    };
    const auto towerDims = [&] {
        return std::vector<bool>{Shown(tower().roofTopOverlay), Shown(tower().baseOverlay), Shown(tower().undergroundOverlay)};
    };
    const std::vector<bool> all{true, true, true};
    const std::vector<bool> none{false, false, false};

    tower().HighlightFirstFloor();
    EXPECT_EQ(towerDims(), all);
    EXPECT_EQ(dims(1), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(dims(2), all);

    // Called on top of the first highlight with no reset between, so it must dim the floor again
    // as well as uncover the button.
    tower().HighlightFirstFloorBuyButton();
    EXPECT_EQ(dims(1), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(dims(10), all);

    tower().ToggleTutorialOverlays(false);
    EXPECT_EQ(towerDims(), none);
    for (int order = 1; order <= 10; ++order) EXPECT_EQ(dims(order), none) << order;
}

} // namespace
} // namespace lumo::test
