// The tower's rules as the player meets them on the real play scene: production of slow and fast
// floors, milestone pop-ups, the maximum buy, crews, resume after a rewarded advertisement, the
// back key, the sound switches and the doors. Each case prepares a save with one run of the game
// and plays it in the next, as a player coming back would.
#include "PlayRun.h"

#include "economy/FloorCycle.h"
#include "economy/Multiplier.h"
#include "presentation/BackButtonManager.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/FigureAnimationController.h"
#include "presentation/SfxManager.h"
#include "presentation/SplitBar.h"
#include "services/RewardedAdFlag.h"
#include "support/FakeServices.h"
#include "tower/FloorManager.h"
#include "tower/TowerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace lumo {
namespace {

using test::FakeRewardedAdFlag;

class PlaySceneRulesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }
    void TearDown() override { run.reset(); }

    // Plays a first launch, lets `edit` shape the state, saves, and starts the launch under test
    // (in `saves`, the fixture's folder when none is given).
    void Launch(const std::function<void(DataManager&)>& edit = {}, const std::filesystem::path& saves = {}) {
        const std::filesystem::path& at = saves.empty() ? folder.Path() : saves;
        {
            PlayRun first(at);
            first.Frames(3);
            if (edit) edit(*DataManager::Instance());
            DataManager::Instance()->SaveLocalData();
        }
        run.emplace(at);
        run->Frames(3);
    }
    static void Own(DataManager& data, int order, int32_t levels, int32_t hostLevel = 0) {
        for (Floor* floor : data.localSave.floors) {
            if (floor->order != order) continue;
            floor->owned = levels;
            if (hostLevel > 0) {
                floor->host->level = hostLevel;
                floor->host->working = true;
            }
        }
    }
    FloorManager& Manager(int order) const {
        return run->ComponentAt<FloorManager>("play/tower/floor-" + std::to_string(order));
    }
    void SetMoney(double amount) const { DataManager::Instance()->localSave.primaryCurrency->amount = amount; }
    void PressBack() {
        run->headless->input().PushBack();
        run->Frames(2);
    }

    // Declared before `run` so that it is destroyed after it: the store of a run lives in this
    // folder.
    TempFolder folder;
    std::optional<PlayRun> run;
};

TEST_F(PlaySceneRulesTest, SlowFloorWithoutHostPaysOneCycleWithOnePopUpAndWaits) {
    Launch([](DataManager& data) {
        Own(data, 1, 1);
        Own(data, 2, 1);
    });
    const Floor& floor = run->FloorOfOrder(2);
    const double cycle = static_cast<double>(floor.Duration());
    ASSERT_GT(cycle, 1.0) << "floor 2 is meant to be a slow floor";
    const double before = run->Money();
    ASSERT_TRUE(run->Tap("play/tower/floor-2/generate"));
    EXPECT_FALSE(Manager(2).Idle());
    run->Wait(cycle * 0.5);
    EXPECT_FALSE(run->Shown("play/tower/floor-2/revenuePopUp"));
    // The timer bar follows the running cycle.
    EXPECT_NEAR(Manager(2).timerBar->fillAmount, floor.timer / static_cast<double>(floor.Duration()), 1e-4);
    run->Wait(cycle * 0.5 + 0.05);
    EXPECT_DOUBLE_EQ(run->Money() - before, floor.GetGeneratedCurrency(true));
    EXPECT_TRUE(run->Shown("play/tower/floor-2/revenuePopUp"));
    EXPECT_TRUE(Manager(2).Idle());
    EXPECT_EQ(floor.timer, 0.0f);
    EXPECT_EQ(Manager(2).timerBar->fillAmount, 0.0f);
    run->Wait(cycle * 2.0);
    EXPECT_DOUBLE_EQ(run->Money() - before, floor.GetGeneratedCurrency(true)) << "one tap, one cycle";
    EXPECT_FALSE(run->Shown("play/tower/floor-2/revenuePopUp"));
}

