// The economy model every load builds from the four balance tables: milestones, host levels,
// rating bonuses, the skin earned by ratings and the floors table, plus how the tables are read.
#include "support/EconomyFixture.h"

#include "economy/Currency.h"
#include "economy/Multiplier.h"
#include "platform/Log.h"

#include <algorithm>
#include <initializer_list>

namespace lumo::test {
namespace {


// Compares addresses, not values, so an equal factor held in another record does not count as a
// match.
bool Holds(const std::vector<Multiplier*>& list, const Multiplier* m) {
    return std::find(list.begin(), list.end(), m) != list.end();
}

// Fixture for tests that write balance rows, load, and then look at the lists the load built. A
// milestone or host level is one record that several floors can point to, so tests compare
// pointers to see which floors it acts on, and use those pointers before the next load. Levels
// written straight into fields take effect only after CalculateAllFloorMultipliers or a reload.
class ModelAssemblyTest : public EconomyTest {
protected:
    // Looks a floor up by id, which stays the same when the floors table gives the floor another
    // order.
    Floor& FloorWithId(int id) {
        for (const auto& floor : records.floors()) {
            if (floor->id == id) return *floor;
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so a floor must still be
        // returned. The first one serves, which needs the list not to be empty.
        ADD_FAILURE() << "no floor with id " << id;
        return *records.floors().front();
    }

    // What the player does between two runs: the state is saved, then loaded again.
    void SaveAndReload() {
        // The save has to come first, since a load replaces the state in memory with the stored
        // one.
        dm->SaveLocalData();
        Load();
    }

    // Rating rows are weighed against the stars during a load, so setting the field alone would
    // change neither the rating share nor the skin.
    void SetStarsAndReload(double stars) {
        dm->localSave.currentRatings = stars;
        SaveAndReload();
    }

    // Everything a load builds, by floor order 1..3, for comparing one load with the next.
    struct ModelShape {
        // Holds sizes and factors instead of pointers, so shapes from two loads can be compared
        // whatever addresses the records have.
        std::vector<size_t> unlocks, multipliers, hostUpgrades;
        std::vector<float> speed;
        std::vector<double> revenue;
        size_t global = 0, globalHostUpgrades = 0;
        double ratingMultiplier = 0.0;
        int skin = 0;
        // The default comparison checks the float and double members exactly. That suits two loads
        // of the same state, which should repeat the same arithmetic.
        bool operator==(const ModelShape&) const = default;
    };
    ModelShape Shape() {
        ModelShape s;
        // Index 0 of each vector is the floor of order 1.
        for (int order = 1; order <= 3; ++order) {
            s.unlocks.push_back(FloorAt(order).floorUnlocks.size());
            s.multipliers.push_back(FloorAt(order).floorMultiplier.size());
            s.hostUpgrades.push_back(HostOf(order).upgrades.size());
            s.speed.push_back(FloorAt(order).speedMultiplier);
            s.revenue.push_back(FloorAt(order).revenueMultiplier);
        }
        s.global = dm->globalFloorUnlock().size();
        s.globalHostUpgrades = records.globalHost().upgrades.size();
        s.ratingMultiplier = dm->ratingMultiplier;
        s.skin = dm->latestSkin;
        return s;
    }

    // A result of 0 shows that no table row has put a factor on any floor, reached or not.
    size_t FloorsHoldingAnyMultiplier() {
        size_t count = 0;
        for (const auto& floor : records.floors()) if (!floor->floorMultiplier.empty()) ++count;
        return count;
    }
};

TEST_F(ModelAssemblyTest, AMilestoneOverEveryFloorIsGlobalAndNeedsAllOfThem) {
    // Floor order 0 makes the row depend on all floors, and target order 0 makes it act on all of
    // them.
    tables.floorUnlocks = Rows({R"({"floororder":0,"level":5,"multiplier":2,"targetorder":0})"});
    DataManager& d = Load();
    // ASSERT stops the test here if the list is empty, so front() below is never called on an
    // empty list.
    ASSERT_EQ(d.globalFloorUnlock().size(), 1u);
    const FloorUnlock* global = d.globalFloorUnlock().front();
    EXPECT_EQ(global->floors.size(), 3u);
    for (int order = 1; order <= 3; ++order) {
        SCOPED_TRACE(order);
        EXPECT_TRUE(FloorAt(order).floorUnlocks.empty()) << "a global milestone is no floor's own";
        EXPECT_TRUE(Holds(FloorAt(order).floorMultiplier, global));
    }
    FloorAt(1).owned = 5;
    FloorAt(2).owned = 9;
    // Floor 3 at level 4 alone holds back the milestone at 5. Floor 2's surplus, at level 9, does
    // not make up for it.
    FloorAt(3).owned = 4;
    // The levels were written straight into the fields, so the factors must be worked out again
    // before they are checked.
    d.CalculateAllFloorMultipliers();
    EXPECT_FALSE(global->Unlocked());
    EXPECT_FLOAT_EQ(FloorAt(1).speedMultiplier, 1.0f) << "one floor short of the level: no factor";
    FloorAt(3).owned = 5;
    d.CalculateAllFloorMultipliers();
    EXPECT_TRUE(global->Unlocked());
    for (int order = 1; order <= 3; ++order) EXPECT_FLOAT_EQ(FloorAt(order).speedMultiplier, 2.0f) << order;
}

TEST_F(ModelAssemblyTest, OneFloorsMilestoneCanRaiseEveryFloor) {
    // The floor order names the floor whose level is tested, the target order the floors that
    // gain. Here floor 2 is the owner and all three gain.
    tables.floorUnlocks = Rows({R"({"floororder":2,"level":10,"multiplier":3,"targetorder":0})"});
    DataManager& d = Load();
    EXPECT_TRUE(d.globalFloorUnlock().empty());
    ASSERT_EQ(FloorAt(2).floorUnlocks.size(), 1u);
    EXPECT_TRUE(FloorAt(1).floorUnlocks.empty());
    EXPECT_TRUE(FloorAt(3).floorUnlocks.empty());
    const FloorUnlock* unlock = FloorAt(2).floorUnlocks.front();
    for (int order = 1; order <= 3; ++order) EXPECT_TRUE(Holds(FloorAt(order).floorMultiplier, unlock)) << order;

    // Floor 1 is far past level 10 while the owner is one short, so a check against the wrong
    // floor's level would unlock the milestone.
    FloorAt(1).owned = 50;
    FloorAt(2).owned = 9;
    d.CalculateAllFloorMultipliers();
    EXPECT_FLOAT_EQ(FloorAt(1).speedMultiplier, 1.0f) << "only floor 2's level counts";
    FloorAt(2).owned = 10;
    d.CalculateAllFloorMultipliers();
    for (int order = 1; order <= 3; ++order) EXPECT_FLOAT_EQ(FloorAt(order).speedMultiplier, 3.0f) << order;
}

TEST_F(ModelAssemblyTest, AHostLevelWithoutTargetsRaisesTheRatingMultiplierAtTheNextLoad) {
    // Target order -1 leaves targetFloors without a value. The 0.5 then adds to the rating share
    // instead of multiplying any floor.
    tables.hostUpgrades = Rows({R"({"floororder":1,"hostlevel":1,"cost":50,"multiplier":0.5,"targetorder":-1})"});
    DataManager& d = Load();
    ASSERT_EQ(HostOf(1).upgrades.size(), 1u);
    EXPECT_FALSE(HostOf(1).upgrades.front()->targetFloors.has_value());
    EXPECT_EQ(FloorsHoldingAnyMultiplier(), 0u);
    EXPECT_DOUBLE_EQ(d.ratingMultiplier, d.INIT_RATING_MULTIPLIER);

    // Exactly the price, so the purchase also shows that a balance equal to the cost is enough.
    Money() = 50.0;
    ASSERT_TRUE(HostOf(1).LevelUp());
    EXPECT_DOUBLE_EQ(d.ratingMultiplier, d.INIT_RATING_MULTIPLIER) << "the rating share only moves at a load";

    SaveAndReload();
    EXPECT_EQ(HostOf(1).level, 1);
    // The factor is a float, so the expected value widens the same float to double.
    EXPECT_DOUBLE_EQ(d.ratingMultiplier, d.INIT_RATING_MULTIPLIER + static_cast<double>(0.5f));
    EXPECT_EQ(FloorsHoldingAnyMultiplier(), 0u);
}

TEST_F(ModelAssemblyTest, AHostLevelAimedAtNoFloorCanBeBoughtButActsNowhere) {
    // Target order -2 gives a target list that exists but is empty, unlike -1, which gives no
    // list. The level can therefore be bought, yet it changes neither a floor nor the rating
    // share.
    tables.hostUpgrades = Rows({R"({"floororder":1,"hostlevel":1,"cost":50,"multiplier":4,"targetorder":-2})"});
    DataManager& d = Load();
    ASSERT_EQ(HostOf(1).upgrades.size(), 1u);
    const FloorHostUpgrade* upgrade = HostOf(1).upgrades.front();
    ASSERT_TRUE(upgrade->targetFloors.has_value());
    EXPECT_TRUE(upgrade->targetFloors->empty());
    EXPECT_DOUBLE_EQ(HostOf(1).GetNextLevelUpPrice(), 50.0);

    Money() = 50.0;
    EXPECT_TRUE(HostOf(1).LevelUp());
    EXPECT_EQ(HostOf(1).level, 1);
    EXPECT_DOUBLE_EQ(Money(), 0.0);
    // The reload matters here because the rating share moves only at a load. Checking before it
    // would prove nothing about that share.
    SaveAndReload();
    EXPECT_EQ(FloorsHoldingAnyMultiplier(), 0u);
    EXPECT_DOUBLE_EQ(d.ratingMultiplier, d.INIT_RATING_MULTIPLIER);
}

TEST_F(ModelAssemblyTest, HostRowsAreLevelsOfTheNamedHostInTableOrder) {
    // The global host's row sits between the two rows of host 2, so the test also shows that rows
    // are sorted out by owner while each host keeps the table's order.
    tables.hostUpgrades = Rows({
        R"({"floororder":2,"hostlevel":1,"cost":10,"multiplier":2,"targetorder":2})",
        R"({"floororder":0,"hostlevel":1,"cost":99,"multiplier":3,"targetorder":0})",
        R"({"floororder":2,"hostlevel":2,"cost":20,"multiplier":2,"targetorder":1})",
    });
    Load();
    ASSERT_EQ(HostOf(2).upgrades.size(), 2u);
    EXPECT_DOUBLE_EQ(HostOf(2).upgrades[0]->price, 10.0);
    EXPECT_DOUBLE_EQ(HostOf(2).upgrades[1]->price, 20.0);
    EXPECT_TRUE(HostOf(1).upgrades.empty());
    ASSERT_EQ(records.globalHost().upgrades.size(), 1u);
    const FloorHostUpgrade* global = records.globalHost().upgrades.front();
    for (int order = 1; order <= 3; ++order) EXPECT_TRUE(Holds(FloorAt(order).floorMultiplier, global)) << order;
    // The second level of host 2 targets floor 1, so it raises that floor and not the host's own.
    EXPECT_TRUE(Holds(FloorAt(1).floorMultiplier, HostOf(2).upgrades[1]));
    EXPECT_FALSE(Holds(FloorAt(2).floorMultiplier, HostOf(2).upgrades[1]));
}

// A type 1 row at 5 stars with factor 4, on a tower holding 10 stars.
TEST_F(ModelAssemblyTest, ARatingRevenueFactorActsOnTheFloorsItNames) {
    struct Case {
        int floorOrder;
        std::vector<int> raised; // orders of the floors that get the factor
    };
    // Order -1 names no floor, 0 names all of them, and 2 names only the second.
    const Case cases[] = {{-1, {}}, {0, {1, 2, 3}}, {2, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floorOrder);
        Restart();
        // The raw string is closed and reopened around the number, so that each case can put its
        // own floor order into the row.
        tables.ratingUpgrades = Rows({R"({"milestone":5,"type":1,"floororder":)" + std::to_string(c.floorOrder) +
                                      R"(,"effect":4})"});
        Load();
        SetStarsAndReload(10.0);
        dm->CalculateAllFloorMultipliers();
        // Stars raise revenue on their own: each adds one rating share to a base of 1. The row's
        // factor of 4 multiplies that result on the named floors only.
        const double starFactor = 10.0 * dm->INIT_RATING_MULTIPLIER + 1.0;
        for (int order = 1; order <= 3; ++order) {
            const bool raised = std::find(c.raised.begin(), c.raised.end(), order) != c.raised.end();
            EXPECT_NEAR(FloorAt(order).revenueMultiplier, starFactor * (raised ? 4.0 : 1.0), 1e-9) << order;
            EXPECT_FLOAT_EQ(FloorAt(order).speedMultiplier, 1.0f) << "a rating factor is never speed";
        }
    }
}

TEST_F(ModelAssemblyTest, RatingRowsOfTheSecondTypeAddToTheRatingShareOnceReached) {
    tables.ratingUpgrades = Rows({R"({"milestone":50,"type":2,"effect":0.01})"});
    DataManager& d = Load();
    // 40 stars are short of the milestone at 50, so the share stays at its starting value. 60
    // stars pass it and add 0.01.
    SetStarsAndReload(40.0);
    EXPECT_DOUBLE_EQ(d.ratingMultiplier, d.INIT_RATING_MULTIPLIER);
    SetStarsAndReload(60.0);
    // 0.01 has no exact binary form, and its float differs from its double by more than
    // EXPECT_DOUBLE_EQ allows, so the cast is needed.
    EXPECT_DOUBLE_EQ(d.ratingMultiplier, d.INIT_RATING_MULTIPLIER + static_cast<double>(0.01f));
    EXPECT_EQ(FloorsHoldingAnyMultiplier(), 0u);
}

TEST_F(ModelAssemblyTest, TheLastSkinRowReachedGivesTheTowerSkin) {
    // The effect counts skins from 1 and latestSkin from 0: effect 2 gives skin 1, effect 3 gives
    // skin 2, and 0 is the skin with no row reached.
    tables.ratingUpgrades = Rows({R"({"milestone":10,"type":4,"effect":2})", R"({"milestone":50,"type":4,"effect":3})"});
    struct Case {
        double stars;
        int skin;
    };
    // The star counts go down as well as up on the same service, so a skin left over from an
    // earlier load would fail. 50 and 10 sit exactly on a milestone and count as reached.
    const Case cases[] = {{60.0, 2}, {20.0, 1}, {5.0, 0}, {50.0, 2}, {10.0, 1}};
    DataManager& d = Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        SetStarsAndReload(c.stars);
        EXPECT_EQ(d.latestSkin, c.skin);
    }
}

TEST_F(ModelAssemblyTest, TheSkinRoutineWaitsForTheSkinChangerThenAppliesOnce) {
    tables.ratingUpgrades = Rows({R"({"milestone":10,"type":4,"effect":3})"});
    Load();
    SetStarsAndReload(20.0);
    // A new run whose tower skin changer appears a few frames after the load.
    Restart();
    // The service is built by hand because the skin changer must be missing from the start. The
    // records are bound before Start, which loads the save into them.
    dm = std::make_unique<DataManager>(*store, clock, tables);
    records.BindTo(dm->localSave);
    // The third service, the skin changer, is null until a later frame.
    dm->services = {&services, &services, nullptr, &services};
    dm->Start();
    // The load has already worked out the skin from the 20 saved stars, and only applying it has
    // to wait.
    EXPECT_EQ(dm->latestSkin, 2);
    EXPECT_TRUE(dm->skinRoutinePending());
    // Steps without a changer must neither call anything nor use up the pending request.
    for (int frame = 0; frame < 3; ++frame) dm->StepSkinRoutine();
    EXPECT_TRUE(services.calls.empty());
    EXPECT_TRUE(dm->skinRoutinePending());

    dm->services.skinChanger = &services;
    dm->StepSkinRoutine();
    dm->StepSkinRoutine();
    // Comparing the whole list shows both that the skin was applied once in two steps and that no
    // other service call was recorded.
    EXPECT_EQ(services.calls, std::vector<std::string>{"ChangeSkin 2 stored"});
    EXPECT_FALSE(dm->skinRoutinePending());
}

// Every kind of row once, on a tower with levels, stars and a hired host.
TEST_F(ModelAssemblyTest, LoadingTwiceBuildsTheSameModelAsLoadingOnce) {
    tables.floorUnlocks = Rows({
        R"({"floororder":1,"level":10,"multiplier":2,"targetorder":1})",
        R"({"floororder":0,"level":5,"multiplier":3,"targetorder":0})",
        R"({"floororder":2,"level":1,"multiplier":2,"targetorder":0})",
    });
    tables.hostUpgrades = Rows({
        R"({"floororder":1,"hostlevel":1,"cost":10,"multiplier":2,"targetorder":1})",
        R"({"floororder":1,"hostlevel":2,"cost":20,"multiplier":0.05,"targetorder":-1})",
        R"({"floororder":0,"hostlevel":1,"cost":30,"multiplier":2,"targetorder":0})",
    });
    tables.ratingUpgrades = Rows({
        R"({"milestone":0,"type":1,"floororder":0,"effect":1.5})",
        R"({"milestone":10,"type":2,"effect":0.01})",
        R"({"milestone":10,"type":4,"effect":2})",
    });
    tables.floors = Rows({R"({"id":1,"order":1,"name":"Radio","initialprice":100,"initialduration":10,)"
                          R"("initialrevenue":10,"pricemultiplier":1.07})"});
    // This first load only brings up the tower, so that levels, stars and the host can be set and
    // saved. The shape is taken after the reload.
    DataManager& d = Load();
    FloorAt(1).owned = 10;
    FloorAt(2).owned = 5;
    FloorAt(3).owned = 5;
    // Level 2 takes in the host's second row, whose target order is -1, so its 0.05 joins the
    // rating share.
    HostOf(1).level = 2;
    d.localSave.currentRatings = 20.0;
    SaveAndReload();

    // Already the second load on this service, so lists that grew instead of being rebuilt would
    // show here, with floor 1 holding 12 factors instead of 6.
    const ModelShape once = Shape();
    // Floor 1: its own milestone, the global one, floor 2's, its host's first level, the global
    // host's level and the rating factor; floors 2 and 3 the four that act on every floor.
    EXPECT_EQ(once.multipliers, (std::vector<size_t>{6, 4, 4}));
    // Only a floor's own milestones count here: one for floor 1, one for floor 2. The row with
    // floor order 0 is counted in global instead.
    EXPECT_EQ(once.unlocks, (std::vector<size_t>{1, 1, 0}));
    EXPECT_EQ(once.hostUpgrades, (std::vector<size_t>{2, 0, 0}));
    EXPECT_EQ(once.global, 1u);
    EXPECT_EQ(once.globalHostUpgrades, 1u);
    // Two rows add to the share: the host level without targets gives 0.05, and the type 2 rating
    // row gives 0.01 because 20 stars pass its milestone at 10.
    EXPECT_DOUBLE_EQ(once.ratingMultiplier,
                     d.INIT_RATING_MULTIPLIER + static_cast<double>(0.05f) + static_cast<double>(0.01f));
    EXPECT_EQ(once.skin, 1);

    // Loads the same save again with nothing changed in between, so any difference comes from the
    // load itself.
    Load();
    EXPECT_EQ(Shape(), once);
}

TEST_F(ModelAssemblyTest, RowKeysAreReadInAnyLetterCaseMissingOnesAreZeroAndUnknownOnesIgnored) {
    struct Case {
        const char* name;
        std::string row;
        int ownerOrder; // the floor whose own milestone the row becomes
        int level;
        float factor;
        size_t targets;
    };
    // In the last row the missing level reads as 0, and so does the missing target order, which
    // means every floor and gives 3 targets.
    const Case cases[] = {
        {"mixed case", R"({"FloorOrder":1,"LEVEL":7,"MultiPlier":2.5,"targetORDER":2})", 1, 7, 2.5f, 1},
        {"unknown keys", R"({"floororder":2,"level":3,"multiplier":2,"targetorder":3,"note":"x","extra":{"a":1}})",
         2, 3, 2.0f, 1},
        {"no level, no target", R"({"floororder":3,"multiplier":2})", 3, 0, 2.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        tables.floorUnlocks = Rows({c.row});
        DataManager& d = Load();
        ASSERT_EQ(FloorAt(c.ownerOrder).floorUnlocks.size(), 1u);
        const FloorUnlock* unlock = FloorAt(c.ownerOrder).floorUnlocks.front();
        EXPECT_EQ(unlock->level, c.level);
        EXPECT_FLOAT_EQ(unlock->multiplier, c.factor);
        EXPECT_EQ(unlock->targetFloors.size(), c.targets);
        // All three rows name an owner, so none may end up among the global milestones.
        EXPECT_TRUE(d.globalFloorUnlock().empty());
    }
}

TEST_F(ModelAssemblyTest, AHostRowWithoutFloorOrderBelongsToTheGlobalHost) {
    // The missing floor order reads as 0, which for host rows means the global host. The mixed
    // case of the keys makes no difference.
    tables.hostUpgrades = Rows({R"({"HostLevel":1,"Cost":75,"Multiplier":2})"});
    Load();
    ASSERT_EQ(records.globalHost().upgrades.size(), 1u);
    EXPECT_DOUBLE_EQ(records.globalHost().upgrades.front()->price, 75.0);
    EXPECT_EQ(records.globalHost().upgrades.front()->targetFloors->size(), 3u) << "no target order = every floor";
}

TEST_F(ModelAssemblyTest, AnAbsentOrEmptyTableSkipsItsStepQuietly) {
    // The two cases are a table that is not there at all and one that is there without text.
    for (const std::optional<std::string>& text : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        SCOPED_TRACE(text ? "empty" : "absent");
        Restart();
        // All four tables get the same text, so every table step is skipped within one load.
        tables = BalanceTexts{text, text, text, text};
        LogCapture log;
        DataManager& d = Load();
        EXPECT_TRUE(d.globalFloorUnlock().empty());
        EXPECT_TRUE(records.globalHost().upgrades.empty());
        for (int order = 1; order <= 3; ++order) {
            EXPECT_TRUE(FloorAt(order).floorUnlocks.empty());
            EXPECT_TRUE(FloorAt(order).floorMultiplier.empty());
            EXPECT_TRUE(HostOf(order).upgrades.empty());
        }
        EXPECT_EQ(FloorAt(1).name, "Studio 1") << "no floors table: the authored values stand";
        EXPECT_FLOAT_EQ(FloorAt(1).BaseDuration(), 10.0f);
        EXPECT_FALSE(d.skinRoutinePending()) << "the skin step did not run";
        EXPECT_DOUBLE_EQ(d.ratingMultiplier, d.INIT_RATING_MULTIPLIER);
        // rfind with start 0 returns 0 only when the line begins with the warning mark. Other log
        // lines are allowed, but no warning.
        for (const std::string& line : log.lines) EXPECT_NE(line.rfind("W: ", 0), 0u) << line;
    }
}

TEST_F(ModelAssemblyTest, TheFloorsTableOverwritesTheEconomicValuesOfMatchingFloorsOnly) {
    // The first row has order 1 like an existing floor, but its id 99 matches none. Rows are
    // matched by id, so floor 1 must not turn into Ghost.
    tables.floors = Rows({
        R"({"id":99,"order":1,"name":"Ghost","initialprice":1,"initialduration":1,"initialrevenue":1,"pricemultiplier":2})",
        R"({"id":2,"order":2,"name":"Radio","initialprice":500,"initialduration":4,"initialrevenue":7,)"
        R"("pricemultiplier":1.1})",
    });
    Load();
    const Floor& radio = FloorWithId(2);
    EXPECT_EQ(radio.name, "Radio");
    EXPECT_EQ(radio.order, 2);
    EXPECT_DOUBLE_EQ(radio.initialPrice, 500.0);
    // Base and effective cycle time agree because no speed factor acts on the floor. The table
    // must set both, or the floor would go on running its authored 10 s.
    EXPECT_FLOAT_EQ(radio.BaseDuration(), 4.0f);
    EXPECT_FLOAT_EQ(radio.Duration(), 4.0f);
    EXPECT_DOUBLE_EQ(radio.initialRevenue, 7.0);
    EXPECT_FLOAT_EQ(radio.priceMultiplier, 1.1f);
    // The floors with no row of their own keep the authored name, order, price and cycle time.
    for (int id : {1, 3}) {
        SCOPED_TRACE(id);
        const Floor& untouched = FloorWithId(id);
        EXPECT_EQ(untouched.name, "Studio " + std::to_string(id)) << "the row with an unknown id is skipped";
        EXPECT_EQ(untouched.order, id);
        EXPECT_DOUBLE_EQ(untouched.initialPrice, 100.0);
        EXPECT_FLOAT_EQ(untouched.BaseDuration(), 10.0f);
    }
}

TEST_F(ModelAssemblyTest, MilestoneRowsMatchTheOrdersTheFloorsHadBeforeTheFloorsTable) {
    // The floors table swaps the first two studios; the milestone was written against the
    // authored order 1, which is the record with id 1.
    tables.floors = Rows({
        R"({"id":1,"order":2,"name":"B","initialprice":100,"initialduration":10,"initialrevenue":10,"pricemultiplier":1.07})",
        R"({"id":2,"order":1,"name":"A","initialprice":100,"initialduration":10,"initialrevenue":10,"pricemultiplier":1.07})",
    });
    // Owner and target are both order 1. Were the floors table applied first, that would mean the
    // record with id 2.
    tables.floorUnlocks = Rows({R"({"floororder":1,"level":1,"multiplier":2,"targetorder":1})"});
    Load();
    // Shows that the swap did take place, so the checks below cannot pass merely because the table
    // was ignored. They go by id because an order now names a different record.
    EXPECT_EQ(FloorWithId(1).order, 2);
    EXPECT_EQ(FloorWithId(1).floorUnlocks.size(), 1u);
    EXPECT_EQ(FloorWithId(1).floorMultiplier.size(), 1u);
    EXPECT_TRUE(FloorWithId(2).floorUnlocks.empty());
    EXPECT_TRUE(FloorWithId(2).floorMultiplier.empty());
}

TEST_F(ModelAssemblyTest, TheFloorsTableCycleTimeDecidesWhichFactorsAreSpeed) {
    // Authored 10 s cycles; the table makes floor 1 a 1 s floor with four x2 milestones.
    tables.floors = Rows({R"({"id":1,"order":1,"name":"Radio","initialprice":100,"initialduration":1,)"
                          R"("initialrevenue":10,"pricemultiplier":1.07})"});
    // Four factors of 2 make 16 in all. On a 1 s cycle three of them go to speed, 1 / 8 = 0.125 s,
    // and the fourth goes to revenue.
    tables.floorUnlocks = Rows({
        R"({"floororder":1,"level":10,"multiplier":2,"targetorder":1})",
        R"({"floororder":1,"level":20,"multiplier":2,"targetorder":1})",
        R"({"floororder":1,"level":30,"multiplier":2,"targetorder":1})",
        R"({"floororder":1,"level":40,"multiplier":2,"targetorder":1})",
    });
    DataManager& d = Load();
    EXPECT_FLOAT_EQ(FloorAt(1).Duration(), 1.0f);
    // Level 40 reaches all four milestones at once.
    FloorAt(1).owned = 40;
    d.CalculateAllFloorMultipliers();
    // The save stores the effective 0.125 s cycle; the reload must land on the same split again.
    SaveAndReload();
    EXPECT_FLOAT_EQ(FloorAt(1).speedMultiplier, 8.0f);
    EXPECT_DOUBLE_EQ(FloorAt(1).revenueMultiplier, 2.0);
    EXPECT_FLOAT_EQ(FloorAt(1).Duration(), 0.125f);
}

TEST_F(ModelAssemblyTest, AMalformedTableIsSkippedWithALogLineAndTheOthersStillApply) {
    struct Case {
        const char* file;
        // A pointer to member, so one loop can damage a different table in each case and later ask
        // which one it was.
        std::optional<std::string> BalanceTexts::*slot;
        const char* text;
    };
    // Four kinds of damage: JSON cut off in the middle, text that is not JSON, valid JSON whose
    // top level is an array, and an object without rows.
    const Case cases[] = {
        {"floors.json", &BalanceTexts::floors, R"({"rows":[{"id":1,)"},
        {"floor_unlocks.json", &BalanceTexts::floorUnlocks, "not json at all"},
        {"host_upgrades.json", &BalanceTexts::hostUpgrades, "[1,2,3]"},
        {"rating_upgrades.json", &BalanceTexts::ratingUpgrades, R"({"lines":[]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Restart();
        // All four tables get good rows in every pass, which also repairs the one damaged in the
        // pass before.
        tables.floors = Rows({R"({"id":1,"order":1,"name":"Radio","initialprice":100,"initialduration":10,)"
                              R"("initialrevenue":10,"pricemultiplier":1.07})"});
        tables.floorUnlocks = Rows({R"({"floororder":1,"level":0,"multiplier":2,"targetorder":1})"});
        tables.hostUpgrades = Rows({R"({"floororder":1,"hostlevel":1,"cost":50,"multiplier":2,"targetorder":1})"});
        // Milestone 0 is reached with no stars, so a good rating table gives skin 1 without any
        // saved progress.
        tables.ratingUpgrades = Rows({R"({"milestone":0,"type":4,"effect":2})"});
        // Must come after the good rows are set, or they would overwrite the damaged text.
        tables.*c.slot = std::string(c.text);
        LogCapture log;
        DataManager& d = Load();
        // The log line has to name the file, so that a reader can tell which table was skipped.
        EXPECT_TRUE(log.Contains(c.file));
        const bool floorsOk = c.slot != &BalanceTexts::floors;
        const bool unlocksOk = c.slot != &BalanceTexts::floorUnlocks;
        const bool hostsOk = c.slot != &BalanceTexts::hostUpgrades;
        const bool ratingsOk = c.slot != &BalanceTexts::ratingUpgrades;
        // Each check looks at one table's effect. The damaged table must leave the authored or
        // empty value, while the other three must show their rows.
        EXPECT_EQ(FloorAt(1).name, floorsOk ? "Radio" : "Studio 1");
        EXPECT_EQ(FloorAt(1).floorUnlocks.size(), unlocksOk ? 1u : 0u);
        EXPECT_EQ(HostOf(1).upgrades.size(), hostsOk ? 1u : 0u);
        EXPECT_EQ(d.latestSkin, ratingsOk ? 1 : 0);
    }
}

} // namespace
} // namespace lumo::test
