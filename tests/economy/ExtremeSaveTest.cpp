// Saves with extreme, impossible or huge values: the game loads them, plays on, saves and loads
// again without ever starting over, and no figure becomes non-finite or leaves its range.
#include "support/EconomyFixture.h"

#include "economy/Currency.h"
#include "economy/FloorCycle.h"
#include "economy/PreferenceKeys.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

namespace lumo::test {
namespace {

using Json = nlohmann::json;
using namespace PreferenceKeys;

constexpr double kMax = std::numeric_limits<double>::max();

// Whether the save reader takes `text` (a record with no floors bound, so nothing else changes).
bool Readable(const std::string& text) {
    LocalSave probe;
    return probe.LoadFromJson(text).ok;
}

// A host level on floor 1 so a hired floor runs by itself through the time away.
const char* kHostTable = R"({"rows":[{"floororder":1,"hostlevel":1,"cost":1,"multiplier":1,"targetorder":-2}]})";

class ExtremeSaveTest : public EconomyTest {
protected:
    ExtremeSaveTest() { tables.hostUpgrades = kHostTable; }

    // A played game saved at t = 1000: floor 1 at level 3 with its host working, floor 2 at level 1
    // mid-cycle without a host, some money and stars.
    Json PlayedSave() {
        clock.Set(1000);
        Load();
        FloorAt(1).owned = 3;
        HostOf(1).level = 1;
        HostOf(1).working = true;
        FloorAt(2).owned = 1;
        FloorAt(2).timer = 4.0f;
        Money() = 500.0;
        dm->localSave.AddRatings(2.0);
        dm->SaveLocalData();
        Json save = Json::parse(StoredSave());
        Restart();
        store->DeleteAll();
        return save;
    }

    // Loads `text` an hour later, plays a few steps, saves, and loads again a minute later.
    void LoadPlaySaveReload(const std::string& text) {
        StoreSave(text);
        clock.Set(4600);
        Load();
        ASSERT_TRUE(dm->hasSaves) << "the save was read, not replaced by a new game";
        ExpectSane("after the load");
        PlaySteps();
        ExpectSane("after playing");
        dm->SaveLocalData();
        const std::string written = StoredSave();
        EXPECT_TRUE(Readable(written)) << "the written text reads back";
        Restart();
        clock.Set(4660);
        Load();
        EXPECT_TRUE(dm->hasSaves) << "the game is never reset";
        EXPECT_FALSE(store->HasKey(PREF_LOCAL_SAVE_UNREADABLE));
        ExpectSane("after the reload");
    }

    void PlaySteps() {
        for (int i = 0; i < 3; ++i) {
            for (const auto& floor : records.floors()) {
                bool idle = false;
                FloorCycle::Step(*floor, idle, 0.02f);
            }
            dm->StepPlayTime(0.02f);
        }
        // Stars come only when the next renovation would give some.
        dm->localSave.AddRatings(std::max(0.0, dm->GetNextPrestigeRatings()));
        dm->AddPaidMultiplier(2.0);
        dm->TimeJump(3600);
    }

    static void ExpectFiniteAtLeast(double v, double lowest, const char* name) {
        EXPECT_TRUE(std::isfinite(v)) << name << " = " << v;
        EXPECT_GE(v, lowest) << name;
    }

