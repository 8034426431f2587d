// One game played twice: by taps on the real play scene, and by the balance simulator's rules
// (FloorCycle over a DataManager loaded from data/ as the simulator loads it), fixed step for fixed
// step. After every step of the table both must hold the same money, levels, timers, hosts and
// idle floors, so the simulator measures the game the player plays. A rule added later is a row.
#include "PlayRun.h"

#include "economy/FloorCycle.h"
#include "economy/GameData.h"
#include "tower/FloorManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lumo {
namespace {

// The tower-wide buy amounts in the order the header's button goes round them; 0 = as many as
// the money pays for.
constexpr int32_t kBuyAmounts[] = {1, 10, 100, 0};

// The simulator's side: its records, game state and per-floor idle flags, stepped like the scene's
// floor controllers (each floor in tower order, the maximum amount following the money after it).
class RulesRun {
public:
    RulesRun(const std::filesystem::path& saveFolder, int64_t now)
        : store(PreferenceStore::Open(saveFolder / "rules.db")), clock(now) {
        std::string error;
        std::optional<GameData> loaded = GameData::Load(LUMO_TEST_DATA_DIR, &error);
        if (!loaded) throw std::runtime_error("data/: " + error);
        game.emplace(std::move(*loaded));
        dm = std::make_unique<DataManager>(*store, clock, game->tables);
        game->records.BindTo(dm->localSave);
        dm->Start();
        states.assign(dm->localSave.floors.size(), FloorState{});
    }

    void StepTo(int64_t steps) {
        for (; stepsRun < steps; ++stepsRun) {
            for (size_t i = 0; i < Floors().size(); ++i) {
                FloorCycle::Step(*Floors()[i], states[i].idle, kStep);
                if (MaxMode()) states[i].amount = FloorCycle::MaxBuyAmount(*Floors()[i]);
            }
        }
    }
    void Tap(int order) { FloorCycle::Tap(FloorAt(order), StateOf(order).idle); }
    void Buy(int order) { FloorCycle::BuyLevels(FloorAt(order), StateOf(order).idle, StateOf(order).amount); }
    void Hire(int order) { FloorCycle::HireHost(FloorAt(order), StateOf(order).idle); }
    void NextBuyAmount() {
        mode = (mode + 1) % std::size(kBuyAmounts);
        for (size_t i = 0; i < Floors().size(); ++i) {
            states[i].amount = MaxMode() ? FloorCycle::MaxBuyAmount(*Floors()[i]) : kBuyAmounts[mode];
        }
    }

    const std::vector<Floor*>& Floors() const { return dm->localSave.floors; }
    Floor& FloorAt(int order) const { return *Floors()[Index(order)]; }
    double Money() const { return dm->localSave.primaryCurrency->amount; }
    bool Idle(int order) const { return states[Index(order)].idle; }

    static constexpr float kStep = 0.02f; // the game's fixed step, as the simulator runs it

private:
    size_t Index(int order) const {
        for (size_t i = 0; i < Floors().size(); ++i) {
            if (Floors()[i]->order == order) return i;
        }
        throw std::runtime_error("no floor of order " + std::to_string(order));
    }
    bool MaxMode() const { return kBuyAmounts[mode] == 0; }
    struct FloorState {
        bool idle = true;    // waits for a tap, as a floor controller starts
        int32_t amount = 1;  // levels one tap on its buy button buys
    };
    FloorState& StateOf(int order) { return states[Index(order)]; }

