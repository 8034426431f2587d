// The renovation action over a real game state service: the star read-out, the run summary, the
// renovation itself (what it resets, what it keeps, the stars, the free levels after the reload,
// the drone's timer and the tower's rebinding, with and without a tower and a drone) and stars
// bought with diamonds.
#include "economy/Currency.h"
#include "support/EconomyFixture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "renovation/PrestigeDebug.h"
#include "rewards/DroneManager.h"
#include "tower/GlobalHostManager.h"
#include "tower/TowerManager.h"

#include <memory>
#include <string>

namespace lumo::test {
namespace {

// Lifetime money of exactly 10^15 is worth 150 stars.
constexpr double kMoneyFor150Stars = 1e15;

std::string ReadOut(const std::string& stars) { return "RATING\n<size=200%>" + stars + "</size>"; }

// A play scene with the action on its services object and its three texts; the tower's controller
// (with the global host's) and the drone sit on inactive objects, so they never start and only
// the action touches them.
class PrestigeDebugTest : public EconomyTest {
protected:
    PrestigeDebugTest() {
        // Reached at 100 stars: two free levels on floor 2; at 200: four on floor 3.
        tables.ratingUpgrades = Rows({R"({"milestone":100,"type":3,"floororder":2,"effect":2})",
                                      R"({"milestone":200,"type":3,"floororder":3,"effect":4.9})"});
        Load();
        auto built = std::make_unique<Scene>("play");
        SceneObject& root = built->root();
        SceneObject* holder = root.AddChild("services");
        body = holder->AddComponent<Label>("");
        display = root.AddChild("rating")->AddComponent<Label>("");
        earned = root.AddChild("earned")->AddComponent<Label>("");
        action = holder->AddComponent<PrestigeDebug>();
        action->body = body;
        action->prestigeDisplay = display;
        action->ratingEarnedText = earned;
        action->OnDiamondNotEnough.Connect([this] { ++notEnough; });
        action->OnGotRating.Connect([this] { ++gotRating; });
        SceneObject* asleep = root.AddChild("asleep");
        asleep->SetActive(false);
        tower = asleep->AddChild("tower")->AddComponent<TowerManager>();
        globalHost = asleep->AddChild("globalHost")->AddComponent<GlobalHostManager>();
        tower->globalHostManager = globalHost;
        drone = asleep->AddChild("drone")->AddComponent<DroneManager>();
        engine.SetScene(std::move(built));
    }

    void Frame() { engine.Step(1.0 / 60.0); }

    // A run well under way: levels, hosts, money worth 150 stars, diamonds, a paid factor and both timers.
    void PlayARun() {
        for (int order = 1; order <= 3; ++order) {
            FloorAt(order).owned = 10 * order;
            HostOf(order).level = 2;
            HostOf(order).working = true;
        }
        dm->localSave.globalHost->level = 3;
        Money() = 5e14;
        records.primaryCurrency().totalAmount = kMoneyFor150Stars;
        LocalSave& save = dm->localSave;
        save.ownedDiamond = 7;
        save.paidMultiplier = 2.0;
        save.multiplierTimeRemainings = 500;
        save.multiplierTimeTotals = 600;
        save.spinnerTimeRemainings = 30;
        save.spinnerTimeTotals = 60;
        drone->elapsedTime = 20.0f;
    }