// At the game's own fixed step a tapped 3 s floor pays on the 150th step after the tap, not the
// 151st (fifty steps of 0.02 add up to just under a second).
TEST_F(PlaySceneRulesTest, ATappedFloorPaysOnTheFixedStepThatReachesItsCycle) {
    Launch([](DataManager& data) {
        Own(data, 1, 1);
        Own(data, 2, 1);
    });
    const Floor& floor = run->FloorOfOrder(2);
    const Time& time = run->engine.time();
    ASSERT_FLOAT_EQ(floor.Duration(), 3.0f);
    ASSERT_FLOAT_EQ(time.fixedDeltaTime, 0.02f);
    const double before = run->Money();
    const double tappedAt = time.fixedTime;
    ASSERT_TRUE(run->Tap("play/tower/floor-2/generate"));
    // One fixed step a frame, until the cycle pays.
    for (int frame = 0; frame < 400 && run->Money() == before; ++frame) {
        run->headless->RunFrame(static_cast<double>(time.fixedDeltaTime));
    }
    const double steps = (time.fixedTime - tappedAt) / static_cast<double>(time.fixedDeltaTime);
    EXPECT_NEAR(steps, 150.0, 0.01);
    EXPECT_DOUBLE_EQ(run->Money() - before, floor.GetGeneratedCurrency(true));
}

TEST_F(PlaySceneRulesTest, WorkingHostRunsTheFloorAndKeepsTheRemainderWithoutPopUps) {
    Launch([](DataManager& data) {
        Own(data, 1, 1);
        Own(data, 2, 1, 1);
    });
    const Floor& floor = run->FloorOfOrder(2);
    const double cycle = static_cast<double>(floor.Duration());
    EXPECT_FALSE(Manager(2).Idle()) << "a hired host broadcasts from the load on";
    const double before = run->Money();
    bool popUpSeen = false;
    // Sixty steps of 1/24 of a cycle make 2.5 cycles, so a pop-up that comes and goes between two
    // payments would still be noticed. Ending half a cycle past the second payment keeps the count
    // at two despite the frames already run at launch.
    for (int step = 0; step < 60; ++step) {
        run->Wait(cycle * 2.5 / 60.0);
        popUpSeen = popUpSeen || run->Shown("play/tower/floor-2/revenuePopUp");
    }
    EXPECT_NEAR(run->Money() - before, 2.0 * floor.GetGeneratedCurrency(true), 1e-6);
    EXPECT_FALSE(popUpSeen);
    EXPECT_GT(floor.timer, 0.0f) << "the part past the second cycle carries on";
}

TEST_F(PlaySceneRulesTest, FastFloorPaysOncePerSecondWithTheRunningArrows) {
    Launch([](DataManager& data) { Own(data, 1, 1, 1); });
    Floor& floor = run->FloorOfOrder(1);
    // A cycle of a tenth of a second, as enough speed milestones would give.
    floor.SetDuration(0.1f * floor.speedMultiplier);
    run->Wait(1.05); // lets the running second end
    const double before = run->Money();
    run->Wait(1.0);
    // One cycle's revenue divided by its length in seconds: at 0.1 s, ten cycles' worth arrives in
    // a single payment.
    const double perSecond = floor.GetGeneratedCurrency(true) / static_cast<double>(floor.Duration());
    EXPECT_NEAR(run->Money() - before, perSecond, perSecond * 1e-6);
    // The bar stands full here instead of following the timer as it does on a slow floor.
    EXPECT_EQ(Manager(1).timerBar->fillAmount, 1.0f);
    const std::string earnings = run->Text("play/tower/floor-1/earnings");
    EXPECT_EQ(earnings.substr(earnings.size() - 2), "/s") << earnings;
    EXPECT_TRUE(run->Shown("play/tower/floor-1/panel/arrows"));
}