    std::unique_ptr<PreferenceStore> store;
    ManualClock clock;
    std::optional<GameData> game;   // the records the game state points at; outlive it
    std::unique_ptr<DataManager> dm; // not the instance: the scene's came first
    std::vector<FloorState> states;  // per floor, in tower order
    size_t mode = 0;                 // index into kBuyAmounts
    int64_t stepsRun = 0;
};

enum class Act { Open, Tap, Buy, Hire, BuyAmount, Wait };

struct Step {
    const char* name;
    Act act;
    int order = 0;        // the floor acted on
    double seconds = 0.0; // Wait: how long
    int repeat = 1;       // the act, each time followed by `seconds` of play
    int level = -1;       // the acted-on floor's level afterwards, where the row means to reach one
};

// Floor 1 pays level x Rp40 a 1 s cycle and its level n -> n+1 costs 240 x 1.07^n; its host costs
// Rp2.400 and doubles its speed; floor 2 opens for Rp1.300.
const Step kSteps[] = {
    {"floor 1's first level is a gift and starts its cycle", Act::Open, 1, 0.0, 1, 1},
    {"the one cycle pays, then the floor waits", Act::Wait, 0, 1.5},
    {"tap and broadcast, six times", Act::Tap, 1, 1.1, 6},
    {"a level bought with the earnings", Act::Buy, 1, 0.0, 1, 2},
    {"a level the money does not cover changes nothing", Act::Buy, 1, 0.0, 1, 2},
    {"tapping again mid-cycle changes nothing", Act::Tap, 1, 0.4, 2},
    {"earn for the host", Act::Tap, 1, 1.02, 30},
    {"the host is hired and starts at once", Act::Hire, 1},
    {"the host broadcasts without taps", Act::Wait, 0, 5.0},
    {"the buy amount goes to +10", Act::BuyAmount},
    {"ten levels the money does not cover yet", Act::Buy, 1, 0.0, 1, 2},
    {"the host keeps going", Act::Wait, 0, 20.0},
    {"ten levels at once", Act::Buy, 1, 0.0, 1, 12},
    {"the buy amount goes to +100", Act::BuyAmount},
    {"a hundred levels are far out of reach", Act::Buy, 1, 0.0, 1, 12},
    {"the buy amount goes to the maximum", Act::BuyAmount},
    {"the maximum follows the money", Act::Wait, 0, 5.0},
    {"floor 2 opens with as many levels as the money pays for", Act::Open, 2, 0.0, 1, 6},
    {"floor 2's first cycle", Act::Wait, 0, 4.0},
    {"floor 2 tapped again", Act::Tap, 2, 3.1, 2},
    {"floor 1 bought up to the money", Act::Buy, 1, 0.0, 1, 34},
    {"money for floor 2's host", Act::Wait, 0, 15.0},
    {"floor 2's host", Act::Hire, 2},
    {"both hosts broadcast", Act::Wait, 0, 10.0},
};

class FloorRulesParityTest : public ::testing::Test {
protected:
    int64_t SceneSteps() const {
        return std::llround(game.engine.time().fixedTime / static_cast<double>(RulesRun::kStep));
    }
    FloorManager& ControllerOf(int order) const {
        return *game.Find("play/tower/floor-" + std::to_string(order))->GetComponent<FloorManager>();
    }
    std::string FloorPath(int order, const char* part) const {
        return "play/tower/floor-" + std::to_string(order) + "/" + part;
    }

    // Plays one act on the scene by taps and the same act on the rules.
    void Play(const Step& step) {
        switch (step.act) {
        case Act::Open:
            ASSERT_TRUE(game.Tap(FloorPath(step.order, "door/firstBuy")));
            rules.Buy(step.order);
            break;
        case Act::Tap:
            ASSERT_TRUE(game.Tap(FloorPath(step.order, "generate")));
            rules.Tap(step.order);
            break;
        case Act::Buy:
            // A buy button the money does not cover is still hit, but does nothing.
            ASSERT_TRUE(game.Tap(FloorPath(step.order, "buy")));
            rules.Buy(step.order);
            break;
        case Act::Hire:
            // The level face turns into the price face; the price face hires.
            ASSERT_TRUE(game.Tap(FloorPath(step.order, "hire/level")));
            CatchUp();
            ASSERT_TRUE(game.Tap(FloorPath(step.order, "hire/upgrade")));
            rules.Hire(step.order);
            break;
        case Act::BuyAmount:
            ASSERT_TRUE(game.Tap("play/header/buyAmount"));
            rules.NextBuyAmount();
            break;
        case Act::Wait: break;
        }
    }

    // The rules run the fixed steps the scene has run; an act on the scene is followed by its frame's
    // steps, so the rules act after catching up and before stepping on.
    void CatchUp() { rules.StepTo(SceneSteps() - stepsBefore); }

    void ExpectSame() {
        CatchUp();
        EXPECT_DOUBLE_EQ(game.Money(), rules.Money());
        for (const Floor* mine : rules.Floors()) {
            SCOPED_TRACE("floor " + std::to_string(mine->order));
            const Floor& theirs = game.FloorOfOrder(mine->order);
            EXPECT_EQ(theirs.owned, mine->owned);
            EXPECT_DOUBLE_EQ(theirs.timer, mine->timer);
            EXPECT_EQ(theirs.host->level, mine->host->level);
            EXPECT_EQ(theirs.host->working, mine->host->working);
            EXPECT_EQ(ControllerOf(mine->order).Idle(), rules.Idle(mine->order));
        }
    }

    TempFolder folder;
    PlayRun game{folder.Path()};
    RulesRun rules{folder.Path(), kNow};
    int64_t stepsBefore = 0; // scene steps run before the rules started counting
};

TEST_F(FloorRulesParityTest, TheSceneAndTheSimulatorsRulesPlayTheSameGame) {
    game.Frames(3);
    // Nothing is open yet, so the steps of the start-up change nothing on either side.
    stepsBefore = SceneSteps();
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        for (int i = 0; i < step.repeat; ++i) {
            Play(step);
            if (HasFatalFailure()) return;
            if (step.seconds > 0.0) game.Wait(step.seconds);
            ExpectSame();
        }
        // The row did what it says, so the comparison covered that rule.
        if (step.level >= 0) {
            EXPECT_EQ(rules.FloorAt(step.order).owned, step.level);
        }
        if (step.act == Act::Hire) {
            EXPECT_TRUE(rules.FloorAt(step.order).host->working);
        }
    }
}

} // namespace
} // namespace lumo