    Engine engine;
    PrestigeDebug* action = nullptr;
    Label* body = nullptr;
    Label* display = nullptr;
    Label* earned = nullptr;
    TowerManager* tower = nullptr;
    GlobalHostManager* globalHost = nullptr;
    DroneManager* drone = nullptr;
    int notEnough = 0; // OnDiamondNotEnough calls
    int gotRating = 0; // OnGotRating calls
};

TEST_F(PrestigeDebugTest, TheReadOutShowsTheWholeStarsHeld) {
    struct Case {
        double stars;
        const char* shown;
    };
    // Rounded down before formatting: 12.9 would read "13", 999999.99 "1.000.000".
    const Case cases[] = {
        {0.0, "0"},
        {12.9, "12"},
        {1000.7, "1.000"},
        {999999.99, "999.999"},
        {1234567.8, "1,235 Juta"},
        {1.5e15, "1,5 Kuadriliun"},
    };
    dm->localSave.currentRatings = 12.9;
    Frame();
    EXPECT_EQ(display->text(), ReadOut("12")) << "written when the action first starts";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        dm->localSave.currentRatings = c.stars;
        action->UpdateDisplay();
        EXPECT_EQ(display->text(), ReadOut(c.shown));
    }
}

TEST_F(PrestigeDebugTest, TheSummaryShowsLifetimeMoneyAndTheStarsARenovationWouldGive) {
    Frame();
    dm->localSave.moneyTotalsOnLastPrestige = 3e15;
    dm->localSave.currentRatings = 150.0;
    records.primaryCurrency().totalAmount = 1e15;
    action->SetText();
    // 4 x 10^15 ever earned is worth 300 stars, 150 of them already received.
    EXPECT_EQ(body->text(), "Total Revenue selama bermain:\nRp4 Kuadriliun\nSaat reset akan mendapatkan:\n150 Rating");
}

struct RenovationCase {
    const char* name;
    bool withTower;
    bool withDrone;
    float bonus;
    double stars;    // 150 for the money, plus 150 x the bonus factor
    int32_t freeOn3; // floor 3's free levels are reached at 200 stars
};

class PrestigeDebugRenovationTest : public PrestigeDebugTest, public ::testing::WithParamInterface<RenovationCase> {};

TEST_P(PrestigeDebugRenovationTest, ResetsTheRunKeepsTheRestAndGrantsItsStars) {
    const RenovationCase& c = GetParam();
    Frame();
    action->towerManager = c.withTower ? tower : nullptr;
    // Wired as the play scene wires it: the drone restarts its schedule once the renovation is done.
    bool reloadedBeforeTheDrone = false;
    if (c.withDrone) {
        action->onRenovated.Connect([this, &reloadedBeforeTheDrone] {
            drone->elapsedTime = 0.0f;
            reloadedBeforeTheDrone = dm->hasSaves;
        });
    }
    PlayARun();
    ASSERT_FALSE(dm->hasSaves) << "a first run: nothing stored yet";

    action->Prestige(c.bonus);

    const LocalSave& save = dm->localSave;
    EXPECT_DOUBLE_EQ(save.currentRatings, c.stars);
    EXPECT_EQ(display->text(), ReadOut(c.stars == 150.0 ? "150" : "300"));
    // Every floor starts again at level 0, apart from the free levels of the reached rows.
    EXPECT_EQ(FloorAt(1).owned, 0);
    EXPECT_EQ(FloorAt(2).owned, 2);
    EXPECT_EQ(FloorAt(3).owned, c.freeOn3);
    for (int order = 1; order <= 3; ++order) {
        EXPECT_EQ(HostOf(order).level, 0) << order;
        EXPECT_FALSE(HostOf(order).working) << order;
    }
    EXPECT_EQ(save.globalHost->level, 0);
    EXPECT_EQ(Money(), 0.0);
    EXPECT_EQ(save.ownedDiamond, 7);
    EXPECT_DOUBLE_EQ(save.paidMultiplier, 2.0);
    EXPECT_EQ(save.multiplierTimeRemainings, 500);
    EXPECT_EQ(save.multiplierTimeTotals, 600);
    EXPECT_EQ(save.spinnerTimeRemainings, 30);
    EXPECT_EQ(save.spinnerTimeTotals, 60);
    EXPECT_TRUE(dm->hasSaves) << "the game state was loaded again from the renovation's save";
    EXPECT_EQ(drone->elapsedTime, c.withDrone ? 0.0f : 20.0f);
    EXPECT_EQ(reloadedBeforeTheDrone, c.withDrone) << "the reaction fires after the game was loaded again";
    // The tower binds only to a loaded save, so this also shows the reload came first.
    EXPECT_EQ(globalHost->globalHost, c.withTower ? save.globalHost : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Renovations, PrestigeDebugRenovationTest,
                         ::testing::Values(RenovationCase{"PlainWithTowerAndDrone", true, true, 0.0f, 150.0, 0},
                                           RenovationCase{"AfterAnAdWithTowerAndDrone", true, true, 1.0f, 300.0, 4},
                                           RenovationCase{"NoTower", false, true, 0.0f, 150.0, 0},
                                           RenovationCase{"NoDrone", true, false, 1.0f, 300.0, 4}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct DiamondCase {
    const char* name;
    int32_t diamonds;
    bool bought;
};

class PrestigeDebugDiamondTest : public PrestigeDebugTest, public ::testing::WithParamInterface<DiamondCase> {};

TEST_P(PrestigeDebugDiamondTest, StarsNeedEnoughDiamondsAndCountAsStarsForMoney) {
    const DiamondCase& c = GetParam();
    Frame();
    LocalSave& save = dm->localSave;
    save.ownedDiamond = c.diamonds;
    // 10 bonus stars held, none yet for money; this run's money is worth 150.
    save.currentRatings = 10.0;
    save.lifetimeRatingBonus = 10.0;
    save.lifetimeRatingsEarned = 10.0;
    save.lifetimeRatingWithoutPrestige = 5.0;
    save.moneyTotalsOnLastDiamondPrestige = 2e14;
    records.primaryCurrency().totalAmount = kMoneyFor150Stars;
    FloorAt(1).owned = 9;
    const std::string saved = StoredSave();

    action->UseDiamond(5);

    EXPECT_EQ(earned->text(), "<sprite name=\"rating_star\"> 150!") << "written either way";
    EXPECT_EQ(notEnough, c.bought ? 0 : 1);
    EXPECT_EQ(gotRating, c.bought ? 1 : 0);
    const double r = c.bought ? 150.0 : 0.0;
    EXPECT_EQ(save.ownedDiamond, c.bought ? c.diamonds - 5 : c.diamonds);
    EXPECT_DOUBLE_EQ(save.currentRatings, 10.0 + r);
    EXPECT_DOUBLE_EQ(save.lifetimeRatingsEarned, 10.0 + r);
    EXPECT_DOUBLE_EQ(save.lifetimeRatingWithoutPrestige, 5.0 + r);
    EXPECT_DOUBLE_EQ(save.moneyTotalsOnLastDiamondPrestige, c.bought ? 2e14 + kMoneyFor150Stars : 2e14);
    EXPECT_DOUBLE_EQ(save.lifetimeRatingBonus, 10.0);
    EXPECT_NEAR(dm->GetNextPrestigeRatings(), 150.0 - r, 1e-9) << "the next renovation gives r fewer";
    // Nothing is reset and nothing is written.
    EXPECT_EQ(FloorAt(1).owned, 9);
    EXPECT_DOUBLE_EQ(records.primaryCurrency().totalAmount, kMoneyFor150Stars);
    EXPECT_EQ(StoredSave(), saved);
}

INSTANTIATE_TEST_SUITE_P(Purchases, PrestigeDebugDiamondTest,
                         ::testing::Values(DiamondCase{"TooFew", 4, false}, DiamondCase{"JustEnough", 5, true},
                                           DiamondCase{"Plenty", 12, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace lumo::test