// Pause, time away, resume: the load credits what the floor earned while away, and from then on
// the floor runs or waits as the load's record says. A floor without a host that was mid-cycle
// and away longer than its cycle was paid that cycle by the load and waits for a tap; one that
// was away for less finishes its running cycle once; a waiting floor stays waiting; a hosted
// floor goes on producing.
TEST_F(PlaySceneRulesTest, AfterAResumeEachFloorRunsOrWaitsAsTheLoadLeftIt) {
    struct Case {
        const char* name;
        bool host;
        bool midCycle;      // tapped and part-way through its cycle at the pause
        int64_t away;       // seconds on the wall clock between pause and resume
        bool idleAfter;     // the controller waits for a tap after the resume
        int cyclesAfter;    // cycles paid in two cycle lengths of play after the resume (-1: any, at least 1)
    };
    const Case cases[] = {
        {"no host, mid-cycle, an hour away", false, true, 3600, true, 0},
        {"no host, mid-cycle, ten seconds away", false, true, 10, true, 0},
        {"no host, mid-cycle, a second away", false, true, 1, false, 1},
        {"no host, waiting, an hour away", false, false, 3600, true, 0},
        {"no host, waiting, a second away", false, false, 1, true, 0},
        {"host, an hour away", true, true, 3600, false, -1},
        {"host, a second away", true, true, 1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder saves;
        Launch([&](DataManager& data) {
            Own(data, 1, 1);
            Own(data, 2, 1, c.host ? 1 : 0);
        }, saves.Path());
        const Floor& floor = run->FloorOfOrder(2);
        const double cycle = static_cast<double>(floor.Duration());
        // A second away must fall short of what is left of the cycle (a host speeds the floor up).
        ASSERT_GT(cycle, c.host ? 1.0 : 2.0) << "floor 2 is meant to be a slow floor";
        if (c.midCycle && !c.host) {
            ASSERT_TRUE(run->Tap("play/tower/floor-2/generate"));
        }
        run->Wait(cycle * 0.4);
        ASSERT_EQ(Manager(2).Idle(), !c.midCycle);
        const double atPause = run->Money();
        run->engine.SendPause(true);
        run->clock.Advance(c.away);
        run->engine.SendPause(false);
        const double credited = DataManager::Instance()->primaryCurrencyGeneratedWhileOffline;
        EXPECT_DOUBLE_EQ(run->Money(), atPause + credited) << "the load credits the time away";
        EXPECT_EQ(Manager(2).Idle(), c.idleAfter);
        EXPECT_EQ(Manager(2).Idle(), FloorCycle::IdleAfterLoad(floor)) << "the controller follows the record";
        const double perCycle = floor.GetGeneratedCurrency(true);
        const double afterResume = run->Money();
        run->Wait(cycle * 2.0);
        const double paid = run->Money() - afterResume;
        if (c.cyclesAfter >= 0) {
            EXPECT_DOUBLE_EQ(paid, perCycle * c.cyclesAfter) << "no payout without a tap";
        } else {
            EXPECT_GE(paid, perCycle) << "a hosted floor goes on producing";
        }
        run.reset();
    }
}

TEST_F(PlaySceneRulesTest, TenLevelsOverAMilestoneShowItsFactorOnlyWhenCrossed) {
    struct Case {
        int32_t from;
        bool popUp;
    };
    // Floor 1's milestones stand at 10, 25 and 50.
    for (const Case c : {Case{20, true}, Case{25, false}}) {
        // From 20, ten levels lead to 30 and cross 25. From 25 they lead to 35, with 25 already
        // reached and 50 still ahead, so nothing is crossed.
        Launch([&](DataManager& data) { Own(data, 1, c.from); });
        SetMoney(1e15);
        ASSERT_TRUE(run->Tap("play/header/buyAmount")); // +10
        ASSERT_TRUE(run->Tap("play/tower/floor-1/buy"));
        EXPECT_EQ(run->FloorOfOrder(1).owned, c.from + 10);
        EXPECT_EQ(run->Shown("play/tower/floor-1/multiplierPopUp"), c.popUp) << "from " << c.from;
        if (c.popUp) {
            EXPECT_EQ(run->Text("play/tower/floor-1/multiplierPopUp"), "Profit x2");
        }
        // Closes this case's run before Launch builds the next one on the same folder.
        run.reset();
    }
}

TEST_F(PlaySceneRulesTest, AllFloorsMilestoneShowsOnceTheLowestFloorReachesIt) {
    // The first all-floors milestone stands at 50; floor 3 is the last one below it.
    struct Case {
        int32_t otherLowest;
        bool popUp;
    };
    for (const Case c : {Case{55, true}, Case{49, false}}) {
        Launch([&](DataManager& data) {
            // The order of these calls matters: the loop puts every floor at 55, then floors 3 and
            // 7 are overridden.
            for (int order = 1; order <= PlayScene::kFloorCount; ++order) Own(data, order, 55);
            Own(data, 3, 49);
            Own(data, 7, c.otherLowest);
        });
        SetMoney(1e30);
        run->Frames(2); // the buy buttons see the money
        // The buy amount is still +1, so floor 3 goes from 49 to 50. With floor 7 at 55 the lowest
        // floor is now at 50; with floor 7 at 49 the lowest stays below the milestone.
        ASSERT_TRUE(run->Tap("play/tower/floor-3/buy"));
        ASSERT_EQ(run->FloorOfOrder(3).owned, 50);
        // Floor 5 bought nothing, so a pop-up there can only come from the milestone shared by all
        // floors.
        EXPECT_EQ(run->Shown("play/tower/floor-5/multiplierPopUp"), c.popUp) << "other floor at " << c.otherLowest;
        if (c.popUp) {
            EXPECT_EQ(run->Text("play/tower/floor-5/multiplierPopUp"), "Profit x2");
        }
        run.reset();
    }
}

TEST_F(PlaySceneRulesTest, MaximumBuyFollowsTheMoney) {
    Launch([](DataManager& data) {
        Own(data, 1, 1);
        Own(data, 2, 1);
    });
    const Floor& floor = run->FloorOfOrder(2);
    // Three presses lead from +1 through +10 and +100 to the maximum.
    for (int press = 0; press < 3; ++press) ASSERT_TRUE(run->Tap("play/header/buyAmount"));
    ASSERT_EQ(run->Text("play/header/buyAmount/label"), "MAKS");
    // The price of three levels and a little over, which must not stretch to a fourth.
    SetMoney(floor.GetTotalCostForNextBuy(3) + 1.0);
    run->Frames(2);
    EXPECT_EQ(run->Text("play/tower/floor-2/buy/amount"), "+3");
    EXPECT_TRUE(Manager(2).buyButton->interactable());
    // Half the price of one level affords nothing: the amount stops at +1 instead of falling to
    // zero, and the button is disabled.
    SetMoney(floor.GetTotalCostForNextBuy(1) * 0.5);
    run->Frames(2);
    EXPECT_EQ(run->Text("play/tower/floor-2/buy/amount"), "+1");
    EXPECT_FALSE(Manager(2).buyButton->interactable());
}

TEST_F(PlaySceneRulesTest, CrewsFollowTheHostLevel) {
    struct Case {
        int32_t hostLevel;
        size_t crews;
    };
    // Pairs of host level and expected crews. The count does not rise with every level: 14 gives
    // six, and six levels more add just one.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{9, 4}, Case{14, 6}, Case{20, 7}}) {
        Launch([&](DataManager& data) { Own(data, 1, 30, c.hostLevel); });
        run->Frames(2);
        const FloorManager& manager = Manager(1);
        EXPECT_EQ(manager.crews.size(), c.crews) << "host level " << c.hostLevel;
        for (const FigureAnimationController* crew : manager.crews) {
            EXPECT_TRUE(crew->object().activeInHierarchy());
        }
        run.reset();
    }
}