    void ExpectSane(const char* when) {
        SCOPED_TRACE(when);
        const LocalSave& s = dm->localSave;
        ExpectFiniteAtLeast(records.primaryCurrency().amount, 0.0, "money");
        ExpectFiniteAtLeast(records.primaryCurrency().totalAmount, 0.0, "money total");
        ExpectFiniteAtLeast(dm->primaryCurrencyGeneratedWhileOffline, 0.0, "offline earnings");
        for (double v : {s.currentRatings, s.lifetimeRatingsEarned, s.lifetimeRatingBonus, s.ratingsSpent,
                         s.lifetimeRatingWithoutPrestige, s.moneyTotalsOnLastPrestige}) {
            ExpectFiniteAtLeast(v, 0.0, "a rating or total");
        }
        ExpectFiniteAtLeast(s.paidMultiplier, DBL_MIN, "paid multiplier");
        ExpectFiniteAtLeast(s.totalPlayTime, 0.0, "play time");
        for (int32_t v : {s.multiplierTimeRemainings, s.multiplierTimeTotals, s.spinnerTimeRemainings,
                          s.spinnerTimeTotals, s.ownedDiamond, s.totalPrestige}) {
            EXPECT_GE(v, 0) << "a counter or timer";
        }
        for (const auto& floor : records.floors()) {
            EXPECT_GE(floor->owned, 0);
            ExpectFiniteAtLeast(floor->timer, 0.0, "floor timer");
            ExpectFiniteAtLeast(floor->priceMultiplier, -FLT_MAX, "price multiplier");
            EXPECT_GT(floor->BaseDuration(), 0.0f);
        }
    }
};

// Writes `raw` (any number text, even one past a double) in place of the value at `pointer`.
std::string WithRawNumber(Json save, const std::string& pointer, const std::string& raw) {
    save[Json::json_pointer(pointer)] = "@@";
    std::string text = save.dump();
    text.replace(text.find("\"@@\""), 4, raw);
    return text;
}

TEST_F(ExtremeSaveTest, ExtremeFiguresPlayOnAndSurviveTwoSaves) {
    struct Case { const char* pointer; const char* raw; };
    const Case cases[] = {
        {"/primaryCurrency/amount", "1.7976931348623157E+308"},
        {"/primaryCurrency/totalAmount", "1.7976931348623157E+308"},
        {"/currentRatings", "1.7976931348623157E+308"},
        {"/lifetimeRatingsEarned", "1.7976931348623157E+308"},
        {"/ratingsSpent", "1.7976931348623157E+308"},
        {"/paidMultiplier", "1.7976931348623157E+308"},
        {"/floors/0/timer", "1e39"},           // beyond a float: was an infinity, its remainder NaN
        {"/floors/1/timer", "3.4e38"},         // a float's largest: ages of cycles at once
        {"/floors/0/priceMultiplier", "1e39"},
        {"/floors/0/initialRevenue", "1.7976931348623157E+308"},
        {"/totalPlayTime", "1e39"},
    };
    const Json save = PlayedSave();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.raw);
        LoadPlaySaveReload(WithRawNumber(save, c.pointer, c.raw));
        Restart();
        store->DeleteAll();
    }
}

// Whatever the state holds, the text written reads back and loads as finite figures.
TEST_F(ExtremeSaveTest, TheWriterNeverProducesATextItsReaderRefuses) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case { const char* name; std::function<void(LocalSave&, Currency&, Floor&)> spoil; };
    const Case cases[] = {
        {"NaN stars", [](LocalSave& s, Currency&, Floor&) { s.currentRatings = kNaN; }},
        {"infinite money", [](LocalSave&, Currency& m, Floor&) { m.amount = kInf; }},
        {"minus infinite total", [](LocalSave&, Currency& m, Floor&) { m.totalAmount = -kInf; }},
        {"infinite multiplier", [](LocalSave& s, Currency&, Floor&) { s.paidMultiplier = kInf; }},
        {"NaN timer", [](LocalSave&, Currency&, Floor& f) { f.timer = std::numeric_limits<float>::quiet_NaN(); }},
        {"infinite play time", [](LocalSave& s, Currency&, Floor&) { s.totalPlayTime = HUGE_VALF; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreSave(PlayedSave().dump());
        clock.Set(1000);
        Load();
        c.spoil(dm->localSave, records.primaryCurrency(), FloorAt(2));
        dm->SaveLocalData();
        const std::string text = StoredSave();
        EXPECT_EQ(text.find("NaN"), std::string::npos);
        EXPECT_EQ(text.find("Infinity"), std::string::npos);
        LoadPlaySaveReload(text);
        Restart();
        store->DeleteAll();
    }
}

// A stored text that does not read back never takes the backup's place, so one good text is
// always left; the new text is stored as the save.
TEST_F(ExtremeSaveTest, ARefusedTextNeverReplacesTheBackup) {
    const char* refused[] = {
        R"({"version":"1","lastPlay":1000,"primaryCurrency":{"amount":"NaN"}})",
        R"({"version":"1","lastPlay":)",
        "[]",
    };
    for (const char* bad : refused) {
        SCOPED_TRACE(bad);
        const std::string good = PlayedSave().dump();
        store->SetString(PREF_LOCAL_SAVE_BACKUP, good);
        StoreSave(good);
        clock.Set(1000);
        Load();
        StoreSave(bad); // the stored text is damaged while the game runs
        LogCapture log;
        dm->SaveLocalData();
        EXPECT_EQ(store->GetString(PREF_LOCAL_SAVE_BACKUP), good);
        EXPECT_TRUE(Readable(StoredSave()));
        EXPECT_TRUE(log.Contains("the stored save does not read back; the backup is kept"));
        dm->SaveLocalData(); // the next autosave backs up the readable text
        EXPECT_TRUE(Readable(store->GetString(PREF_LOCAL_SAVE_BACKUP)));
        Restart();
        store->DeleteAll();
    }
}

// Values that read but cannot be right are brought into range with a line naming the field, and
// the time away never pays a negative or absurd amount.
TEST_F(ExtremeSaveTest, ImpossibleValuesAreBroughtIntoRangeAtLoad) {
    struct Case { const char* pointer; const char* raw; const char* logged; };
    const Case cases[] = {
        {"/multiplierTimeRemainings", "-5000", "save.multiplierTimeRemainings was negative"},
        {"/multiplierTimeTotals", "-5000", "save.multiplierTimeTotals was negative"},
        {"/spinnerTimeRemainings", "-7", "save.spinnerTimeRemainings was negative"},
        {"/primaryCurrency/amount", "-1e30", "save.primaryCurrency.amount was negative"},
        {"/primaryCurrency/totalAmount", "-3", "save.primaryCurrency.totalAmount was negative"},
        {"/currentRatings", "-40", "save.currentRatings was negative"},
        {"/ratingsSpent", "-1", "save.ratingsSpent was negative"},
        {"/ownedDiamond", "-9", "save.ownedDiamond was negative"},
        {"/paidMultiplier", "-3", "save.paidMultiplier was not positive"},
        {"/paidMultiplier", "0", "save.paidMultiplier was not positive"},
        {"/floors/1/timer", "-100", "save.floors[1].timer was negative"},
        {"/floors/0/owned", "-4", "save.floors[0].owned was negative"},
        {"/floors/0/owned", "5e9", "save.floors[0].owned was beyond 32 bits"},
        {"/floors/0/host/level", "1e12", "save.floors[0].host.level was beyond 32 bits"},
        {"/floors/0/Duration", "0", "save.floors[0].Duration was not a positive length"},
        {"/floors/0/Duration", "-10", "save.floors[0].Duration was not a positive length"},
        {"/floors/0/timer", "1e39", "save.floors[0].timer was beyond a float's range"},
    };
    const Json save = PlayedSave();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.raw);
        LogCapture log;
        LoadPlaySaveReload(WithRawNumber(save, c.pointer, c.raw));
        EXPECT_TRUE(log.Contains(c.logged));
        Restart();
        store->DeleteAll();
    }
}

// The floors table's cycle lengths: a zero or negative one would divide the time away by nothing.
TEST_F(ExtremeSaveTest, ATableCycleThatIsNotAPositiveLengthIsRefused) {
    for (const char* duration : {"0", "-2", "1e39"}) {
        SCOPED_TRACE(duration);
        tables.floors = Rows({std::string(R"({"id":1,"name":"A","order":1,"initialprice":100,"initialduration":)") +
                              duration + R"(,"initialrevenue":10,"pricemultiplier":1.07})"});
        LogCapture log;
        LoadPlaySaveReload(PlayedSave().dump());
        EXPECT_FLOAT_EQ(FloorAt(1).BaseDuration(), 10.0f) << "the floor keeps its own length";
        EXPECT_TRUE(log.Contains("floor 1 initialduration"));
        Restart();
        store->DeleteAll();
    }
}

// Buying or being granted levels past 32 bits stops at the largest level.
TEST_F(ExtremeSaveTest, LevelsSaturateInsteadOfOverflowing) {
    Load();
    Floor& floor = FloorAt(2);
    floor.owned = std::numeric_limits<int32_t>::max() - 1;
    floor.priceMultiplier = 0.5f; // every further level is free
    Money() = 10.0;
    EXPECT_TRUE(floor.Buy(5));
    EXPECT_EQ(floor.owned, std::numeric_limits<int32_t>::max());
    Money() = kMax;
    records.primaryCurrency().Add(kMax);
    EXPECT_EQ(Money(), kMax) << "money saturates too";
}

// A text of tens of megabytes in a readable save is cut to 1,024 characters at load, so the next
// saves stay small; the cut never splits a character.
TEST_F(ExtremeSaveTest, HugeTextsAreTrimmedAtLoad) {
    struct Case { const char* pointer; std::string text; size_t keptBytes; const char* logged; };
    const Case cases[] = {
        {"/primaryCurrency/description", std::string(20u << 20, 'x'), 1024, "save.primaryCurrency.description was"},
        {"/floors/0/name", std::string(5000, 'n'), 1024, "save.floors[0].name was"},
        {"/globalHost/description", [] { std::string s; for (int i = 0; i < 3000; ++i) s += "\xC3\xA9"; return s; }(),
         2048, "save.globalHost.description was"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        Json save = PlayedSave();
        save[Json::json_pointer(c.pointer)] = c.text;
        LogCapture log;
        LoadPlaySaveReload(save.dump());
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("trimmed to 1024 characters"));
        const Json reread = Json::parse(StoredSave());
        EXPECT_EQ(reread[Json::json_pointer(c.pointer)].get<std::string>().size(), c.keptBytes);
        EXPECT_LT(StoredSave().size(), 64u << 10);
        Restart();
        store->DeleteAll();
    }
}

} // namespace
} // namespace lumo::test