TEST_F(PlaySceneRulesTest, ResumeAfterARewardedAdvertisementRaisesNoResumeEvent) {
    Launch([](DataManager& data) { Own(data, 1, 1); });
    TowerManager& tower = *TowerManager::Instance();
    FakeRewardedAdFlag primary, second;
    tower.rewardedAdFlags = {&primary, &second};
    int resumes = 0;
    tower.OnApplicationResumeEvent.Connect([&resumes] { ++resumes; });

    // Only the second flag is raised, so the tower has to consult more than the first one in its
    // list.
    second.raised = true;
    run->engine.SendPause(true);
    run->engine.SendPause(false);
    run->Frames(1);
    EXPECT_EQ(resumes, 0);
    EXPECT_FALSE(primary.raised);
    EXPECT_FALSE(second.raised) << "both flags are cleared";
    // The reload still happened: the tower is bound to the freshly loaded records.
    EXPECT_EQ(Manager(1).floor, &run->FloorOfOrder(1));

    // The flags are down by now, so this same pause and resume must raise the event.
    run->engine.SendPause(true);
    run->engine.SendPause(false);
    run->Frames(1);
    EXPECT_EQ(resumes, 1) << "an ordinary resume counts again";
}

TEST_F(PlaySceneRulesTest, BackKeyClosesTheTopmostScreenFirst) {
    Launch();
    int unhandled = 0;
    BackButtonManager::Instance()->onBackButtonPress.Connect([&unhandled] { ++unhandled; });

    // Settings (the global stack) over the information screen (the footer's stack).
    ASSERT_TRUE(run->Tap("play/footer/info"));
    run->Wait(0.2);
    ASSERT_TRUE(run->Shown("play/footerTabPopUp/infoPanel"));
    // The open screen's dim covers the header, so the settings come up the way a reward's panel
    // would: through their own stack.
    auto& global = run->ComponentAt<PopUpManager>("play/globalPopUp");
    global.ShowPopUp(&run->ComponentAt<PopUpItem>("play/globalPopUp/settingsPanel"));
    run->Wait(0.2);
    ASSERT_TRUE(run->Shown("play/globalPopUp/settingsPanel"));
    EXPECT_FALSE(run->Tap("play/header/settings")) << "the dim keeps taps from the header";

    PressBack();
    run->Wait(0.2);
    EXPECT_FALSE(run->Shown("play/globalPopUp/settingsPanel"));
    EXPECT_TRUE(run->Shown("play/footerTabPopUp/infoPanel"));
    PressBack();
    run->Wait(0.2);
    EXPECT_FALSE(run->Shown("play/footerTabPopUp/infoPanel"));
    EXPECT_EQ(unhandled, 0);
    PressBack();
    EXPECT_EQ(unhandled, 1) << "with nothing open the key is left to the game";
}

TEST_F(PlaySceneRulesTest, SoundSwitchesAreRestoredAtTheNextLaunch) {
    Launch([](DataManager&) {});
    // Written straight to the store, past the switches, and with different values so that mixing
    // up sound and music would show.
    run->store->SetInt("sndsts", 0);
    run->store->SetInt("mscsts", 1);
    run.reset();
    run.emplace(folder.Path());
    run->Frames(3);
    EXPECT_FALSE(SfxManager::Instance()->isOn);
    EXPECT_TRUE(BgmManager::Instance()->isOn);
    ASSERT_TRUE(run->Tap("play/header/settings"));
    run->Wait(0.2);
    // The button shown names the present state, not what a tap would do: the off button is visible
    // while the sound is off.
    EXPECT_TRUE(run->Shown("play/globalPopUp/settingsPanel/sound/soundOffBtn"));
    EXPECT_FALSE(run->Shown("play/globalPopUp/settingsPanel/sound/soundOnBtn"));
}

TEST_F(PlaySceneRulesTest, DoorsStandOpenOnOwnedFloorsAndClosedOnTheOthers) {
    Launch([](DataManager& data) { Own(data, 1, 3); });
    EXPECT_FALSE(run->Shown("play/tower/floor-1/door/firstBuy"));
    EXPECT_TRUE(run->Shown("play/tower/floor-1/panel"));
    EXPECT_TRUE(run->Shown("play/tower/floor-2/door/firstBuy"));
    EXPECT_FALSE(run->Shown("play/tower/floor-2/panel"));
    // The first floor is no longer free once owned; the second's doors show its price.
    EXPECT_EQ(run->Text("play/tower/floor-2/door/firstBuy/price").rfind("Rp", 0), 0u);
}

} // namespace
} // namespace lumo

namespace lumo {
namespace {

TEST(PlaySceneSigns, TheRoofSignSwellsAndSettlesForEver) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    PlayRun run(folder.Path());
    run.Frames(2);
    SceneObject* sign = run.Find("play/tower/roof/sign");
    ASSERT_NE(sign, nullptr);
    // The sign takes 1.4 s to grow from 1.0 to 1.06, so after 0.7 s its scale must lie strictly
    // between the two.
    run.Wait(0.7); // half way up
    const float rising = sign->localScale().x;
    EXPECT_GT(rising, 1.01f);
    EXPECT_LT(rising, 1.06f);
    run.Wait(0.7 + 1.4); // up, then back down: a yoyo
    EXPECT_NEAR(sign->localScale().x, 1.0f, 0.01f);
    // About 4.2 s in all: up, down and up again, which a sign that stopped after one round trip
    // would fail.
    run.Wait(1.4);
    EXPECT_NEAR(sign->localScale().x, 1.06f, 0.01f) << "it keeps going";
}

} // namespace
} // namespace lumo
